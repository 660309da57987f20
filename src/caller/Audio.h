#pragma once
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

// The sound settings: voice and effect volumes, mute, once or twice. Not the engine's eng::Audio.
class Audio : public eng::Behaviour<Audio> {
public:
    void Start() override;
    // Writes the first run's volumes; the panel's controls come with the settings panel.
    void Inicio();

    static void Register(reg::Registry& r);
};
