#pragma once
#include <cstdint>

namespace eng {

// Game time is real time times the time scale; physics steps every fixedDeltaTime of game time.
struct Time {
    double time = 0;              // game time since the engine started
    double realTime = 0;          // real seconds since the engine started
    float deltaTime = 0;          // this frame's game time
    float unscaledDeltaTime = 0;  // this frame's real time
    float fixedDeltaTime = 0.02f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;  // deltaTime reads fixedDeltaTime while true
};

}  // namespace eng
