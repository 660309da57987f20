#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// Something an interface element draws in its rectangle; its enabled flag shows and hides it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // takes taps for the control on its object or a parent

    // The colour to draw: `color` times the tint of a button that targets this graphic (pressed
    // or unusable).
    Color DrawColor() const;
};

class Image : public Behaviour<Image, Graphic> {
public:
    enum class Fill { None, Horizontal, Vertical, Radial360 };
    std::shared_ptr<Sprite> sprite;  // none: a plain coloured rectangle
    Fill fillMethod = Fill::None;
    bool preserveAspect = false;

    // The shown part, 0 to 1; values outside are limited to that range, as volume bars read
    // back rely on.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

private:
    float fillAmount_ = 1.0f;
};

class Text : public Behaviour<Text, Graphic> {
public:
    std::string text;  // UTF-8; '\n' breaks lines, long lines wrap in the rectangle
    int fontSize = 40;
    float scale = 1;  // drawn at fontSize × scale, as if its parent were scaled
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
};

// Text standing in the 3D scene (the count display): characterSize world units per font pixel.
class Text3D : public Behaviour<Text3D> {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 64;
    float characterSize = 0.01f;
    bool bold = true;
    // Printed on both faces, as on a sign that turns: it reads right from behind too.
    bool bothFaces = false;
    TextAlign align = TextAlign::Center;
};

}  // namespace eng
