/*
 * Rasterises shapes, text and pixel copies into a CPU texture. A shape passes its bounding box and
 * a signed distance function to PaintShape, which turns distance into coverage and blends the
 * colour in. Text instead takes glyph bitmaps from a GlyphAtlas and blends them one pixel at a
 * time. PaintShape marks the texture for upload itself, while the text functions and CopyPixels
 * must call Touch after writing. The ink functions share one static glyph buffer, which each
 * placement overwrites.
 */
#include "platform/render/Painter.h"

#include <cstring>
#include <limits>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"

namespace eng {

namespace {

// Projects p onto the segment and clamps to its ends. With a = (0,0), b = (10,0) and p = (13,4), t
// is 1.3, clamped to 1, so the distance is 5. A zero-length segment gives the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 q = a + ab * t;
    float dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Lays a glyph's coverage over tex with its top-left at (atX, atY).
void PaintGlyph(Texture& tex, const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g, int atX, int atY,
                Color color) {
    GlyphAtlas::Coverage cov = atlas.CoverageOf(g);
    for (int y = 0; y < g.h; ++y) {
        int ty = atY + y;
        // BlendPixel does no bounds check, so rows are cut here and columns below.
        if (ty < 0 || ty >= tex.height()) continue;
        const std::uint8_t* row = cov.data + static_cast<std::size_t>(y) * cov.rowStride;
        for (int x = 0; x < g.w; ++x) {
            int tx = atX + x;
            std::uint8_t c = row[x * cov.step];
            if (c && tx >= 0 && tx < tex.width()) BlendPixel(tex, tx, ty, color, c / 255.0f);
        }
    }
}

struct InkGlyph {
    const GlyphAtlas::Glyph* glyph;
    int x, y;  // bitmap top-left
};

// Places the glyphs with each line's ink centred on x = 0 and the block's ink centred on y = 0.
// Returns the atlas, nullptr without the font.
GlyphAtlas* PlaceInk(std::string_view text, int size, bool bold, std::vector<InkGlyph>& out, Vec2* inkSize) {
    GlyphAtlas* atlas = GlyphAtlas::For(bold, size, GlyphAtlas::Packing::AsUsed);
    if (!atlas) return nullptr;
    const int lineHeight = static_cast<int>(std::lround(atlas->lineHeight()));
    out.clear();
    // The extremes start inverted: if bottom is still below top after the last line, no glyph had
    // any ink.
    int top = 1 << 30, bottom = -(1 << 30), wide = 0;
    std::size_t lineStart = 0;
    int baseline = 0;
    float pen = 0;
    const GlyphAtlas::Glyph* prev = nullptr;
    // Centres the glyphs added since lineStart and widens the block's extents. Ink from x = 1 to
    // 12 shifts by 13 / 2 = 6 and then spans -5 to 6. Glyphs without width do not count as ink but
    // move with their line.
    auto endLine = [&] {
        int x0 = 1 << 30, x1 = -(1 << 30);
        for (std::size_t k = lineStart; k < out.size(); ++k) {
            const InkGlyph& p = out[k];
            if (p.glyph->w <= 0) continue;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x + p.glyph->w);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y + p.glyph->h);
        }
        if (x1 > x0) {
            int shift = (x0 + x1) / 2;
            for (std::size_t k = lineStart; k < out.size(); ++k) out[k].x -= shift;
            wide = std::max(wide, x1 - x0);
        }
        lineStart = out.size();
    };
    for (std::size_t i = 0; i < text.size();) {
        // NextCodepoint has to advance i, as the loop has no step of its own.
        std::uint32_t cp = TextLayout::NextCodepoint(text, i);
        if (cp == '\n') {
            endLine();
            baseline += lineHeight;
            pen = 0;
            // Kerning must not pair the last glyph of one line with the first of the next.
            prev = nullptr;
            continue;
        }
        // Glyph references stay valid as more glyphs come.
        const GlyphAtlas::Glyph& g = atlas->Get(cp);
        if (prev) pen += atlas->Kerning(*prev, g);
        // The pen stays fractional and only the placed position is rounded, so errors do not add
        // up: pens of 0, 7.4 and 14.8 land at 0, 7 and 15.
        out.push_back({&g, static_cast<int>(std::lround(pen)) + g.xoff, baseline + g.yoff});
        pen += g.advance;
        prev = &g;
    }
    // The last line has no '\n' to close it; without this call it would be neither centred nor
    // measured.
    endLine();
    // Text without ink still returns the atlas, so callers can tell it from a missing font.
    if (bottom < top) {
        *inkSize = {0, 0};
        return atlas;
    }
    // Ink from y = -20 to 3 gives -17 / 2 = -8 and ends up spanning -12 to 11.
    int shift = (top + bottom) / 2;
    for (InkGlyph& p : out) p.y -= shift;
    *inkSize = {static_cast<float>(wide), static_cast<float>(bottom - top)};
    return atlas;
}

