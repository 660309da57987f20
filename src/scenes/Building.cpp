/*
 * Implements the helpers the scene builders use to create objects and attach components to them.
 * Most of the interface ones end in Rect, which sets the landscape rectangle, while Portrait adds
 * a second placement for upright screens. MakeLabel and MakeButton combine these steps from a
 * definition with named fields.
 */
#include "scenes/Building.h"

#include "art/IconArt.h"
#include "extras/Rotulo.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace scenes::building {

std::shared_ptr<eng::AudioClip> Clip(eng::Scene& s, const char* path) {
    eng::Audio* audio = s.engine().Service<eng::Audio>();
    return audio ? audio->Load(path) : nullptr;
}

// The landscape rectangle comes first, because Portrait may borrow its size.
eng::RectTransform& Lay(eng::Object& o, const Layout& at) {
    eng::RectTransform& r = Rect(o, at.anchor, at.pos, at.size);
    if (at.upright) Portrait(o, at.upright->anchor, at.upright->pos, at.upright->size);
    return r;
}

eng::RectTransform& Rect(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    return Rect(o, anchor, anchor, pos, size);
}

// With both anchors equal, size is the element's own size. With anchors apart, it is added to the
// span between them, so 0 fills the span and a negative value shrinks it.
eng::RectTransform& Rect(eng::Object& o, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pos,
                         eng::Vec2 size) {
    auto& r = o.Add<eng::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

void Portrait(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    auto* r = o.Get<eng::RectTransform>();
    if (!r) r = &o.Add<eng::RectTransform>();
    // Only the width decides: a size with x at 0 keeps the whole landscape size, whatever its y.
    // Size and pivot are copied now, so later changes to the landscape rectangle do not reach this
    // placement.
    eng::Placement p{anchor, anchor, pos, size.x > 0 ? size : r->sizeDelta, r->pivot};
    r->portrait = p;
}

eng::Object& Fill(eng::Scene& s, const std::string& name, eng::Object& parent, float inset) {
    eng::Object& o = s.Create(name, &parent);
    // The inset is the total for both sides: 10 in a parent 100 wide leaves 90.
    Rect(o, {0, 0}, {1, 1}, {0, 0}, {-inset, -inset});
    return o;
}

eng::Image& Picture(eng::Object& o, eng::Color c, const char* icon, bool keepAspect) {
    auto& img = o.Add<eng::Image>();
    img.color = c;
    // Without an icon the image keeps its default sprite, and keepAspect has no effect.
    if (icon) {
        img.sprite = pictures::IconArt::Get(icon);
        img.preserveAspect = keepAspect;
    }
    return img;
}

eng::Object& ScreenCanvas(eng::Scene& s, const std::string& name, int sortOrder) {
    eng::Object& o = s.Create(name);
    o.Add<eng::Canvas>().sortOrder = sortOrder;
    return o;
}

eng::Button& Press(eng::Object& o, std::function<void()> action) {
    auto& b = o.Add<eng::Button>();
    b.onClick = std::move(action);
    return b;
}

eng::Text& MakeLabel(eng::Scene& s, const LabelDef& d) {
    eng::Object& o = s.Create(d.name, d.parent);
    if (d.fill)
        Rect(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    else
        Lay(o, d.at);
    auto& t = o.Add<eng::Text>();
    t.text = d.text;
    t.fontSize = d.fontSize;
    t.bold = true;
    t.color = d.color;
    // A key wins over d.text. The Rotulo component keeps the key, so the words can be looked up
    // again.
    if (d.clave) {
        t.text = textos::Texto(*d.clave, 0);
        o.Add<Rotulo>().clave = *d.clave;
    }
    return t;
}

eng::Object& MakeButton(eng::Scene& s, const ButtonDef& d) {
    eng::Object& o = s.Create(d.name, d.parent);
    Lay(o, d.at);
    Picture(o, d.tint, d.icon);
    Press(o, d.action);
    // The caption is centred 30 below the button's bottom edge, so its box runs from 5 to 55 below
    // it. A null caption becomes an empty string, as std::string must not be built from a null
    // pointer.
    if (d.caption || d.captionClave)
        MakeLabel(s, {.name = "pie",
                      .parent = &o,
                      .at = {.anchor = kBottom, .pos = {0, -30}, .size = {d.at.size.x + 80, 50}},
                      .text = d.caption ? d.caption : "",
                      .clave = d.captionClave,
                      .fontSize = d.captionSize});
    return o;
}

eng::Animator& Slide(eng::Object& o, const SlideDef& d) {
    auto& ani = o.Add<eng::Animator>();
    for (bool abierto : {false, true}) {
        eng::Pose p;
        p.anchoredPosition = abierto ? d.open : d.closed;
        // Without a duration, the pose keeps its default one.
        if (d.duration) p.duration = *d.duration;
        ani.SetPose(d.param, abierto, p);
    }
    return ani;
}

eng::Object& Place(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Object* parent) {
    eng::Object& o = s.Create(name, parent);
    o.transform().SetLocalPosition(pos);
    return o;
}

}  // namespace scenes::building
