/*
 * Builds a whole WAV file in memory, header first and then a sine tone, and writes it to disk in
 * one go. The spec sets the format and can ask for an extra chunk or unknown sizes, so that a
 * reader can be tried on less regular files.
 */
#pragma once
// Writes small sound files for the audio tests.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct WavSpec {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    std::uint32_t frames = 11025;
    bool extraChunk = false;    // a LIST chunk before the data, as many writers add
    bool streamedSize = false;  // sizes left at 0xFFFFFFFF, as a writer to a pipe leaves them
};

// Appends the low bytes of v, lowest first, as RIFF stores numbers: 22050 in 4 bytes gives 22 56
// 00 00 in hex.
inline void Put(std::vector<char>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters without the terminator, so s must hold at least four.
inline void Put(std::vector<char>& b, const char* s) {
    b.insert(b.end(), s, s + 4);
}

// A sine tone of spec.frames frames.
inline void WriteWav(const std::string& file, const WavSpec& spec = {}) {
    int bytesPer = spec.bits / 8;
    std::uint32_t block = static_cast<std::uint32_t>(spec.channels * bytesPer);
    std::uint32_t dataSize = spec.frames * block;
    std::vector<char> b;
    Put(b, "RIFF");
    Put(b, spec.streamedSize ? 0xFFFFFFFFu : 0u, 4);  // patched below
    Put(b, "WAVE");
    Put(b, "fmt ");
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(spec.channels), 2);
    Put(b, static_cast<std::uint32_t>(spec.rate), 4);
    Put(b, static_cast<std::uint32_t>(spec.rate) * block, 4);
    Put(b, block, 2);
    Put(b, static_cast<std::uint32_t>(spec.bits), 2);
    if (spec.extraChunk) {
        Put(b, "LIST");
        Put(b, 5, 4);
        // The size above counts 5 bytes; the sixth is the pad that keeps the next chunk on an even
        // offset.
        b.insert(b.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, padded
    }
    Put(b, "data");
    Put(b, spec.streamedSize ? 0xFFFFFFFFu : dataSize, 4);
    for (std::uint32_t f = 0; f < spec.frames; ++f) {
        double s = 0.3 * std::sin(f * 2 * 3.14159265 * 440 / spec.rate);
        for (int c = 0; c < spec.channels; ++c) {
            // 8-bit samples are unsigned around 128, wider ones signed around 0.
            if (bytesPer == 1)
                Put(b, static_cast<std::uint32_t>(128 + std::lround(s * 127)), 1);
            else
                Put(b, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
        }
    }
    if (!spec.streamedSize) {
        // The RIFF size leaves out its own 8-byte header: the default spec makes 22094 bytes and
        // stores 22086.
        std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
        for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    }
    std::ofstream(file, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

}  // namespace testing_support
