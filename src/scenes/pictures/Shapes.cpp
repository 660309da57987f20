/*
 * Rasterizes shapes into textures of four bytes per pixel. Most shapes are a signed distance,
 * negative inside, which Sdf evaluates at pixel centres and turns into coverage for Blend; Fill
 * and Blit overwrite pixels instead. Blend and Put neither check bounds nor call Touch, so whoever
 * calls them clips first and touches the texture once the pixels are written.
 */
#include "scenes/pictures/Shapes.h"

#include <cstring>
#include <limits>

namespace pictures {

namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5, then 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Projects p onto the line through a and b and clamps to the segment, so points past an end
// measure to that end. If a equals b, t is 0 and the distance is to a.
float SegmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    eng::Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    eng::Vec2 q = a + ab * t;
    float dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Lays c over the stored pixel using straight, not premultiplied, alpha; coverage scales the
// colour's own alpha. The pixel must lie inside the texture.
void Shapes::Blend(eng::Texture& tex, int x, int y, eng::Color c, float coverage) {
    float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    std::uint8_t* p = tex.pixels() + (static_cast<std::size_t>(y) * tex.width() + x) * 4;
    // Most painted pixels are wholly covered or land on opaque paint: no division for those.
    if (a >= 0.999f) {
        p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        return;
    }
    // Over opaque paint the result stays opaque, so the alpha byte is left alone.
    if (p[3] == 255) {
        float k = 1 - a;
        p[0] = Byte(c.r * a + p[0] / 255.0f * k);
        p[1] = Byte(c.g * a + p[1] / 255.0f * k);
        p[2] = Byte(c.b * a + p[2] / 255.0f * k);
        return;
    }
    float da = p[3] / 255.0f;
    // Resulting alpha: 0.5 over 0.5 gives 0.75. Each colour is weighted by its share and divided
    // by this sum, which can't be zero because a is above zero here.
    float oa = a + da * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        return Byte((src * a + dst / 255.0f * da * (1 - a)) / oa);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = Byte(oa);
}

void Shapes::Put(eng::Texture& tex, int x, int y, eng::Color c) {
    std::uint8_t* p = tex.pixels() + (static_cast<std::size_t>(y) * tex.width() + x) * 4;
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

// Measures to the box shrunk by r on each side, then takes r off again, which rounds the corners.
// r is limited to half the shorter side. For a 10 by 6 box with r = 2, a point 2 to the right of
// the edge at mid-height has qx = 7 - 3 = 4 and qy = -1, so the result is 4 - 2 = 2.
float Shapes::RoundedBoxDistance(eng::Vec2 p, eng::Vec2 min, eng::Vec2 size, float r) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    float qx = std::fabs(p.x - (min.x + hx)) - (hx - r);
    float qy = std::fabs(p.y - (min.y + hy)) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float outside = std::sqrt(ox * ox + oy * oy);
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

void Shapes::Disc(eng::Texture& tex, eng::Vec2 c, float r, eng::Color col) {
    Sdf(tex, {c.x - r, c.y - r}, {c.x + r, c.y + r}, col,
        [&](eng::Vec2 p) { return CircleDistance(p, c, r); });
}

void Shapes::Ring(eng::Texture& tex, eng::Vec2 c, float outer, float inner, eng::Color col) {
    Sdf(tex, {c.x - outer, c.y - outer}, {c.x + outer, c.y + outer}, col, [&](eng::Vec2 p) {
        // A radius of 0 gives the plain distance from the centre; the larger term below is then
        // negative only between the two radii.
        float d = CircleDistance(p, c, 0);
        return std::max(d - outer, inner - d);
    });
}

void Shapes::RoundedRect(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, float radius, eng::Color col) {
    Sdf(tex, min, min + size, col, [&](eng::Vec2 p) { return RoundedBoxDistance(p, min, size, radius); });
}

void Shapes::Fill(eng::Texture& tex, eng::Vec2 min, eng::Vec2 size, eng::Color c) {
    FillWith(tex, min, size, [&](float, float) { return c; });
}

// Edges are prepared once because the distance function runs for each pixel of the bounding box.
// The nearest edge gives the size of the distance and the even-odd test its sign.
void Shapes::Polygon(eng::Texture& tex, const std::vector<eng::Vec2>& pts, eng::Color c) {
    if (pts.size() < 3) return;
    struct Edge {
        eng::Vec2 a, d;
        float invLen2;
    };
    std::vector<Edge> edges;
    eng::Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    eng::Vec2 hi{-lo.x, -lo.y};
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        eng::Vec2 d = pts[j] - pts[i];
        float len2 = d.x * d.x + d.y * d.y;
        // Two equal neighbouring points make an edge of no length; an inverse of 0 then measures
        // to the point itself.
        edges.push_back({pts[i], d, len2 > 0 ? 1 / len2 : 0});
        lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
        hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
    }
    Sdf(tex, lo, hi, c, [&](eng::Vec2 p) {
        bool inside = false;
        float best = std::numeric_limits<float>::max();
        for (const Edge& e : edges) {
            eng::Vec2 b = e.a + e.d;
            // Flips for each edge crossed by a ray toward +x. The first condition holds only if
            // the ends differ in y, so the division never meets a horizontal edge.
            if ((e.a.y > p.y) != (b.y > p.y) && p.x < e.d.x * (p.y - e.a.y) / e.d.y + e.a.x) inside = !inside;
            eng::Vec2 ap = p - e.a;
            float t = std::clamp((ap.x * e.d.x + ap.y * e.d.y) * e.invLen2, 0.0f, 1.0f);
            float dx = ap.x - e.d.x * t, dy = ap.y - e.d.y * t;
            best = std::min(best, dx * dx + dy * dy);
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    });
}

void Shapes::Line(eng::Texture& tex, eng::Vec2 a, eng::Vec2 b, float width, eng::Color c, bool round) {
    float h = width * 0.5f;
    if (!round) {
        eng::Vec2 d = b - a;
        float len = std::hypot(d.x, d.y);
        // Without length there is no direction to build the square ends from, so nothing is
        // painted; a round stroke would still leave a dot.
        if (len <= 0) return;
        eng::Vec2 n{-d.y / len * h, d.x / len * h};
        Polygon(tex, {a + n, b + n, b - n, a - n}, c);
        return;
    }
    eng::Vec2 lo{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h};
    eng::Vec2 hi{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
    Sdf(tex, lo, hi, c, [&](eng::Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void Shapes::Arc(eng::Texture& tex, eng::Vec2 centre, float outer, float inner, float fromDeg, float toDeg,
                 eng::Color c) {
    // A sweep from 350 to 10 starts as -340 and wraps to 20, with its middle at 360.
    float span = toDeg - fromDeg;
    while (span < 0) span += 360;
    float mid = (fromDeg + span * 0.5f) * eng::kDeg2Rad;
    float halfSpan = span * 0.5f * eng::kDeg2Rad;
    eng::Vec2 lo{centre.x - outer, centre.y - outer}, hi{centre.x + outer, centre.y + outer};
    float thick = (outer - inner) * 0.5f, r = (outer + inner) * 0.5f;
    Sdf(tex, lo, hi, c, [&](eng::Vec2 p) {
        // dy is flipped because rows grow downward while angles run counter-clockwise.
        float dx = p.x - centre.x, dy = centre.y - p.y;
        float dist = std::sqrt(dx * dx + dy * dy);
        // Taken relative to the middle and wrapped to within half a turn, so one comparison with
        // halfSpan works even for sweeps across 0 degrees.
        float ang = std::atan2(dy, dx) - mid;
        while (ang > eng::kPi) ang -= 2 * eng::kPi;
        while (ang < -eng::kPi) ang += 2 * eng::kPi;
        if (std::fabs(ang) <= halfSpan) return std::fabs(dist - r) - thick;
        // Beyond the ends: square caps, measured to the nearer end's radial segment.
        float endAng = mid + (ang > 0 ? halfSpan : -halfSpan);
        eng::Vec2 e0{centre.x + inner * std::cos(endAng), centre.y - inner * std::sin(endAng)};
        eng::Vec2 e1{centre.x + outer * std::cos(endAng), centre.y - outer * std::sin(endAng)};
        return SegmentDistance(p, e0, e1);
    });
}

// Five points with differing radii give ten vertices 36 degrees apart, tips at the even indices;
// equal radii give five, 72 degrees apart.
std::vector<eng::Vec2> Shapes::Star(eng::Vec2 centre, int points, float outer, float inner, float turnDeg) {
    std::vector<eng::Vec2> v;
    bool star = inner != outer;
    int n = star ? points * 2 : points;
    for (int i = 0; i < n; ++i) {
        float r = star && (i % 2) ? inner : outer;
        v.push_back(OnCircle(centre, r, turnDeg + 360.0f * i / n));
    }
    return v;
}

eng::Vec2 Shapes::OnCircle(eng::Vec2 centre, float radius, float deg) {
    float a = deg * eng::kDeg2Rad;
    return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

void Shapes::Blit(eng::Texture& dst, const eng::Texture& src, int atX, int atY) {
    Blit(dst, src, atX, atY, 0, 0, src.width(), src.height());
}

// Limits the box to the far edges of src and clips it on all sides of dst. srcX and srcY must not
// be negative, and memcpy needs source and target rows that don't overlap.
void Shapes::Blit(eng::Texture& dst, const eng::Texture& src, int atX, int atY, int srcX, int srcY, int w,
                  int h) {
    w = std::min(w, src.width() - srcX);
    h = std::min(h, src.height() - srcY);
    for (int y = 0; y < h; ++y) {
        int dy = atY + y;
        if (dy < 0 || dy >= dst.height()) continue;
        // With atX = -3 the first three source columns are skipped and the copy lands on column 0.
        int x0 = std::max(0, -atX), x1 = std::min(w, dst.width() - atX);
        if (x1 <= x0) continue;
        std::memcpy(dst.pixels() + (static_cast<std::size_t>(dy) * dst.width() + atX + x0) * 4,
                    src.pixels() + (static_cast<std::size_t>(srcY + y) * src.width() + srcX + x0) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    dst.Touch();
}

}  // namespace pictures
