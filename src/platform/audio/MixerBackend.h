#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Real sound through SDL_mixer: one mixer channel per playing source, more channels allocated
// when all are busy. A channel's volume is the source's volume times the listener volume.
class MixerBackend : public AudioBackend {
public:
    // Opens the audio device. `driver` (e.g. "dummy" for machines without sound) overrides SDL's
    // choice and must be given before anything else starts SDL's audio. nullptr and *error on failure.
    static std::unique_ptr<MixerBackend> Open(const char* driver, std::string* error);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool Prepare(AudioClip& clip, const std::string& file, std::string* error) override;
    void Start(VoiceId id, const VoiceStart& v) override;
    void Stop(VoiceId id) override;
    bool Playing(VoiceId id, double now) const override;
    void SetVolume(VoiceId id, float volume) override;
    void SetListenerVolume(float listener) override;

    int channels() const { return static_cast<int>(owner_.size()); }

private:
    MixerBackend() = default;
    int FreeChannel();
    void Apply(int channel, float volume) const;

    struct Voice {
        int channel;
        float volume;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // by channel: the voice that last played on it
    std::vector<Mix_Chunk*> chunks_;
    float listener_ = 1;
};

}  // namespace eng
