#include <gtest/gtest.h>

#include "platform/render/RenderKit.h"
#include "platform/ui/Graphic.h"

using namespace eng;
using render_kit::RenderTest;

namespace {

// Pixels of two frames that differ by more than a little.
int Differing(const Texture& a, const Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!render_kit::Near(a.Pixel(x, y), b.Pixel(x, y), 0.1f)) ++n;
    return n;
}

}  // namespace

// A 3D text turned half about its upright axis is seen from behind: printed on one face it reads
// mirrored, printed on both it reads as from the front.
TEST_F(RenderTest, TextOnBothFacesReadsRightFromBehind) {
    Text3D* text = nullptr;
    te.Load([&](Scene& s) {
        AddCamera(s);
        text = &s.Create("sign").Add<Text3D>();
        text->text = "R7";
        text->fontSize = 64;
        text->characterSize = 0.03f;
        text->color = Color::White();
    });
    const Texture front = Draw();
    ASSERT_GT(render_kit::InkIn(front, 0, 0, front.width(), front.height()), 100);
    text->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    const Texture mirrored = Draw();
    EXPECT_GT(Differing(front, mirrored), 50) << "one face, from behind: mirrored";
    text->bothFaces = true;
    EXPECT_LT(Differing(front, Draw()), 10) << "both faces, from behind: as from the front";
    text->transform().SetLocalRotation(Quat::Identity());
    EXPECT_LT(Differing(front, Draw()), 10) << "both faces, from the front";
}
