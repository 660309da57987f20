#pragma once
#include <string>

namespace eng {

// What a sound file's header says, read without decoding: enough to know a clip's length with no
// audio device.
struct ClipHeader {
    int sampleRate = 0;
    int channels = 0;
    double length = 0;  // seconds

    // WAV (PCM, float, or any encoding with a frame count) and Ogg (Vorbis, Opus). On failure sets
    // *error to what is wrong with the file.
    static bool Read(const std::string& file, ClipHeader* out, std::string* error);
};

}  // namespace eng
