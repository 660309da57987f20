#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Object;

// The engine's sound: the backend, the clips loaded so far and the global listener volume.
// The app provides it (engine.Provide<Audio>(...)); sources find it through the engine.
class Audio : public EngineService {
public:
    Audio(std::unique_ptr<AudioBackend> backend, std::string assetsDir);
    ~Audio() override;

    // Records plays instead of sounding them; needs no device.
    static std::unique_ptr<Audio> MakeRecording(std::string assetsDir);
    // Plays through SDL_mixer; `driver` as for MixerBackend::Open. nullptr and *error on failure.
    static std::unique_ptr<Audio> MakeMixer(std::string assetsDir, const char* driver = nullptr,
                                            std::string* error = nullptr);

    // "<assetsDir>/<path>.wav", else ".ogg". Never null: a clip that is missing or unreadable comes
    // back empty (length 0, plays nothing) and is reported on stderr once per path.
    std::shared_ptr<AudioClip> Load(std::string_view path);

    // 0 silences everything: no play starts while it is 0, and sounding ones go quiet.
    float listenerVolume() const { return listener_; }
    void SetListenerVolume(float v);

    const std::string& assetsDir() const { return assetsDir_; }
    // The recording backend, or nullptr when sound goes to a device.
    RecordingBackend* recording() const { return recording_; }
    // The plays recorded so far (always empty on a device).
    const std::vector<PlayRecord>& plays() const;

    // Used by AudioSource. Start returns 0 and starts nothing for an empty clip or while the
    // listener volume is 0.
    // `time` is game time and `realTime` real time, for the record.
    VoiceId Start(const AudioClip& clip, float volume, bool loop, double time, double realTime,
                  const Object& source);
    void Stop(VoiceId id) { backend_->Stop(id); }
    // `realTime`: a clip plays in real time.
    bool Playing(VoiceId id, double realTime) const { return id != 0 && backend_->Playing(id, realTime); }
    void SetVolume(VoiceId id, float volume) { backend_->SetVolume(id, volume); }

private:
    std::shared_ptr<AudioClip> Missing(const std::string& path, const std::string& why);

    std::unique_ptr<AudioBackend> backend_;
    RecordingBackend* recording_;
    std::string assetsDir_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    float listener_ = 1;
    VoiceId nextVoice_ = 1;
};

}  // namespace eng
