#pragma once

namespace eng {

// Which GL context is current. GPU handles kept in meshes and textures belong to the context that
// made them: a handle from another context is neither used nor deleted in this one, whose names
// may collide with it.
class GpuContext {
public:
    // A fresh id for a new context.
    static unsigned New();
    // The current context's id, 0 while none of ours is current.
    static unsigned Current();
    static void SetCurrent(unsigned id);
};

}  // namespace eng
