/*
 * Works out a sound file's sample rate, channel count and length from its container, without
 * decoding any audio. Read picks the parser by the file's first bytes, not its extension. The WAV
 * parser walks the chunks until it meets the data; the Ogg parser takes the codec from the first
 * page and the length from the last usable one. Each failure puts a reason in *error, if given,
 * and returns false.
 */
#include "platform/audio/ClipHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {

namespace {

// These readers build little-endian numbers byte by byte, whatever the machine's own order: the
// bytes 0x44 0xAC give 44100.
std::uint32_t U16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint64_t U64(const unsigned char* p) {
    return U32(p) | (std::uint64_t(U32(p + 4)) << 32);
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool ReadWav(std::ifstream& in, std::uint64_t fileSize, ClipHeader* out, std::string* error) {
    unsigned char fmt[40] = {};
    std::uint32_t fmtSize = 0;
    bool haveFmt = false;
    std::uint64_t factFrames = 0;
    bool haveFact = false;
    // The chunks begin after the 12 bytes of "RIFF", size and "WAVE".
    std::uint64_t pos = 12;
    while (pos + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        std::uint32_t size = U32(head + 4);
        std::uint64_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16) return Fail(error, "WAV format chunk too short");
            // Longer format chunks are cut to the buffer; the fields used below all lie in the
            // first 16 bytes.
            fmtSize = std::min<std::uint32_t>(size, sizeof fmt);
            if (!in.read(reinterpret_cast<char*>(fmt), fmtSize))
                return Fail(error, "WAV format chunk cut short");
            haveFmt = true;
        } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
            unsigned char n[4];
            if (in.read(reinterpret_cast<char*>(n), 4)) {
                factFrames = U32(n);
                haveFact = true;
            }
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The length is worked out as soon as the data chunk appears, so the format chunk, and
            // a fact chunk where one is needed, must come before it.
            if (!haveFmt) return Fail(error, "WAV data before its format chunk");
            int tag = static_cast<int>(U16(fmt));
            int channels = static_cast<int>(U16(fmt + 2));
            std::uint32_t rate = U32(fmt + 4);
            std::uint32_t blockAlign = U16(fmt + 12);
            if (channels <= 0 || rate == 0)
                return Fail(error, "WAV format has no channels or no sample rate");
            // Writers that stream to a pipe leave the size at its maximum: the file's end is the truth.
            std::uint64_t dataSize = std::min<std::uint64_t>(size, fileSize - body);
            std::uint64_t frames;
            // PCM, float and extensible formats have frames of fixed size, so bytes divided by the
            // block size give the frames: 176400 bytes in blocks of 4 are 44100 frames, one second
            // at 44100 Hz. Other encodings need the count from the fact chunk.
            bool linear = tag == 1 || tag == 3 || tag == 0xFFFE;
            if (linear && blockAlign > 0)
                frames = dataSize / blockAlign;
            else if (haveFact)
                frames = factFrames;
            else
                return Fail(error, "WAV encoding " + std::to_string(tag) + " without a frame count");
            out->sampleRate = static_cast<int>(rate);
            out->channels = channels;
            out->length = static_cast<double>(frames) / rate;
            return true;
        }
        // Chunks are padded to an even length: one at 12 with size 5 has its body at 20, and the
        // next starts at 26. The 64-bit position keeps a huge size from wrapping round.
        pos = body + size + (size & 1);
    }
    return Fail(error, haveFmt ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

// An Ogg page header is 27 bytes and a segment table; the first packet of the first page says
// the codec and rate, and the last page's granule position is the stream's length in samples.
bool ReadOgg(std::ifstream& in, std::uint64_t fileSize, ClipHeader* out, std::string* error) {
    // Room for the largest segment table plus 64 bytes of the first packet, more than either codec
    // check reads.
    unsigned char page[27 + 255 + 64];
    in.seekg(0);
    std::size_t got = static_cast<std::size_t>(in.read(reinterpret_cast<char*>(page), sizeof page).gcount());
    // The first test makes sure byte 26, the number of segments, was really read before the second
    // uses it.
    if (got < 27 || got < 27u + page[26]) return Fail(error, "Ogg file cut short");
    std::uint32_t serial = U32(page + 14);
    const unsigned char* packet = page + 27 + page[26];
    std::size_t packetLen = got - (27 + page[26]);
    int rate = 0, channels = 0;
    std::uint64_t skip = 0;
    if (packetLen >= 16 && std::memcmp(packet, "\x01vorbis", 7) == 0) {
        channels = packet[11];
        rate = static_cast<int>(U32(packet + 12));
    } else if (packetLen >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
        channels = packet[9];
        // Opus tells how many samples to drop at the start; they count in the granule position but
        // are not heard.
        skip = U16(packet + 10);
        rate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        return Fail(error, "Ogg stream is neither Vorbis nor Opus");
    }
    if (rate <= 0 || channels <= 0) return Fail(error, "Ogg stream has no channels or no sample rate");

    // The largest page is 65307 bytes, so a tail of that size holds the start of the last page.
    constexpr std::uint64_t kMaxPage = 27 + 255 + 255 * 255;
    std::uint64_t start = fileSize > kMaxPage ? fileSize - kMaxPage : 0;
    std::vector<unsigned char> tail(static_cast<std::size_t>(fileSize - start));
    // A file shorter than the page buffer leaves the stream in a failed state, and the seek would
    // not work without this.
    in.clear();
    in.seekg(static_cast<std::streamoff>(start));
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())))
        return Fail(error, "Ogg file cannot be read to its end");
    // Searches backwards from the last place a whole header fits. The index is unsigned, so the
    // loop ends by the break at 0 and not by a condition.
    for (std::size_t i = tail.size() >= 27 ? tail.size() - 27 : 0;; --i) {
        const unsigned char* p = tail.data() + i;
        // The version byte and serial number must match too, since "OggS" may turn up by chance in
        // the audio data or belong to another stream.
        if (i + 27 <= tail.size() && std::memcmp(p, "OggS", 4) == 0 && p[4] == 0 && U32(p + 14) == serial) {
            std::uint64_t granule = U64(p + 6);
            // All bits set means that no packet ends on this page, so the search goes on to an
            // earlier one.
            if (granule != ~std::uint64_t(0)) {
                out->sampleRate = rate;
                out->channels = channels;
                // With Opus, granule 480312 and skip 312 leave 480000 samples, or 10 seconds. A
                // granule not above the skip gives 0 instead of wrapping round.
                out->length = granule > skip ? static_cast<double>(granule - skip) / rate : 0.0;
                return true;
            }
        }
        if (i == 0) break;
    }
    return Fail(error, "Ogg file has no final page");
}

}  // namespace

bool ClipHeader::Read(const std::string& file, ClipHeader* out, std::string* error) {
    // Opened at its end so that tellg gives the file size, which both parsers need.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open the file");
    auto end = in.tellg();
    if (end < 0) return Fail(error, "cannot read the file");
    std::uint64_t size = static_cast<std::uint64_t>(end);
    unsigned char magic[12] = {};
    in.seekg(0);
    if (size < 12 || !in.read(reinterpret_cast<char*>(magic), 12))
        return Fail(error, "file too short for a sound");
    // Filled locally and copied at the end, so *out keeps its old values on failure.
    ClipHeader h;
    bool ok;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        ok = ReadWav(in, size, &h, error);
    else if (std::memcmp(magic, "OggS", 4) == 0)
        ok = ReadOgg(in, size, &h, error);
    else
        return Fail(error, "neither a WAV nor an Ogg file");
    if (ok && out) *out = h;
    return ok;
}

}  // namespace eng
