#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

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
    b->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return b;
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& c : clips_) Free(*c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::Prepare(AudioClip& clip, const std::string& file, std::string* error) {
    auto c = std::make_unique<Clip>();
    {
        std::ifstream in(file, std::ios::binary);
        c->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            if (error) *error = "cannot read the file";
            return false;
        }
    }
    // Decoded once now, so a clip that cannot be is refused at its load, not when it should sound.
    if (!Decoded(*c, error)) return false;
    clip.SetHandle(c.get());
    clips_.push_back(std::move(c));
    Trim();
    return true;
}

std::size_t MixerBackend::fileBytes() const {
    std::size_t n = 0;
    for (const auto& c : clips_) n += c->file.size();
    return n;
}

Mix_Chunk* MixerBackend::Decoded(Clip& c, std::string* error) {
    c.lastUse = ++uses_;
    if (c.chunk) return c.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(c.file.data(), static_cast<int>(c.file.size()));
    c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c.chunk) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    decoded_ += c.chunk->alen;
    return c.chunk;
}

void MixerBackend::Free(Clip& c) {
    if (!c.chunk) return;
    decoded_ -= c.chunk->alen;
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
}

bool MixerBackend::Sounding(const Mix_Chunk* chunk) const {
    for (std::size_t ch = 0; ch < owner_.size(); ++ch)
        if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk) return true;
    return false;
}

void MixerBackend::Trim() {
    while (decoded_ > kDecodedLimit) {
        Clip* oldest = nullptr;
        for (auto& c : clips_)
            if (c->chunk && (!oldest || c->lastUse < oldest->lastUse) && !Sounding(c->chunk))
                oldest = c.get();
        if (!oldest) return;
        Free(*oldest);
    }
}

void MixerBackend::Apply(int channel, float volume) const {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * listener_ * MIX_MAX_VOLUME)));
}

int MixerBackend::FreeChannel() {
    for (std::size_t c = 0; c < owner_.size(); ++c)
        if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    int had = static_cast<int>(owner_.size());
    owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(had * 2)), 0);
    return static_cast<int>(owner_.size()) > had ? had : -1;
}

void MixerBackend::Start(VoiceId id, const VoiceStart& v) {
    auto* clip = static_cast<Clip*>(v.clip->handle());
    if (!clip) return;
    std::string why;
    Mix_Chunk* chunk = Decoded(*clip, &why);
    if (!chunk) {
        std::fprintf(stderr, "bombo: cannot decode sound clip \"%s\": %s\n", v.clip->path().c_str(),
                     why.c_str());
        return;
    }
    int ch = FreeChannel();
    if (ch < 0) return;
    owner_[static_cast<std::size_t>(ch)] = id;
    voices_[id] = Voice{ch, v.volume};
    Apply(ch, v.volume);
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        std::fprintf(stderr, "bombo: cannot play sound clip \"%s\": %s\n", v.clip->path().c_str(),
                     Mix_GetError());
        voices_.erase(id);
        owner_[static_cast<std::size_t>(ch)] = 0;
    }
    Trim();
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
    for (auto& [id, v] : voices_)
        if (owner_[static_cast<std::size_t>(v.channel)] == id) Apply(v.channel, v.volume);
}

}  // namespace eng
