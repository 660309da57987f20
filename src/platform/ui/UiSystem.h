#pragma once
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Scene;
class Object;
class Canvas;
class Button;
class Slider;

// Pointer input for the scene: a tap goes to the topmost usable control under it, else to the
// 3D object under it. Also steps the animators.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);

    // The window (or headless frame) in pixels.
    void SetScreenSize(float w, float h);
    Vec2 screenSize() const { return screen_; }

    // Pixels, (0,0) at the top-left, as SDL reports them.
    void PointerDown(Vec2 pixel);
    void PointerMove(Vec2 pixel);
    void PointerUp(Vec2 pixel);

    // The control under a pixel, or nullptr.
    Object* HitTest(Vec2 pixel) const;
    // Centre pixel of an interface object, for pressing it by path; false if it is not on screen.
    bool ScreenPoint(const Object& o, Vec2* pixel) const;
    // A 3D object's pixel through the camera; false if behind it.
    bool ScreenPointOf3D(const Object& o, Vec2* pixel) const;

    void LateFrame(float dt) override;
    void OnObjectRemoved(Object& o) override;
    int order() const override { return 100; }

private:
    Scene* scene_;
    Vec2 screen_{1920, 1080};
    Object* pressed_ = nullptr;
};

}  // namespace eng
