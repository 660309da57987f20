#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// The scene's camera: looks along its object's forward (+z) axis.
class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 50.0f;  // vertical, degrees
    // On a screen narrower than this aspect (width / height), the view keeps the width it has at
    // this aspect and widens its vertical angle instead, so a phone held upright still sees what a
    // landscape screen sees from side to side. 0: the vertical angle is always fieldOfView.
    float fitAspect = 0;
    // Held upright (taller than wide), the aspect whose width the view keeps instead; 0: fitAspect.
    float fitAspectUpright = 0;
    // On a landscape screen narrower than narrowAspect, the picture moves left by narrowShift of
    // the screen's width times how much narrower the screen is (1 - aspect / narrowAspect): what
    // stands on the right of the view stays clear of the controls at the screen's right edge.
    float narrowAspect = 0;
    float narrowShift = 0;
    // Held upright, a screen squatter than uprightAnchorAspect (a tablet) shows the picture of
    // that aspect smaller, so that it keeps its place between the controls along the top and the
    // foot, which take uprightBands of the height (in widths of the screen) whatever its size.
    // 0: the width is kept.
    float uprightAnchorAspect = 0;
    float uprightBands = 0;
    float nearClip = 0.05f;
    float farClip = 200.0f;
    Color background{0.08f, 0.1f, 0.16f, 1};

    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    // The vertical angle, in degrees, used on a screen of this aspect.
    float VerticalFieldOfView(float aspect) const;
    // Where the picture's centre moves on a screen of this aspect, in normalised device units.
    Vec2 Shift(float aspect) const;
    // Pixel (0,0 top-left) of a viewport of width x height to a world ray.
    Ray ScreenPointToRay(Vec2 pixel, float width, float height) const;
    // World point to pixel (0,0 top-left); z is the distance along the view.
    Vec3 WorldToScreenPoint(Vec3 world, float width, float height) const;
};

}  // namespace eng
