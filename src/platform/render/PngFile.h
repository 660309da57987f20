#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// PNG files of RGBA8 pixels, rows from the top.
class PngFile {
public:
    // False and *error naming the file when it cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba,
                      std::string* error);
    // False and *error naming the file when it cannot be read.
    static bool Read(const std::string& path, int* width, int* height, std::vector<std::uint8_t>* rgba,
                     std::string* error);
};

}  // namespace eng
