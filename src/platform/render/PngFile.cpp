/*
 * Converts between RGBA8 pixels and PNG files with the stb libraries, whose function bodies are
 * compiled here through the two IMPLEMENTATION macros.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <string_view>

#include "platform/system/OutputFile.h"

namespace eng {

bool PngFile::Write(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::string* error) {
    int size = 0;
    // Rows are tightly packed, width * 4 bytes each; the encoded file stays in memory until freed
    // below.
    unsigned char* png = stbi_write_png_to_mem(rgba, width * 4, width, height, 4, &size);
    if (!png) {
        if (error) *error = "cannot write " + path + ": cannot encode the picture";
        return false;
    }
    const bool ok = WriteOutputFile(path, std::string_view(reinterpret_cast<const char*>(png), size), error);
    STBIW_FREE(png);
    return ok;
}

bool PngFile::Read(const std::string& path, int* width, int* height, std::vector<std::uint8_t>* rgba,
                   std::string* error) {
    int channels = 0;
    // Asking for 4 channels converts grey or RGB files to RGBA; `channels` only receives the
    // file's own count.
    unsigned char* data = stbi_load(path.c_str(), width, height, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    // Widening to size_t before multiplying keeps a large picture's byte count from overflowing
    // int.
    rgba->assign(data, data + static_cast<std::size_t>(*width) * *height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eng
