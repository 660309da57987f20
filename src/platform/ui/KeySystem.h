#pragma once
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/Weak.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Scene;
class Object;
class Component;
class Button;
class UiSystem;

// A key as the window reports it; letters are their lower-case character (KeyOf('a')).
enum class Key : int { None = 0, Tab = 9, Enter = 13, Escape = 27, Space = 32, Left = 256, Right, Up, Down };
constexpr Key KeyOf(char letter) {
    return static_cast<Key>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
}

// The keyboard's way into the interface, for players without a mouse or a finger on the screen.
// Tab and Shift+Tab move a focus ring between the usable controls of the screen in view (those
// a tap at their centre reaches), in reading order; Enter or space presses the focused control,
// arrows move a focused slider. A key bound to controls presses the first of them that a tap
// could reach now. Either press takes a tap's own path: the pointer goes down at the control's
// centre as the key goes down and up as it comes up, so a key does what a finger does. Esc
// with no bound control to press takes the ring away.
class KeySystem : public SceneSystem {
public:
    explicit KeySystem(Scene& scene);

    // Binds `key` to press the control at `path` (from the scene's root; one made later counts
    // from then), after the controls bound to it before. With `whileShown`, only while a tap at
    // the centre of the object at that path reaches it (the open panel of a button that toggles).
    struct Binding {
        Key key;
        std::string path;
        std::string whileShown;
    };
    void Bind(Key key, std::string path, std::string whileShown = {});
    const std::vector<Binding>& bindings() const { return bindings_; }

    // A key went down (`repeat` for the system's repeats of a held key) or came up. True when
    // the key did something.
    bool KeyDown(Key key, bool shift = false, bool repeat = false);
    void KeyUp(Key key);
    // A key press in progress ends without a click (the window lost the keyboard).
    void CancelPress();
    // The pointer is in use: the ring goes until the keyboard is used again.
    void Blur();

    // The control with the focus, or nullptr; the ring shows while it can be reached.
    Object* focused() const { return focus_.get(); }
    bool ringShown() const;
    // The usable controls of the screen in view, in the order Tab visits them.
    std::vector<Object*> Stops() const;
    // An object's rectangle on screen in pixels ((0,0) top-left, y down); false if not on screen.
    bool PixelRect(const Object& o, Rect* pixels) const;

    void LateFrame(float dt) override;
    void OnObjectRemoved(Object& o) override;
    void OnComponentRemoved(Component& c) override;
    // After the interface's animators, so the ring follows a control that slides.
    int order() const override { return 110; }

private:
    bool Reachable(const Object& o, Vec2* pixel) const;
    bool Shown(const Object& o) const;
    bool Press(Object& control, Key key);
    void MoveFocus(bool back);
    void Nudge(Key key);
    void PlaceRing();
    void MakeRing();

    Scene* scene_;
    UiSystem* ui_;
    std::vector<Binding> bindings_;
    Weak<Object> focus_;
    // The press a key holds, released when that key comes up.
    Key held_ = Key::None;
    Button* heldButton_ = nullptr;
    Vec2 heldAt_{};
    Object* ring_ = nullptr;  // a canvas of its own, above every other
};

}  // namespace eng