// Painting happens on one thread at start-up: the buffers are reused.
std::vector<InkGlyph>& InkBuffer() {
    // The contents last only until the next PlaceInk on this buffer, so nothing may measure text
    // while looping over placed glyphs.
    static std::vector<InkGlyph> placed;
    return placed;
}

}  // namespace

bool PaintText(Texture& tex, std::string_view utf8, float pixelSize, Color color, Vec2 centre, bool bold) {
    GlyphAtlas* atlas =
        GlyphAtlas::For(bold, static_cast<int>(std::lround(pixelSize)), GlyphAtlas::Packing::AsUsed);
    if (!atlas) return false;
    static TextLayout layout;
    layout.Layout(*atlas, utf8, 0, TextAlign::Center);
    // Whole pixels: the glyph bitmaps are copied, not resampled.
    int ox = static_cast<int>(std::lround(centre.x - layout.size().x * 0.5f));
    int oy = static_cast<int>(std::lround(centre.y - layout.size().y * 0.5f));
    for (const TextLayout::Quad& q : layout.quads())
        PaintGlyph(tex, *atlas, *q.glyph, ox + static_cast<int>(q.x0), oy + static_cast<int>(q.y0), color);
    tex.Touch();
    return true;
}

bool PaintTextInk(Texture& tex, std::string_view utf8, int pixelSize, Color color, Vec2 centre, bool bold) {
    std::vector<InkGlyph>& placed = InkBuffer();
    Vec2 size;
    GlyphAtlas* atlas = PlaceInk(utf8, pixelSize, bold, placed, &size);
    if (!atlas) return false;
    // The glyphs are already placed around the origin, so adding the rounded centre is all that
    // remains.
    int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
    for (const InkGlyph& p : placed) PaintGlyph(tex, *atlas, *p.glyph, cx + p.x, cy + p.y, color);
    tex.Touch();
    return true;
}

// Without the font *inkSize is left unwritten, so check the result before reading it.
bool MeasureTextInk(std::string_view utf8, int pixelSize, bool bold, Vec2* inkSize) {
    return PlaceInk(utf8, pixelSize, bold, InkBuffer(), inkSize) != nullptr;
}

// Measures at a probe size, scales that linearly to the box and rounds down to an even size. Ink
// of 40 x 20 at 32 in a 60 x 40 box gives a scale of 1.5 and a first guess of 48. maxSize must be
// at least 6, as std::clamp needs ordered bounds.
int FitTextInk(std::string_view utf8, Vec2 box, int maxSize, bool bold) {
    const int kProbe = 32;
    Vec2 ink;
    // With no font or no ink there is nothing to fit, and maxSize comes back as given, even if
    // odd.
    if (!MeasureTextInk(utf8, kProbe, bold, &ink) || ink.x <= 0 || ink.y <= 0) return maxSize;
    float scale = std::min(box.x / ink.x, box.y / ink.y);
    int size = std::clamp(static_cast<int>(kProbe * scale) / 2 * 2, 6, maxSize / 2 * 2);
    // Ink does not scale exactly with the size: step down until it fits.
    while (size > 6 && MeasureTextInk(utf8, size, bold, &ink) && (ink.x > box.x || ink.y > box.y)) size -= 2;
    return size;
}

