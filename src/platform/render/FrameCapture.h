#pragma once
#include <string>

#include "platform/render/Texture.h"

namespace eng {

// The frame of width x height pixels in the bound framebuffer, pixel (0,0) at the top-left, opaque.
Texture ReadFrame(int width, int height);
// Writes that frame as a PNG. False, and *error (or standard error) naming the file; a frame of
// no pixels means nothing was drawn yet.
bool WriteFrame(int width, int height, const std::string& pngPath, std::string* error);

}  // namespace eng
