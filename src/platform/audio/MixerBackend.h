#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// Real sound through SDL_mixer: one mixer channel per playing source, more channels allocated
// when all are busy. A channel's volume is the source's volume times the listener volume.
//
// Each clip keeps its file's bytes (a tenth of its decoded samples or less); the decoded samples
// of the clips played last are kept up to kDecodedLimit bytes, and the others are decoded again
// when next played. A clip that is playing is never let go.
class MixerBackend : public AudioBackend {
public:
    static constexpr std::size_t kDecodedLimit = 2u << 20;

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
    // Decoded samples held now, in bytes, and the clips' file bytes.
    std::size_t decodedBytes() const { return decoded_; }
    std::size_t fileBytes() const;

private:
    struct Clip {
        std::vector<unsigned char> file;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUse = 0;
    };
    MixerBackend() = default;
    // The clip's samples, decoded again if they were let go; nullptr and *error when they cannot be.
    Mix_Chunk* Decoded(Clip& c, std::string* error);
    // Lets go of the least lately played clips' samples, none playing, while over the limit.
    void Trim();
    void Free(Clip& c);
    bool Sounding(const Mix_Chunk* chunk) const;
    int FreeChannel();
    void Apply(int channel, float volume) const;

    struct Voice {
        int channel;
        float volume;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // by channel: the voice that last played on it
    std::vector<std::unique_ptr<Clip>> clips_;
    std::size_t decoded_ = 0;
    std::uint64_t uses_ = 0;
    float listener_ = 1;
};

}  // namespace eng