// Measures to the box shrunk by r on every side, then subtracts r, which rounds the corners. For a
// 20 x 10 box at the origin with r = 2, the point (22,5) has qx = 4 and qy = -3, giving 4 - 2 = 2;
// the centre gives -3 - 2 = -5.
float RoundedBoxDistance(Vec2 p, Vec2 min, Vec2 size, float r) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // A radius above half the shorter side is cut to it, which turns that side into a half circle.
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    float qx = std::fabs(p.x - (min.x + hx)) - (hx - r);
    float qy = std::fabs(p.y - (min.y + hy)) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float outside = std::sqrt(ox * ox + oy * oy);
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

void PaintCircle(Texture& tex, Vec2 c, float radius, Color color) {
    PaintShape(tex, {c.x - radius, c.y - radius}, {c.x + radius, c.y + radius}, color,
               [&](Vec2 p) { return CircleDistance(p, c, radius); });
}

void PaintRing(Texture& tex, Vec2 c, float outerRadius, float innerRadius, Color color) {
    PaintShape(tex, {c.x - outerRadius, c.y - outerRadius}, {c.x + outerRadius, c.y + outerRadius}, color,
               [&](Vec2 p) {
                   // Radius 0 yields the plain distance from the centre. The larger of the two
                   // terms is negative only between the radii: for 10 and 6, d = 8 gives -2 and d
                   // = 5 gives 1.
                   float d = CircleDistance(p, c, 0);
                   return std::max(d - outerRadius, innerRadius - d);
               });
}

// Edges on whole pixels stay crisp, since the centres beside them lie at -0.5 and 0.5, which mean
// full and no coverage. Fractional edges are blended softly.
void PaintRect(Texture& tex, Vec2 min, Vec2 size, Color color) {
    PaintRoundedRect(tex, min, size, 0, color);
}

void PaintRoundedRect(Texture& tex, Vec2 min, Vec2 size, float radius, Color color) {
    PaintShape(tex, min, min + size, color, [&](Vec2 p) { return RoundedBoxDistance(p, min, size, radius); });
}

void PaintPolygon(Texture& tex, const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    // One side: d runs from corner a to the previous corner. invLen2 saves a division per pixel
    // and is 0 for repeated points, which makes the side count as the single point a.
    struct Edge {
        Vec2 a, d;
        float invLen2;
    };
    std::vector<Edge> edges;
    edges.reserve(pts.size());
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    // j trails i and starts at the last point, so the outline closes by itself.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 d = pts[j] - pts[i];
        float len2 = d.x * d.x + d.y * d.y;
        edges.push_back({pts[i], d, len2 > 0 ? 1 / len2 : 0});
        lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
        hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
    }
    PaintShape(tex, lo, hi, color, [&](Vec2 p) {
        bool inside = false;
        float best = std::numeric_limits<float>::max();
        for (const Edge& e : edges) {
            Vec2 b = e.a + e.d;
            // Flips for each side that a ray towards +x crosses. The one-sided comparison counts a
            // shared corner once and skips horizontal sides, so e.d.y is not zero in the division.
            if ((e.a.y > p.y) != (b.y > p.y) && p.x < e.d.x * (p.y - e.a.y) / e.d.y + e.a.x) inside = !inside;
            Vec2 ap = p - e.a;
            float t = std::clamp((ap.x * e.d.x + ap.y * e.d.y) * e.invLen2, 0.0f, 1.0f);
            float dx = ap.x - e.d.x * t, dy = ap.y - e.d.y * t;
            best = std::min(best, dx * dx + dy * dy);
        }
        // Squared distances are compared in the loop, leaving one square root per pixel.
        float d = std::sqrt(best);
        return inside ? -d : d;
    });
}

