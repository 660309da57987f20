#pragma once
#include "platform/scene/Math.h"

namespace eng {

class GpuTextures;
class InterfaceBatch;
class Text3D;

// Lays a 3D text out as quads in its object's frame, centred on it, and adds them to the batch.
// `eye` is where the camera stands: text printed on both faces reads right from either side.
void AddText3D(InterfaceBatch& batch, const Text3D& t, GpuTextures& textures, Vec3 eye);

}  // namespace eng
