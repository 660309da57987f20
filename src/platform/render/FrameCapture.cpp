/*
 * Reads the bound framebuffer back into a texture, top row first and opaque, and can save it as a
 * PNG. WriteFrame turns away an empty size before ReadFrame, which would otherwise raise it to one
 * pixel.
 */
#include "platform/render/FrameCapture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/render/PngFile.h"

namespace eng {

Texture ReadFrame(int width, int height) {
    Texture t(std::max(1, width), std::max(1, height), "frame");
    // Rows must follow each other without padding: at alignment 8, a row of 3 pixels would take 16
    // bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels());
    // GL's rows start at the bottom.
    std::size_t row = static_cast<std::size_t>(t.width()) * 4;
    std::vector<std::uint8_t> tmp(row);
    std::uint8_t* px = t.pixels();
    // Swaps rows from both ends inwards; of 5 rows, 0 and 4 trade places, then 1 and 3, and row 2
    // stays.
    for (int y = 0; y < t.height() / 2; ++y) {
        std::uint8_t* a = px + y * row;
        std::uint8_t* b = px + (t.height() - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending can leave any alpha in the framebuffer, which would show as holes in the PNG.
    for (std::size_t i = 3; i < row * t.height(); i += 4) px[i] = 255;
    t.Touch();
    return t;
}

bool WriteFrame(int width, int height, const std::string& pngPath, std::string* error) {
    std::string err;
    bool ok;
    if (width <= 0 || height <= 0) {
        err = "no frame drawn before the screenshot " + pngPath;
        ok = false;
    } else {
        Texture frame = ReadFrame(width, height);
        ok = PngFile::Write(pngPath, frame.width(), frame.height(), frame.pixels(), &err);
        if (!ok) err = "screenshot: " + err;
    }
    if (!ok) {
        if (error)
            *error = err;
        else
            std::fprintf(stderr, "%s\n", err.c_str());
    }
    return ok;
}

}  // namespace eng