void PaintLine(Texture& tex, Vec2 a, Vec2 b, float width, Color color, bool roundEnds) {
    float h = width * 0.5f;
    if (!roundEnds) {
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A zero-length line has no direction to square off, so nothing is painted; with round
        // ends it becomes a disc of diameter width.
        if (len <= 0) return;
        // Perpendicular of half the width: from (0,0) to (10,0) with width 4, n is (0,2) and the
        // corners lie at y = 2 and y = -2.
        Vec2 n{-d.y / len * h, d.x / len * h};
        PaintPolygon(tex, {a + n, b + n, b - n, a - n}, color);
        return;
    }
    Vec2 lo{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h};
    Vec2 hi{std::max(a.x, b.x) + h, std::max(a.y, b.y) + h};
    PaintShape(tex, lo, hi, color, [&](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void PaintArc(Texture& tex, Vec2 centre, float outer, float inner, float fromDeg, float toDeg, Color color) {
    // An end below the start wraps round: 300 to 60 gives -240, then 120, centred on 360.
    float span = toDeg - fromDeg;
    while (span < 0) span += 360;
    float mid = (fromDeg + span * 0.5f) * kDeg2Rad;
    float halfSpan = span * 0.5f * kDeg2Rad;
    Vec2 lo{centre.x - outer, centre.y - outer}, hi{centre.x + outer, centre.y + outer};
    float thick = (outer - inner) * 0.5f, r = (outer + inner) * 0.5f;
    PaintShape(tex, lo, hi, color, [&](Vec2 p) {
        // Rows grow downwards but angles run counter-clockwise as seen, so y is flipped here and
        // again for the end points below.
        float dx = p.x - centre.x, dy = centre.y - p.y;
        float dist = std::sqrt(dx * dx + dy * dy);
        // Taking the angle from the arc's middle and wrapping it to half a turn either way lets
        // one comparison serve arcs that cross the atan2 seam.
        float ang = std::atan2(dy, dx) - mid;
        while (ang > kPi) ang -= 2 * kPi;
        while (ang < -kPi) ang += 2 * kPi;
        // Distance from the band's middle radius less half its thickness: for radii 10 and 6, a
        // pixel at 9 gives 1 - 2 = -1.
        if (std::fabs(ang) <= halfSpan) return std::fabs(dist - r) - thick;
        // Beyond the ends: square caps, measured to the nearer end's radial segment.
        float endAng = mid + (ang > 0 ? halfSpan : -halfSpan);
        Vec2 e0{centre.x + inner * std::cos(endAng), centre.y - inner * std::sin(endAng)};
        Vec2 e1{centre.x + outer * std::cos(endAng), centre.y - outer * std::sin(endAng)};
        return SegmentDistance(p, e0, e1);
    });
}

void FillRect(Texture& tex, Vec2 min, Vec2 size, Color color) {
    FillRectWith(tex, min, size, [color](float, float) { return color; });
}

void CopyPixels(Texture& dst, const Texture& src, int atX, int atY) {
    CopyPixels(dst, src, atX, atY, 0, 0, src.width(), src.height());
}

void CopyPixels(Texture& dst, const Texture& src, int atX, int atY, int srcX, int srcY, int w, int h) {
    // Trims the box to the source's right and bottom edges; srcX and srcY must not be negative.
    w = std::min(w, src.width() - srcX);
    h = std::min(h, src.height() - srcY);
    // Columns of the box that land inside dst. With atX = -3, w = 10 and a dst 5 wide, columns 3
    // to 7 go to 0 to 4.
    int x0 = std::max(0, -atX), x1 = std::min(w, dst.width() - atX);
    if (x1 > x0)
        for (int y = 0; y < h; ++y) {
            int dy = atY + y;
            if (dy < 0 || dy >= dst.height()) continue;
            // A negative atX is made good by x0, which is at least -atX. memcpy needs separate
            // memory, so the source and target rows must not overlap.
            std::memcpy(dst.pixels() + (static_cast<std::size_t>(dy) * dst.width() + atX + x0) * 4,
                        src.pixels() + (static_cast<std::size_t>(srcY + y) * src.width() + srcX + x0) * 4,
                        static_cast<std::size_t>(x1 - x0) * 4);
        }
    dst.Touch();
}

// A star alternates tips at even indices with valleys at odd ones: 5 points give 10 corners 36
// degrees apart, while a polygon has 5 corners 72 degrees apart.
std::vector<Vec2> StarPoints(Vec2 centre, int points, float outer, float inner, float turnDeg) {
    std::vector<Vec2> v;
    bool star = inner != outer;
    int n = star ? points * 2 : points;
    for (int i = 0; i < n; ++i) {
        float r = star && (i % 2) ? inner : outer;
        v.push_back(PointOnCircle(centre, r, turnDeg + 360.0f * i / n));
    }
    return v;
}

Vec2 PointOnCircle(Vec2 centre, float radius, float deg) {
    float a = deg * kDeg2Rad;
    // y is subtracted because rows grow downwards, so 90 degrees is the top of the circle.
    return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

}  // namespace eng
