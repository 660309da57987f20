#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

namespace eng {

class Scene;
class Object;
class Canvas;
class Button;
class Slider;
class Tappable;
class Animator;
class Camera;
class Text;
class Collider;

// Pointer input for the scene: a tap goes to the topmost usable control under it, else to the
// 3D object under it. Also steps the animators.
//
// What catches a tap: a shown object of a visible canvas with a rectangle that contains the
// point and an enabled graphic that is a raycast target (or, with no graphic at all, a live
// button or slider). Screen canvases come first, the higher sortOrder (then the later created)
// on top, and within a canvas later objects in hierarchy order on top. Below them, the nearest
// of a world canvas and a 3D collider along the camera's ray. The catcher's nearest live button
// or slider (on it or a parent) takes the tap; when there is none, or it is unusable, the tap
// stops there: a panel or an unusable button shields what lies below it. A tap that touches
// nothing tappable goes to a tappable 3D object within a finger's reach of it on screen.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);

    // The window (or headless frame) in pixels. A new scene starts at 1920 x 1080.
    void SetScreenSize(float w, float h);
    Vec2 screenSize() const { return screen_; }

    // Pixels, (0,0) at the top-left, as SDL reports them.
    void PointerDown(Vec2 pixel);
    void PointerMove(Vec2 pixel);
    void PointerUp(Vec2 pixel);
    // The button a pointer holds down now, or nullptr.
    Button* pressed() const { return pressed_; }
    // Ends the press without a click, as a finger lifted away from the button.
    void CancelPress();

    // The screen is kept on while `inPlay` holds (a game the player may only be watching).
    void KeepScreenOnWhile(std::function<bool()> inPlay) { keepOn_ = std::move(inPlay); }
    bool ScreenKeptOn() const { return keepOn_ && keepOn_(); }

    // The usable control (button or slider) that a tap at a pixel would act on, or nullptr.
    Object* HitTest(Vec2 pixel) const;
    // The interface object that catches a tap at a pixel (a control, usable or not, or a panel
    // that shields what lies below), or nullptr when the tap reaches the 3D scene.
    Object* UiObjectAt(Vec2 pixel) const;
    // Centre pixel of an interface object, for pressing it by path; false if it is not on screen
    // (hidden, on no visible canvas, behind the camera or outside the window).
    bool ScreenPoint(const Object& o, Vec2* pixel) const;
    // A 3D object's pixel through the camera; false if behind it or outside the window.
    bool ScreenPointOf3D(const Object& o, Vec2* pixel) const;

    // Visible canvases, bottom first (the order to draw them in).
    std::vector<Canvas*> ScreenCanvases() const;
    std::vector<Canvas*> WorldCanvases() const;
    // The shown objects of a canvas in draw order (its own object first, later ones on top),
    // leaving out canvases nested in it.
    static void Elements(const Canvas& canvas, std::vector<Object*>* out);
    // The camera for taps and world canvases: the first live one.
    Camera* camera() const;

    void Enlist(Animator& a);
    // Each frame, a text whose wrapped lines stand taller than its box is drawn smaller (its
    // scale set from 1 down to minScale of its font size) until they fit.
    void FitToBox(Text& t, float minScale = 0.4f);

    void LateFrame(float dt) override;
    void OnObjectRemoved(Object& o) override;
    void OnComponentRemoved(Component& c) override;
    int order() const override { return 100; }

private:
    struct Pick {
        Object* ui = nullptr;          // the interface object that caught it
        Tappable* tappable = nullptr;  // else the 3D object's tap handler
    };
    Pick PickAt(Vec2 pixel) const;
    bool CanvasPoint(const Canvas& c, Vec2 pixel, Vec2* point, float* distance) const;
    static Object* TopIn(const Canvas& c, Vec2 point);
    static Tappable* TappableOf(const Collider& c);
    Tappable* TappableNear(Vec2 pixel, float touched) const;
    // How far from a tap, in pixels at a 720 pixel short side, a 3D object still takes it.
    static constexpr float kFingerReach = 22.0f;
    static Component* ControlOf(Object* caught);

    Scene* scene_;
    Vec2 screen_{1920, 1080};
    Button* pressed_ = nullptr;
    Slider* dragged_ = nullptr;
    std::vector<Animator*> animators_;
    std::function<bool()> keepOn_;
    struct Fitted {
        Text* text;
        float minScale;
        std::string shown;  // what was fitted, in a box of that size at that scale of the canvas
        Vec2 box;
        float ppu = 0;
    };
    void Fit(Fitted& f) const;
    std::vector<Fitted> fitted_;
};

}  // namespace eng
