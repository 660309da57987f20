/*
 * Builds canvases, elements and buttons in a scene and returns references, so that a test can
 * adjust anchors, pivot or mode afterwards.
 */
#pragma once
// Small builders for interface test scenes.
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ui_kit {

inline eng::Object& Element(eng::Scene& s, const char* name, eng::Object* parent, eng::Vec2 anchor,
                            eng::Vec2 pos, eng::Vec2 size) {
    eng::Object& o = s.Create(name, parent);
    auto& rt = o.Add<eng::RectTransform>();
    // Equal anchors make size the element's real size; a caller who wants it stretched moves one
    // anchor later.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

// A button with an image, anchored at the centre of its parent.
inline eng::Button& MakeButton(eng::Scene& s, const char* name, eng::Object* parent, eng::Vec2 pos,
                               eng::Vec2 size) {
    eng::Object& o = Element(s, name, parent, {0.5f, 0.5f}, pos, size);
    // The image is what pointer tests find; the button alone has no graphic.
    o.Add<eng::Image>();
    return o.Add<eng::Button>();
}

inline eng::Canvas& MakeCanvas(eng::Scene& s, const char* name, int sortOrder = 0) {
    auto& c = s.Create(name).Add<eng::Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

}  // namespace ui_kit
