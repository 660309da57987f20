/*
 * Computes an element's rectangle from its anchors by working down from the nearest canvas:
 * WorldRect asks the parents for theirs first, then RectIn picks the placement and Place does the
 * sums. Nothing is cached, so a changed field shows at the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace eng {

Rect RectTransform::RectIn(const Rect& parent, bool tall) const {
    if (tall && portrait) {
        const Placement& p = *portrait;
        return Place(parent, p.anchorMin, p.anchorMax, p.anchoredPosition, p.sizeDelta, p.pivot);
    }
    return Place(parent, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot);
}

// With a parent from 0 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is 180 and
// the pivot lies at 100, giving 10 to 190.
Rect RectTransform::Place(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition,
                          Vec2 sizeDelta, Vec2 pivot) {
    Vec2 ps = parent.size();
    Vec2 a0{parent.min.x + ps.x * anchorMin.x, parent.min.y + ps.y * anchorMin.y};
    Vec2 a1{parent.min.x + ps.x * anchorMax.x, parent.min.y + ps.y * anchorMax.y};
    Vec2 size = (a1 - a0) + sizeDelta;
    // The pivot sits at the anchors' point picked by the pivot, moved by anchoredPosition.
    Vec2 at{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
            a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
    Vec2 min{at.x - size.x * pivot.x, at.y - size.y * pivot.y};
    return {min, min + size};
}

Rect RectTransform::WorldRect() const {
    const Object& o = object();
    if (Canvas* c = o.Get<Canvas>()) return c->rect();
    for (Object* p = o.parent(); p; p = p->parent()) {
        // The canvas is tested before the rect transform, so an object with both ends the climb.
        if (Canvas* c = p->Get<Canvas>()) {
            Rect r = c->rect();
            return RectIn(r, r.size().y > r.size().x);
        }
        if (RectTransform* rt = p->Get<RectTransform>()) {
            const Canvas* c = rt->canvas();
            // Without a canvas the empty rectangle counts as not tall.
            const Rect cr = c ? c->rect() : Rect{};
            return RectIn(rt->WorldRect(), cr.size().y > cr.size().x);
        }
    }
    return RectIn(Rect{});
}

Rect RectTransform::HitRect() const {
    Rect r = WorldRect();
    return {r.min - hitMargin, r.max + hitMargin};
}

Canvas* RectTransform::canvas() const {
    for (Object* p = &object(); p; p = p->parent())
        if (Canvas* c = p->Get<Canvas>()) return c;
    return nullptr;
}

}  // namespace eng
