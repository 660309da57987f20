/*
 * Loads clips by resource path and starts their plays on a backend that either sounds or records
 * them. Load checks the path, finds the file, reads its length, has the backend prepare it and
 * caches the result in clips_; a failure at any of these steps goes through Missing, which caches
 * an empty clip instead. Start later hands the backend a clip together with the volumes, the times
 * and the scene path of its source.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/audio/ClipHeader.h"
#include "platform/audio/MixerBackend.h"
#include "platform/scene/Object.h"

namespace eng {

namespace {

// Clip paths are built from stored texts: keep them inside the assets folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    // Takes the parts between slashes: "esp/e17" gives "esp" and "e17", then start is 8, past the
    // size of 7, and the loop ends. For "a/" start comes to equal the size, so the empty last part
    // is still seen and refused.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string PathOf(const Object& o) {
    std::string p = o.name();
    // Walks up to the root, putting each parent's name in front: "17" under "Bolas" becomes
    // "Bolas/17".
    for (const Object* up = o.parent(); up; up = up->parent()) p.insert(0, up->name() + "/");
    return p;
}

}  // namespace

// recording_ is taken from backend_, so backend_ must stay declared before it; another kind of
// backend leaves it null.
Audio::Audio(std::unique_ptr<AudioBackend> backend, std::string assetsDir)
    : backend_(std::move(backend)),
      recording_(dynamic_cast<RecordingBackend*>(backend_.get())),
      assetsDir_(std::move(assetsDir)) {}

// Clips go before the backend that owns their data.
Audio::~Audio() {
    clips_.clear();
}

std::unique_ptr<Audio> Audio::MakeRecording(std::string assetsDir) {
    return std::make_unique<Audio>(std::make_unique<RecordingBackend>(), std::move(assetsDir));
}

std::unique_ptr<Audio> Audio::MakeMixer(std::string assetsDir, const char* driver, std::string* error) {
    auto backend = MixerBackend::Open(driver, error);
    if (!backend) return nullptr;
    return std::make_unique<Audio>(std::move(backend), std::move(assetsDir));
}

std::shared_ptr<AudioClip> Audio::Missing(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "bombo: sound clip \"%s\": %s; it plays nothing\n", path.c_str(), why.c_str());
    auto clip = std::make_shared<AudioClip>(path, 0.0, false);
    // Cached like a good clip, so a later Load of this path neither searches the disk nor reports
    // again.
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<AudioClip> Audio::Load(std::string_view pathView) {
    std::string path(pathView);
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    if (!SafePath(path)) return Missing(path, "not a path inside the assets folder");

    namespace fs = std::filesystem;
    std::string file;
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        std::string f = (fs::path(assetsDir_) / (path + ext)).string();
        if (fs::is_regular_file(f, ec)) {
            file = f;
            break;
        }
    }
    if (file.empty()) return Missing(path, "no " + (fs::path(assetsDir_) / path).string() + ".wav or .ogg");

    ClipHeader header;
    std::string why;
    if (!ClipHeader::Read(file, &header, &why)) return Missing(path, file + ": " + why);
    auto clip = std::make_shared<AudioClip>(path, header.length, true);
    if (!backend_->Prepare(*clip, file, &why)) return Missing(path, file + ": " + why);
    clips_[path] = clip;
    return clip;
}

void Audio::SetListenerVolume(float v) {
    listener_ = std::clamp(v, 0.0f, 1.0f);
    backend_->SetListenerVolume(listener_);
}

const std::vector<PlayRecord>& Audio::plays() const {
    static const std::vector<PlayRecord> none;
    return recording_ ? recording_->plays() : none;
}

VoiceId Audio::Start(const AudioClip& clip, float volume, bool loop, double time, double realTime,
                     const Object& source) {
    if (clip.empty() || listener_ <= 0) return 0;
    // Counting begins at 1 and only real starts take a number, so 0 stays free to mean no voice.
    VoiceId id = nextVoice_++;
    backend_->Start(
        id, VoiceStart{&clip, volume, listener_, loop, time, realTime, source.name(), PathOf(source)});
    return id;
}

}  // namespace eng
