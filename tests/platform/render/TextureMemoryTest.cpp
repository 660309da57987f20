// What drawing keeps: a picture that can be made again lives only on the GPU, and not even there
// once nobody draws it; smaller levels and lighter meshes for what is small on screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/GpuTextures.h"
#include "platform/render/RenderKit.h"

using namespace eng;
using render_kit::PixelIs;
using render_kit::RenderTest;

namespace {

// Paints a picture of 1 x 1 squares of two colours, counting how often it was asked to.
class Checks : public Texture::Source {
public:
    Checks(Color a, Color b) : a_(a), b_(b) {}
    void Make(Texture& t) override {
        ++made;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, (x + y) % 2 ? b_ : a_);
    }
    int made = 0;

private:
    Color a_, b_;
};

std::shared_ptr<Material> Showing(const std::shared_ptr<Texture>& t) {
    auto m = std::make_shared<Material>();
    m->mainTexture = t;
    m->emissive = true;
    return m;
}

}  // namespace

TEST(GpuTextures, EachSmallerLevelAveragesTwoByTwoPixelsDownToOne) {
    const struct {
        int w, h;
        std::vector<std::uint8_t> in, out;
    } cases[] = {
        {2, 2, {0, 0, 0, 0, 100, 0, 0, 0, 0, 200, 0, 0, 100, 200, 0, 255}, {50, 100, 0, 64}},
        // An odd column is left out, as GL's own levels do; a single row counts twice.
        {3, 1, {10, 0, 0, 0, 30, 0, 0, 0, 250, 0, 0, 0}, {20, 0, 0, 0}},
        {1, 1, {9, 8, 7, 6}, {9, 8, 7, 6}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        GpuTextures::HalfSize(c.in.data(), c.w, c.h, &out);
        EXPECT_EQ(out, c.out) << c.w << "x" << c.h;
    }
}

TEST_F(RenderTest, APictureThatCanBeMadeAgainLivesOnlyOnTheGpuAndGoesWhenNotDrawn) {
    auto checks = std::make_shared<Checks>(Color::Green(), Color::Green());
    auto picture = std::make_shared<Texture>(8, 8, "checks");
    picture->SetSource(checks);
    Object* quad = nullptr;
    te.Load([&](Scene& s) {
        AddCamera(s);
        quad = &AddMesh(s, meshes::Quad({4, 4}), Showing(picture), {0, 0, 0}).object();
        quad->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    });
    EXPECT_EQ(checks->made, 0) << "made when first drawn, not before";
    EXPECT_TRUE(PixelIs(Draw(), 160, 90, Color::Green()));
    EXPECT_EQ(checks->made, 1);
    EXPECT_FALSE(picture->resident()) << "once uploaded, the CPU copy goes";
    EXPECT_GT(picture->gpuBytes(), 0u);

    quad->SetActive(false);
    for (unsigned i = 0; i <= GpuTextures::kIdleFrames; ++i) renderer().Draw(te.scene(), 320, 180);
    EXPECT_EQ(picture->gpuBytes(), 0u) << "not drawn for a while, the GPU copy goes too";
    quad->SetActive(true);
    EXPECT_TRUE(PixelIs(Draw(), 160, 90, Color::Green()));
    EXPECT_EQ(checks->made, 2) << "made again when drawn again";
}

TEST_F(RenderTest, APictureFarAwayShowsTheAverageOfItsPixels) {
    auto picture = std::make_shared<Texture>(64, 64, "checks");
    picture->SetSource(std::make_shared<Checks>(Color::Black(), Color::White()));
    te.Load([&](Scene& s) {
        AddCamera(s);
        auto& r = AddMesh(s, meshes::Quad({0.5f, 0.5f}), Showing(picture), {0, 0, 0});
        r.transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    });
    // 64 squares across about 17 pixels: only the smaller levels show them as grey.
    EXPECT_TRUE(PixelIs(Draw(), 160, 90, {0.5f, 0.5f, 0.5f, 1}, 0.12f));
}

TEST_F(RenderTest, AnObjectSmallOnScreenIsDrawnWithItsLighterMesh) {
    auto full = meshes::Sphere(0.8f, 48), light = meshes::Sphere(0.8f, 8);
    MeshRenderer* ball = nullptr;
    te.Load([&](Scene& s) {
        AddCamera(s);
        ball = &AddMesh(s, full, Flat(Color::White()), {0, 0, 0});
        // 1.6 units across at 10 from a camera of 30 degrees over 180 pixels: 54 pixels.
        ball->lods.push_back({light, 40});
    });
    Draw();
    EXPECT_EQ(renderer().stats().lighter, 0);
    EXPECT_EQ(renderer().stats().triangles, full->triangleCount());
    ball->transform().SetLocalPosition({0, 0, 10});  // twice as far: 27 pixels
    Draw();
    EXPECT_EQ(renderer().stats().lighter, 1);
    EXPECT_EQ(renderer().stats().triangles, light->triangleCount());
    ball->transform().SetLocalScale(2);
    Draw();
    EXPECT_EQ(renderer().stats().lighter, 0) << "scaled up, it is large again";
}

TEST_F(RenderTest, AGreyPictureTakesHalfTheGpuMemoryAndLooksTheSame) {
    auto grey = std::make_shared<Texture>(16, 16, "grey");
    grey->SetSource(std::make_shared<Checks>(Color{0.6f, 0.6f, 0.6f, 1}, Color{0.6f, 0.6f, 0.6f, 1}));
    grey->greyAlpha = true;
    te.Load([&](Scene& s) {
        AddCamera(s);
        auto& r = AddMesh(s, meshes::Quad({4, 4}), Showing(grey), {0, 0, 0});
        r.transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    });
    EXPECT_TRUE(PixelIs(Draw(), 160, 90, {0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(grey->gpuBytes(), grey->bytes() / 2 + grey->bytes() / 6)
        << "two bytes a pixel, and its smaller levels";
}
