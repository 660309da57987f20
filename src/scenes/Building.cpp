#include "scenes/Building.h"

#include "art/IconArt.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace scenes::building {

std::shared_ptr<eng::AudioClip> Clip(eng::Scene& s, const char* path) {
    eng::Audio* audio = s.engine().Service<eng::Audio>();
    return audio ? audio->Load(path) : nullptr;
}

eng::RectTransform& Rect(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    return Rect(o, anchor, anchor, pos, size);
}

eng::RectTransform& Rect(eng::Object& o, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pos,
                         eng::Vec2 size) {
    auto& r = o.Add<eng::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

eng::Object& Fill(eng::Scene& s, const std::string& name, eng::Object& parent, float inset) {
    eng::Object& o = s.Create(name, &parent);
    Rect(o, {0, 0}, {1, 1}, {0, 0}, {-inset, -inset});
    return o;
}

eng::Image& Picture(eng::Object& o, eng::Color c, const char* icon, bool keepAspect) {
    auto& img = o.Add<eng::Image>();
    img.color = c;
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

}  // namespace scenes::building
