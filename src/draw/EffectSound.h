#pragma once
// Effect sounds play only while the global listener volume is above 0, and at the stored effects
// volume, set on the source just before it plays.
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "state/Keys.h"

namespace fx {

// Without an audio service (tests, tools) the volume counts as full and nothing sounds.
inline bool ListenerOn(const eng::Component& c) {
    const eng::Audio* audio = c.engine().Service<eng::Audio>();
    return !audio || audio->listenerVolume() > 0;
}

inline void Play(const eng::Component& c, eng::AudioSource* source) {
    if (!source || !ListenerOn(c)) return;
    source->SetVolume(keys::GetFloat(c.store(), keys::saveAudioFx));
    source->Play();
}

}  // namespace fx
