#include "platform/render/WorldText.h"

#include <algorithm>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/InterfaceBatch.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"

namespace eng {

void AddText3D(InterfaceBatch& batch, const Text3D& t, GpuTextures& textures, Vec3 eye) {
    if (t.text.empty() || t.color.a <= 0 || t.fontSize <= 0) return;
    GlyphAtlas* atlas = GlyphAtlas::For(t.bold, std::clamp(t.fontSize, 8, 256));
    if (!atlas) return;
    float s = t.characterSize * t.fontSize / atlas->pixelSize();  // local units per atlas pixel
    batch.layout().Layout(*atlas, t.text, 0, t.align);
    Vec2 size = batch.layout().size() * s;
    float left = t.align == TextAlign::Left ? 0 : t.align == TextAlign::Center ? -size.x * 0.5f : -size.x;
    float top = size.y * 0.5f;
    Mat4 toWorld = t.transform().localToWorld();
    // Read from its front the text faces the camera's way (+z away from it); seen from behind, a
    // text printed on both faces shows its back face, which reads the same way round.
    if (t.bothFaces && Dot(eye - t.transform().position(), t.transform().forward()) > 0)
        toWorld = toWorld * Mat4::TRS(Vec3::Zero(), Quat::Identity(), {-1, 1, 1});
    unsigned handle = textures.Handle(atlas->texture().get(), true);
    for (const TextLayout::Quad& q : batch.layout().quads())
        batch.AddQuad(&toWorld, handle, {left + q.x0 * s, top - q.y1 * s}, {left + q.x1 * s, top - q.y0 * s},
                      {q.u0, q.v0}, {q.u1, q.v1}, t.color);
}

}  // namespace eng
