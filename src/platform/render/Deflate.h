#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Deflate (a zlib stream), as PNG files hold their pixels: painted pictures shrink several times.
class Deflate {
public:
    static std::vector<std::uint8_t> Pack(const std::uint8_t* data, std::size_t size);
    // True when `packed` unpacks to exactly `size` bytes at `out`; a damaged stream is false.
    static bool Unpack(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
                       std::size_t size);
};

}  // namespace eng
