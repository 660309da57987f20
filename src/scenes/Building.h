#pragma once
// Small pieces the scene builders share: clips, interface rectangles and their layouts, pictures,
// canvases, labels and buttons described by definitions with named fields.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Math.h"
#include "state/Textos.h"

namespace eng {
class Animator;
class AudioClip;
class Button;
class Image;
class Object;
class RectTransform;
class Scene;
class Text;
}  // namespace eng

namespace scenes::building {

// Anchor points of a parent's rectangle.
inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};
inline constexpr eng::Vec2 kBottom{0.5f, 0};
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kLeft{0, 0.5f};
inline constexpr eng::Vec2 kRight{1, 0.5f};
inline constexpr eng::Vec2 kBottomRight{1, 0};
inline constexpr eng::Vec2 kBottomLeft{0, 0};
inline constexpr eng::Vec2 kTopLeft{0, 1};
inline constexpr eng::Vec2 kTopRight{1, 1};

// Held upright, the height of the start row over the screen's foot (start, the keypad, the
// letters): above the start hint, which stands over the menu's bottom row, and below the editor's
// columns, which end above it under the presets of a 820 x 1180 tablet.
inline constexpr float kFilaComenzar = 395;

// Where an element sits held upright, when not where it sits on a landscape screen.
struct Upright {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pos{};
    eng::Vec2 size{};  // 0: the landscape size
};

// An element anchored at one point of its parent: the offset of its centre from that point and
// its size, in canvas units.
struct Layout {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pos{};
    eng::Vec2 size{100, 100};
    std::optional<Upright> upright;
};

struct LabelDef {
    std::string name = "tex";
    eng::Object* parent = nullptr;
    Layout at;
    bool fill = false;  // covers its parent instead: a caption over a button
    std::string text;
    // The words by key instead: the label then follows the player's language.
    std::optional<textos::Clave> clave;
    int fontSize = 48;
    eng::Color color = eng::Color::White();
};

struct ButtonDef {
    std::string name;
    eng::Object* parent = nullptr;
    Layout at;
    const char* icon = nullptr;  // a named icon, kept to its proportions
    eng::Color tint = eng::Color::White();
    std::function<void()> action;
    const char* caption = nullptr;              // words under the button, which a tap on reaches it
    std::optional<textos::Clave> captionClave;  // the caption by key, in the player's language
    int captionSize = 36;
};

// An element that slides between where it stands closed and open, as an animator parameter is
// false or true.
struct SlideDef {
    std::string param;
    eng::Vec2 open{};
    eng::Vec2 closed{};
    std::optional<float> duration;  // seconds; none: the animator's own
};

// The clip at a resource path, or nullptr in a scene without sound.
std::shared_ptr<eng::AudioClip> Clip(eng::Scene& s, const char* path);
// A rectangle by its layout.
eng::RectTransform& Lay(eng::Object& o, const Layout& at);
// A rectangle anchored at one point of its parent, or stretched between two anchors.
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
eng::Text& MakeLabel(eng::Scene& s, const LabelDef& d);
eng::Object& MakeButton(eng::Scene& s, const ButtonDef& d);
// The element's animator, with its closed and open places.
eng::Animator& Slide(eng::Object& o, const SlideDef& d);
// An object of the 3D scene at a local position.
eng::Object& Place(eng::Scene& s, const std::string& name, eng::Vec3 pos, eng::Object* parent = nullptr);

}  // namespace scenes::building
