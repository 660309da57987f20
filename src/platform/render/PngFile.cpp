/*
 * Saves and loads RGBA8 pixel buffers as PNG through the stb libraries, whose implementations are
 * compiled here, and reports failure as false plus an optional message.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

bool PngFile::Write(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::string* error) {
    // stb reports no reason; opening the file first gives the system's.
    std::FILE* probe = std::fopen(path.c_str(), "wb");
    if (!probe) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    // The stride of width * 4 means rows must be packed without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, int* width, int* height, std::vector<std::uint8_t>* rgba,
                   std::string* error) {
    int channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA; channels receives the
    // file's own count.
    unsigned char* data = stbi_load(path.c_str(), width, height, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    // The cast comes first so the size is multiplied as size_t, not int.
    rgba->assign(data, data + static_cast<std::size_t>(*width) * *height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eng
