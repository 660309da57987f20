#pragma once
// Small pieces the scene builders share: clips, interface rectangles, pictures, canvases, buttons.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Math.h"

namespace eng {
class AudioClip;
class Button;
class Image;
class Object;
class RectTransform;
class Scene;
}  // namespace eng

namespace scenes::building {

// The clip at a resource path, or nullptr in a scene without sound.
std::shared_ptr<eng::AudioClip> Clip(eng::Scene& s, const char* path);
// A rectangle anchored at one point of its parent.
eng::RectTransform& Rect(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
eng::RectTransform& Rect(eng::Object& o, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pos,
                         eng::Vec2 size);
// Where a rectangle goes on a screen taller than wide: anchored at one point, its size kept
// unless given.
void Portrait(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size = {});
// A child covering its parent's rectangle, less `inset` on each axis.
eng::Object& Fill(eng::Scene& s, const std::string& name, eng::Object& parent, float inset = 0);
// A tinted image, with a named icon when given (kept to its proportions unless told otherwise).
eng::Image& Picture(eng::Object& o, eng::Color c, const char* icon = nullptr, bool keepAspect = true);
eng::Object& ScreenCanvas(eng::Scene& s, const std::string& name, int sortOrder);
eng::Button& Press(eng::Object& o, std::function<void()> action);

}  // namespace scenes::building
