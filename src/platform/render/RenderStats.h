#pragma once

namespace eng {

// What one frame cost the GPU.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshes = 0;
    int lighter = 0;  // meshes drawn with a lighter mesh of theirs, small on screen
};

}  // namespace eng
