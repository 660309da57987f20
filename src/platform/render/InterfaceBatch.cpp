/*
 * Walks a canvas's tree of objects, turns its images and texts into coloured triangles in memory,
 * and sends them to GL in as few draw calls as their order allows. Visit feeds AddImage and
 * AddText, and both end in AddTriangle, which fills verts_ and the runs_ that cut it up by
 * texture. Flush copies verts_ into the vertex buffer and draws the runs in order, so what was
 * added later is drawn later. A frame starts with BeginFrame; each batch is then a Clear, some
 * adds and a Flush. Init, Destroy, BeginFrame and Flush need the GL context current.
 */
#include "platform/render/InterfaceBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuTextures.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp
// keeps colours brighter than 1 from wrapping round.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// On a failed build it returns before any GL object is made. The vertex array remembers vbo_ by
// name, so later glBufferData calls can replace the storage without setting the attributes again.
bool InterfaceBatch::Init(std::string* error) {
    if (!program_.Build(error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    // A sampler overrides the filter settings of the texture itself, so one texture can serve both
    // kinds of canvas. GL_LINEAR reads level 0 alone, which lets a texture without smaller levels
    // be drawn on screen.
    auto sampler = [](unsigned* s, GLint minFilter) {
        glGenSamplers(1, s);
        glSamplerParameteri(*s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*s, GL_TEXTURE_MIN_FILTER, minFilter);
        glSamplerParameteri(*s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    };
    sampler(&screenSampler_, GL_LINEAR);
    sampler(&worldSampler_, GL_LINEAR_MIPMAP_LINEAR);
    verts_.reserve(4096);
    return true;
}

void InterfaceBatch::Destroy() {
    program_.Destroy();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteSamplers(1, &screenSampler_);
    glDeleteSamplers(1, &worldSampler_);
    vao_ = vbo_ = screenSampler_ = worldSampler_ = 0;
}

void InterfaceBatch::BeginFrame() {
    // Room for a whole frame as the last one was, so a frame fills one buffer.
    if (frameTotal_ > capacity_) {
        // A quarter is added as slack: 6000 vertices asked for make room for 7500, so small growth
        // from frame to frame does not reallocate.
        capacity_ = frameTotal_ + frameTotal_ / 4;
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    used_ = 0;
    frameTotal_ = 0;
}

// Flush leaves the geometry in place, so without this call the next Flush would draw it again.
// Both lists go together because runs index into verts_.
void InterfaceBatch::Clear() {
    verts_.clear();
    runs_.clear();
}

void InterfaceBatch::AddCanvas(const Canvas& canvas, const Mat4* toWorld, float pixelsPerUnit,
                               GpuTextures& textures) {
    Visit(canvas.object(), toWorld, pixelsPerUnit, true, textures);
}

// Depth first: an object's own components, then its children in order, so children are drawn over
// their parent. An inactive object hides its whole subtree, while one without a RectTransform only
// draws nothing itself.
void InterfaceBatch::Visit(const Object& o, const Mat4* toWorld, float ppu, bool root,
                           GpuTextures& textures) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (!root && o.Get<Canvas>()) return;  // a nested canvas is drawn as a root of its own
    if (const RectTransform* rt = o.Get<RectTransform>()) {
        Rect r{};
        bool haveRect = false;
        for (const auto& cp : o.components()) {
            const Component* c = cp.get();
            if (c->destroyed() || !c->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(c)) {
                if (!haveRect) r = rt->WorldRect(), haveRect = true;
                Quat q = o.transform().localRotation();
                if (q == Quat::Identity()) {
                    AddImage(*img, r, toWorld, textures);
                } else {
                    // A turned image (the speed needle) turns about its rectangle's centre.
                    Vec3 c{r.center().x, r.center().y, 0};
                    // Read from the right: the centre moves to the origin, the turn is made, the
                    // centre moves back. With centre (100, 50) and half a turn, (110, 50) lands on
                    // (90, 50). Only this image gets the matrix; children are visited with the
                    // plain toWorld.
                    Mat4 turn = Mat4::TRS(c, q, Vec3::One()) * Mat4::TRS(-c, Quat::Identity(), Vec3::One());
                    Mat4 full = toWorld ? *toWorld * turn : turn;
                    AddImage(*img, r, &full, textures);
                }
            } else if (auto* txt = dynamic_cast<const Text*>(c)) {
                if (!haveRect) r = rt->WorldRect(), haveRect = true;
                AddText(*txt, r, toWorld, ppu, textures);
            }
        }
    }
    for (const Object* ch : o.children()) Visit(*ch, toWorld, ppu, false, textures);
}

void InterfaceBatch::PushVertex(const Mat4* toWorld, Vec2 p, Vec2 uv, std::uint8_t* rgba) {
    Vec3 w = toWorld ? toWorld->MultiplyPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
    verts_.push_back({w.x, w.y, w.z, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3]});
}

void InterfaceBatch::AddTriangle(const Mat4* toWorld, unsigned tex, const Vec2* p, const Vec2* uv, Color c) {
    // Only the last run can grow, since joining an earlier one would change the drawing order:
    // textures A, A, B, A give three runs. The run is opened before its vertices are pushed, so
    // that `first` points at them.
    if (runs_.empty() || runs_.back().texture != tex)
        runs_.push_back({tex, static_cast<int>(verts_.size()), 0});
    std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    for (int i = 0; i < 3; ++i) PushVertex(toWorld, p[i], uv[i], rgba);
    runs_.back().count += 3;
}

void InterfaceBatch::AddQuad(const Mat4* toWorld, unsigned tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1,
                             Color c) {
    // An empty or reversed rectangle adds nothing, which is also how a linear fill of 0
    // disappears. Texture coordinates are not tested, so they may run backwards.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    Vec2 a[3] = {p0, {p1.x, p0.y}, p1}, ua[3] = {uv0, {uv1.x, uv0.y}, uv1};
    Vec2 b[3] = {p0, p1, {p0.x, p1.y}}, ub[3] = {uv0, uv1, {uv0.x, uv1.y}};
    AddTriangle(toWorld, tex, a, ua, c);
    AddTriangle(toWorld, tex, b, ub, c);
}

void InterfaceBatch::AddImage(const Image& img, const Rect& rect, const Mat4* toWorld,
                              GpuTextures& textures) {
    Color c = img.DrawColor();
    if (c.a <= 0) return;
    Texture* tex = img.sprite ? img.sprite->texture.get() : nullptr;
    unsigned handle = textures.Handle(tex, toWorld != nullptr);
    Vec2 uv0 = img.sprite ? img.sprite->uvMin : Vec2{0, 0};
    Vec2 uv1 = img.sprite ? img.sprite->uvMax : Vec2{1, 1};
    Vec2 p0 = rect.min, p1 = rect.max;
    if (img.preserveAspect && tex) {
        // The sprite's size in pixels is its share of the texture. A 200 x 100 sprite in a 100 x
        // 100 rectangle gets s = min(0.5, 1) and is drawn 100 x 50, centred.
        float sw = (uv1.x - uv0.x) * tex->width(), sh = (uv1.y - uv0.y) * tex->height();
        Vec2 size = rect.size();
        if (sw > 0 && sh > 0 && size.x > 0 && size.y > 0) {
            float s = std::min(size.x / sw, size.y / sh);
            Vec2 fit{sw * s, sh * s};
            Vec2 centre = rect.center();
            p0 = centre - fit * 0.5f;
            p1 = centre + fit * 0.5f;
        }
    }
    float amount = img.fillAmount();
    switch (img.fillMethod) {
        case Image::Fill::None:
            AddQuad(toWorld, handle, p0, p1, uv0, uv1, c);
            break;
        case Image::Fill::Horizontal:  // from the left
            // Position and texture coordinate are cut by the same fraction, so the picture is
            // cropped and not squeezed: at 0.25 a 200 wide image shows its left 50 units.
            AddQuad(toWorld, handle, p0, {p0.x + (p1.x - p0.x) * amount, p1.y}, uv0,
                    {uv0.x + (uv1.x - uv0.x) * amount, uv1.y}, c);
            break;
        case Image::Fill::Vertical:  // from the bottom
            AddQuad(toWorld, handle, p0, {p1.x, p0.y + (p1.y - p0.y) * amount}, uv0,
                    {uv1.x, uv0.y + (uv1.y - uv0.y) * amount}, c);
            break;
        case Image::Fill::Radial360: {
            // Clockwise from the top, as a clock hand sweeps.
            if (amount <= 0) break;
            Vec2 centre = (p0 + p1) * 0.5f;
            float hw = (p1.x - p0.x) * 0.5f, hh = (p1.y - p0.y) * 0.5f;
            if (hw <= 0 || hh <= 0) break;
            float sweep = amount * 2 * kPi;
            // Angle from straight up to the top right corner; the other corners follow by
            // symmetry. In a square they lie at 45, 135, 225 and 315 degrees.
            float corner = std::atan2(hw, hh);
            float stops[6];
            int n = 0;
            stops[n++] = 0;
            // A triangle must end at each corner passed, or its outer side would cut the corner
            // off. Half a square gives stops 0, 45, 135 and 180 degrees, hence three triangles;
            // start, four corners and end fill the six places at most.
            for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
                if (a < sweep) stops[n++] = a;
            stops[n++] = sweep;
            // Where a ray from the centre leaves the rectangle: the nearer of its side and its top
            // or bottom. The 1e30 stands in for a side the ray runs parallel to.
            auto edge = [&](float a) {
                float dx = std::sin(a), dy = std::cos(a);
                float s = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                   std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
                return Vec2{centre.x + dx * s, centre.y + dy * s};
            };
            auto uvAt = [&](Vec2 p) {
                return Vec2{uv0.x + (uv1.x - uv0.x) * (p.x - p0.x) / (p1.x - p0.x),
                            uv0.y + (uv1.y - uv0.y) * (p.y - p0.y) / (p1.y - p0.y)};
            };
            for (int i = 0; i + 1 < n; ++i) {
                Vec2 p[3] = {centre, edge(stops[i]), edge(stops[i + 1])};
                Vec2 uv[3] = {uvAt(p[0]), uvAt(p[1]), uvAt(p[2])};
                // These triangles wind clockwise and those of AddQuad counterclockwise, so face
                // culling would lose one kind or the other.
                AddTriangle(toWorld, handle, p, uv, c);
            }
            break;
        }
    }
}

void InterfaceBatch::AddText(const Text& t, const Rect& rect, const Mat4* toWorld, float ppu,
                             GpuTextures& textures) {
    Color color = t.DrawColor();
    if (t.text.empty() || color.a <= 0 || t.fontSize <= 0) return;
    // Screen text is rasterised at its size on screen; world text at its own size (mipmaps shrink it).
    const float size = t.fontSize * t.scale;
    float px = toWorld ? std::clamp(size, 8.0f, 128.0f) : size * ppu;
    GlyphAtlas* atlas = GlyphAtlas::For(t.bold, static_cast<int>(std::lround(px)));
    if (!atlas) return;
    // Taken from the atlas's own pixel size, not from px, so rounding or clamping px leaves the
    // text's size on the canvas unchanged. Size 20 with a 30 pixel atlas gives 2/3.
    float s = size / static_cast<float>(atlas->pixelSize());  // canvas units per atlas pixel
    float boxW = rect.size().x / s;
    layout_.Layout(*atlas, t.text, boxW, t.align);
    float blockH = layout_.size().y * s;
    float top = t.valign == TextVAlign::Top      ? rect.max.y
                : t.valign == TextVAlign::Bottom ? rect.min.y + blockH
                                                 : rect.center().y + blockH * 0.5f;
    float left = rect.min.x;
    // At 2 pixels per unit, a left edge of 10.3 is pixel 20.6, which rounds to 21 and comes back
    // as 10.5.
    if (!toWorld && ppu > 0) {
        // Whole screen pixels keep the glyphs sharp.
        left = std::round(left * ppu) / ppu;
        top = std::round(top * ppu) / ppu;
    }
    unsigned handle = textures.Handle(atlas->texture().get(), toWorld != nullptr);
    // The layout's y runs down from the top of the block and the canvas's runs up, so y1 gives the
    // lower corner, and v0 belongs to it.
    for (const TextLayout::Quad& q : layout_.quads())
        AddQuad(toWorld, handle, {left + q.x0 * s, top - q.y1 * s}, {left + q.x1 * s, top - q.y0 * s},
                {q.u0, q.v0}, {q.u1, q.v1}, color);
}

// Texture unit 0 must be the active one, as glBindTexture below acts on whichever is. The program,
// vertex array and sampler stay bound afterwards.
void InterfaceBatch::Flush(const Mat4& mvp, bool worldSpace, const GpuTextures& textures,
                           RenderStats& stats) {
    if (verts_.empty()) return;
    glUseProgram(program_.id);
    glUniformMatrix4fv(program_.mvp, 1, GL_FALSE, mvp.m);
    glUniform1i(program_.tex, 0);
    glBindSampler(0, worldSpace ? worldSampler_ : screenSampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t n = verts_.size();
    frameTotal_ += n;
    // Also taken by the very first flush, when capacity_ is 0. With room for 1000, 900 used and
    // 300 to add, the size stays 1000 and writing restarts at 0.
    if (used_ + n > capacity_) {
        // A fresh buffer: what the frame drew so far keeps the old one.
        capacity_ = std::max(capacity_, 2 * n);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        used_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(n * sizeof(Vertex)), verts_.data());
    // Runs count from the start of verts_, so each draw is shifted by where this flush landed in
    // the buffer.
    const int first = static_cast<int>(used_);
    used_ += n;
    bool whiteAlpha = false;
    // The uniform keeps its value between flushes, so it is set to match the local flag, which
    // then changes only where a run differs.
    glUniform1i(program_.whiteAlpha, 0);
    for (const Run& b : runs_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (textures.WhiteAlpha(b.texture) != whiteAlpha) {
            whiteAlpha = !whiteAlpha;
            glUniform1i(program_.whiteAlpha, whiteAlpha ? 1 : 0);
        }
        glDrawArrays(GL_TRIANGLES, first + b.first, b.count);
        ++stats.drawCalls;
        stats.triangles += b.count / 3;
    }
}

}  // namespace eng
