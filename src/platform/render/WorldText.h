#pragma once

namespace eng {

class GpuTextures;
class InterfaceBatch;
class Text3D;

// Lays a 3D text out as quads in its object's frame, centred on it, and adds them to the batch.
void AddText3D(InterfaceBatch& batch, const Text3D& t, GpuTextures& textures);

}  // namespace eng
