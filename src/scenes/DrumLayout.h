#pragma once
// Sizes and places of the drum in the game scene, shared by its builder and the code that lays
// balls into it or checks that they stayed in.
#include <cmath>

#include "platform/scene/Math.h"

namespace scenes::drum {

// The cage: a sphere of glass with thick walls; the paddles turn about its vertical axis.
inline constexpr eng::Vec3 kCentre{0, 0, 0};
inline constexpr float kRadius = 1.5f;       // inside of the wall
inline constexpr float kWall = 0.3f;         // thick enough that no ball is pushed through it
inline constexpr float kBallRadius = 0.15f;  // a ball is a tenth of the drum across

// Physics: internal steps per 0.02 s step. Two keep a paddle tip's travel per internal step under
// a third of a ball's radius (outer tips 1.47 from the axis at up to 124 deg/s: 0.032; inner tips
// 0.74 out at twice 125 deg/s while the nozzle waits in endless mode: 0.032).
inline constexpr int kSubsteps = 2;
// Contact solver iterations per internal step: half Bullet's ten cost less and still keep every
// ball in, under laps and the paddles' turns back to rest.
inline constexpr int kSolverIterations = 5;

// Where the balls move: the drum, the tubes above it, the nozzle, the bowl and the stray-ball
// catcher below. The physics world's broadphase covers this.
inline constexpr eng::Vec3 kWorldMin{-4, -9.5f, -4};
inline constexpr eng::Vec3 kWorldMax{4, 6.5f, 4};
// Bullet's own sleep thresholds: balls left still by the stopped paddles sleep after two seconds.
inline constexpr float kSleepLinear = 0.8f;
inline constexpr float kSleepAngular = 1.0f;

// The outer paddle set hangs its three blades (azimuths 0, 120, 240 at rest) from arms at this
// height, above the balls; only the arms pass the lap trigger.
inline constexpr float kArmHeight = 0.4f;
inline constexpr float kOuterAzimuth[3] = {0, 120, 240};

// The inner paddle set: three blades along the floor, meeting at the axis; at rest none stands in
// front of the outlet (azimuth -90).
inline constexpr float kInnerBladeThickness = 0.08f;
inline constexpr float kInnerAzimuth[3] = {90, 210, 330};

// The outlet is low on the front, on the ring of floor that balls pushed by the inner blades
// run over (a lone ball rides there too). The pull-out trigger is a thin strip of wall along the
// meridian there, short enough that two balls can never touch it at once.
inline constexpr float kOutletPolarDeg = 21.0f;
inline constexpr float kPatchLength = 0.17f;  // along the meridian
inline constexpr float kPatchWidth = 0.04f;
inline constexpr float kOutletOpeningDeg = 12.0f;  // half-angle of the hole its lid closes

// Unit direction from the centre at a polar angle from the bottom and an azimuth about y
// (azimuth 0 is +x, 90 is +z).
inline eng::Vec3 Direction(float polarDeg, float azimuthDeg) {
    float p = polarDeg * eng::kDeg2Rad, a = azimuthDeg * eng::kDeg2Rad;
    return {std::sin(p) * std::cos(a), -std::cos(p), std::sin(p) * std::sin(a)};
}

inline eng::Vec3 OutletDirection() {
    return Direction(kOutletPolarDeg, -90.0f);
}

// Where the pull-out carries a ball: outside the cage, above the nozzle.
inline eng::Vec3 PullOutPoint() {
    return kCentre + OutletDirection() * 2.1f;
}

// A ball whose centre has passed the inside face of the wall has left the drum (one resting on
// the wall, pressed in a little by the balls above, is still in).
inline bool InsideCage(eng::Vec3 ballCentre) {
    return eng::Distance(ballCentre, kCentre) <= kRadius;
}

}  // namespace scenes::drum
