#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace eng {

class Audio;

// Plays one clip at a time from its object. Nothing plays while the listener volume is 0, on a
// hidden object or from a disabled source; hiding, disabling or destroying stops the sound.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    // Copies the settings, not the sound playing.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Limited to 0..1; a playing sound follows at once.
    void SetVolume(float v);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool l) { loop_ = l; }
    // Plays whenever the source comes alive: at creation and each time its object is shown.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // From the start, even if already playing. While the listener volume is 0 it does nothing
    // at all (a sound already playing goes on, silently).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds; 0 with no clip.
    double clipLength() const { return clip_ ? clip_->length() : 0.0; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    Audio* FindAudio() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    Audio* audio_ = nullptr;  // the service the current voice plays on
    VoiceId voice_ = 0;
};

}  // namespace eng
