/*
 * Plays clips through SDL_mixer and ties voice ids to mixer channels with two tables: voices_
 * gives a voice its channel, and owner_ gives a channel the voice that last started there. A sound
 * that ends by itself leaves both entries in place, so a voice may still name a channel that has
 * since gone to another. Methods that reach a channel through a voice therefore compare owner_
 * with the id first. Start takes the chunk that Prepare put in the clip's handle, so a clip must
 * be prepared before it is started.
 */
#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "platform/audio/AudioClip.h"

namespace eng {

namespace {
constexpr int kFirstChannels = 16;
}

std::unique_ptr<MixerBackend> MixerBackend::Open(const char* driver, std::string* error) {
    if (driver && *driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> b(new MixerBackend());
    // Sized by what SDL_mixer really allocated; 0 marks a channel without a voice.
    b->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return b;
}

MixerBackend::~MixerBackend() {
    // Channels stop before their chunks are freed, and the chunks go before the device closes.
    // Clips hold bare pointers to the chunks, so none may be started after this.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::Prepare(AudioClip& clip, const std::string& file, std::string* error) {
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
        if (error) *error = Mix_GetError();
        return false;
    }
    chunks_.push_back(c);
    clip.SetHandle(c);
    return true;
}

void MixerBackend::Apply(int channel, float volume) const {
    // SDL_mixer takes whole steps up to 128: volume 0.8 with listener 0.5 gives 51.2, set as 51.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * listener_ * MIX_MAX_VOLUME)));
}

int MixerBackend::FreeChannel() {
    for (std::size_t c = 0; c < owner_.size(); ++c)
        if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    // All are busy, so the count doubles: 16 become 32 and channel 16, the first new one, is
    // returned. If no channels were added the answer is -1.
    int had = static_cast<int>(owner_.size());
    owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(had * 2)), 0);
    return static_cast<int>(owner_.size()) > had ? had : -1;
}

void MixerBackend::Start(VoiceId id, const VoiceStart& v) {
    auto* chunk = static_cast<Mix_Chunk*>(v.clip->handle());
    if (!chunk) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    owner_[static_cast<std::size_t>(ch)] = id;
    voices_[id] = Voice{ch, v.volume};
    // The channel still has the volume of its last user, so the new one is set before the first
    // sample sounds.
    Apply(ch, v.volume);
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        std::fprintf(stderr, "bombo: cannot play sound clip \"%s\": %s\n", v.clip->path().c_str(),
                     Mix_GetError());
        voices_.erase(id);
        owner_[static_cast<std::size_t>(ch)] = 0;
    }
}

void MixerBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    // The channel may have finished and gone to another source since.
    if (owner_[static_cast<std::size_t>(ch)] == id) {
        Mix_HaltChannel(ch);
        owner_[static_cast<std::size_t>(ch)] = 0;
    }
    voices_.erase(it);
}

bool MixerBackend::Playing(VoiceId id, double) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    int ch = it->second.channel;
    // Mix_Playing alone would also be true for a later voice on the same channel.
    return owner_[static_cast<std::size_t>(ch)] == id && Mix_Playing(ch);
}

void MixerBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (owner_[static_cast<std::size_t>(it->second.channel)] == id) Apply(it->second.channel, volume);
}

void MixerBackend::SetListenerVolume(float listener) {
    listener_ = listener;
    // Works from each voice's own stored volume, so repeated listener changes do not pile up.
    for (auto& [id, v] : voices_)
        if (owner_[static_cast<std::size_t>(v.channel)] == id) Apply(v.channel, v.volume);
}

}  // namespace eng
