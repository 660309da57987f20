/*
 * Ties a scene object to one voice of the audio service. Play finds the service, stops the older
 * voice and keeps the new id in voice_ with its service in audio_; the other methods reach the
 * sound through that pair, and audio_ is used only while voice_ is not 0.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"

namespace eng {

// voice_ and audio_ keep their empty defaults, so destroying the copy cannot stop the original's
// sound.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o),
      clip_(o.clip_),
      volume_(o.volume_),
      loop_(o.loop_),
      playOnAwake_(o.playOnAwake_) {}

// The engine closes its scene before its services, so the audio service is still there.
AudioSource::~AudioSource() {
    Stop();
}

Audio* AudioSource::FindAudio() const {
    return engine().Service<Audio>();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) audio_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!isLive() || !clip_) return;
    Audio* audio = FindAudio();
    if (!audio || audio->listenerVolume() <= 0) return;
    Stop();
    audio_ = audio;
    voice_ = audio->Start(*clip_, volume_, loop_, time().time, time().realTime, object());
}

void AudioSource::Stop() {
    if (!voice_) return;
    audio_->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && audio_->Playing(voice_, time().realTime);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

}  // namespace eng
