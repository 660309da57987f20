#pragma once
#include <string>

namespace eng {

// A sound loaded by resource path ("esp/e17", no extension). A clip whose file was missing or
// unreadable is empty: length 0, and it plays nothing.
class AudioClip {
public:
    AudioClip(std::string path, double length, bool loaded)
        : path_(std::move(path)), length_(length), loaded_(loaded) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    // Seconds, from the file's header.
    double length() const { return length_; }
    bool empty() const { return !loaded_; }

    // The backend's decoded data (owned by the backend, freed when the audio service closes).
    void* handle() const { return handle_; }
    void SetHandle(void* h) { handle_ = h; }

private:
    std::string path_;
    double length_;
    bool loaded_;
    void* handle_ = nullptr;
};

}  // namespace eng
