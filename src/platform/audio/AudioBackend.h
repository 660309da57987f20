#pragma once
#include <cstdint>
#include <string>

namespace eng {

class AudioClip;

using VoiceId = std::uint64_t;  // one play of one source; 0 is none

// One play as the audio service hands it to its backend.
struct VoiceStart {
    const AudioClip* clip = nullptr;
    float volume = 1;    // the source's, 0..1
    float listener = 1;  // the global volume at the start
    bool loop = false;
    double time = 0;         // game time
    double realTime = 0;     // real time: a clip sounds in real time, whatever the game's speed
    std::string source;      // the source's object name
    std::string sourcePath;  // and its path from the scene root, "a/b/c"
};

// Where sound goes: a real device, or a record for runs without speakers.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Makes the file playable as `clip`; false, with a reason, when it cannot be decoded.
    virtual bool Prepare(AudioClip& clip, const std::string& file, std::string* error) = 0;
    virtual void Start(VoiceId id, const VoiceStart& v) = 0;
    virtual void Stop(VoiceId id) = 0;
    // `now` is real time; a device backend asks the device instead.
    virtual bool Playing(VoiceId id, double now) const = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetListenerVolume(float listener) = 0;
};

}  // namespace eng
