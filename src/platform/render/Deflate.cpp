#include "platform/render/Deflate.h"

#include <stb_image.h>

#include <climits>
#include <cstdlib>

// Compiled with the rest of stb's PNG writer (PngFile.cpp); its header does not declare it.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);

namespace eng {

namespace {
// The writer's fastest search: pictures are packed once and read at every start.
constexpr int kQuality = 1;
}  // namespace

std::vector<std::uint8_t> Deflate::Pack(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    if (size > static_cast<std::size_t>(INT_MAX)) return out;
    int packed = 0;
    unsigned char* z =
        stbi_zlib_compress(const_cast<unsigned char*>(data), static_cast<int>(size), &packed, kQuality);
    if (!z) return out;
    out.assign(z, z + packed);
    std::free(z);
    return out;
}

bool Deflate::Unpack(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
                     std::size_t size) {
    if (packedSize > static_cast<std::size_t>(INT_MAX) || size > static_cast<std::size_t>(INT_MAX))
        return false;
    // Decoding stops with an error where the stream would run past `size`.
    const int got =
        stbi_zlib_decode_buffer(reinterpret_cast<char*>(out), static_cast<int>(size),
                                reinterpret_cast<const char*>(packed), static_cast<int>(packedSize));
    return got == static_cast<int>(size);
}

}  // namespace eng
