#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

using namespace eng;

// Held upright, a camera with a fit aspect sees as far to each side as on the landscape screen
// it was laid out for; wider screens keep its vertical angle. Taps go through the same angles.
TEST(CameraFit, UprightScreensKeepTheWidthOfTheFitAspect) {
    testing_support::TestEngine te;
    Camera* cam = nullptr;
    te.Load([&](Scene& s) { cam = &s.Create("camera").Add<Camera>(); });
    cam->fieldOfView = 40;
    cam->fitAspect = 16.0f / 9.0f;
    // A point on the right edge of the landscape view.
    const Vec3 edge = cam->ScreenPointToRay({1920, 540}, 1920, 1080).direction * 10.0f;
    const struct {
        float w, h, x;
    } cases[] = {{1920, 1080, 1920}, {1080, 1920, 1080}, {720, 1280, 720}, {1080, 2340, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Vec3 p = cam->WorldToScreenPoint(edge, c.w, c.h);
        EXPECT_NEAR(p.x, c.x, 0.5f);
        EXPECT_NEAR(p.y, c.h / 2, 0.5f);
        Ray back = cam->ScreenPointToRay({p.x, p.y}, c.w, c.h);
        EXPECT_NEAR(Dot(back.direction, edge.Normalized()), 1.0f, 1e-5f);
    }
    // Wider than the fit aspect: the vertical angle holds, so the same point comes inside.
    EXPECT_FLOAT_EQ(cam->VerticalFieldOfView(2400.0f / 1080), 40);
    EXPECT_LT(cam->WorldToScreenPoint(edge, 2400, 1080).x, 2400 - 100);
}
