#pragma once
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Canvas;

struct Rect {
    Vec2 min, max;  // canvas units, y up, origin at the canvas's bottom-left
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where an interface element sits inside its parent's rectangle: anchors in parent fractions,
// an anchored position of the pivot relative to the anchors, and a size beyond the anchors.
// With both anchors at one point, sizeDelta is the size and anchoredPosition the pivot's offset
// from that point; with stretched anchors, sizeDelta is what the element adds to the span.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Where the element goes when its canvas is taller than wide, if not where the fields above
    // put it. An animator moves only the fields above, so an animated element keeps one placement
    // and sits in a parent that has the two.
    std::optional<Placement> portrait;
    // Touch area beyond the drawn rectangle on each side, so that a small drawing still takes a
    // finger's press.
    Vec2 hitMargin{0, 0};

    // This element's rectangle in canvas units (the parents' rect transforms up to the canvas;
    // objects without one in between are passed through). The canvas's own object has the
    // canvas's rectangle.
    Rect WorldRect() const;
    // WorldRect grown by hitMargin: where a press reaches this element.
    Rect HitRect() const;
    // Rectangle inside a parent rectangle, on a canvas taller than wide or not.
    Rect RectIn(const Rect& parent, bool tall = false) const;
    // The canvas this element is laid out in (on this object or the nearest parent), or nullptr.
    Canvas* canvas() const;

private:
    static Rect Place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition,
                      Vec2 sizeDelta, Vec2 pivot);
};

}  // namespace eng
