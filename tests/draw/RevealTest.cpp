// The drawn number as a player sees it, in the real game at screens from a phone held upright to
// 21:9: the bowl close-up frames the ball whole with its number to the camera and clear of the call
// shown big, whose digits stand at least a sixth of the screen's short side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "caller/CantoGrande.h"
#include "control/PalabrasHud.h"
#include "control/RotulosTablero.h"
#include "draw/CamaraMove.h"
#include "draw/Cuenco.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "support/GameApp.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

struct Size {
    int w, h;
};
std::string Name(const ::testing::TestParamInfo<Size>& i) {
    return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
}

// 9:19.5 upright, 9:16 upright, 4:3, 16:9, 20:9 and 21:9.
const Size kSizes[] = {{720, 1560}, {720, 1280}, {1024, 768}, {1280, 720}, {2400, 1080}, {2520, 1080}};

// A box of screen pixels, (0,0) at the top-left.
struct Box {
    float x0, y0, x1, y1;
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class Reveal : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        scenes::RegisterComponents();
        app::App::Config c = testing_support::GameConfig(dir);
        c.pictures = true;  // a frame of this size, which the interface is laid out for
        c.width = GetParam().w;
        c.height = GetParam().h;
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenGame(app, c));
        app->Frame();
    }
    void Run(const std::string& lines) { testing_support::RunLines(*app, lines, "reveal"); }
    eng::Scene& scene() { return *app->scene(); }
    float W() const { return static_cast<float>(GetParam().w); }
    float H() const { return static_cast<float>(GetParam().h); }

    // The ball's outline on the screen: its centre's pixel and its radius there.
    Box BallBox(const eng::Transform& ball) {
        const eng::Camera* cam = scene().FindComponent<eng::Camera>();
        const auto* r = ball.object().Get<eng::MeshRenderer>();
        float radius = 0;
        for (const eng::Vec3& p : r->mesh->positions) radius = std::max(radius, p.Length());
        radius *= ball.lossyScale().x;
        const eng::Vec3 c = ball.position();
        const eng::Vec3 side = cam->transform().right() * radius, up = cam->transform().up() * radius;
        Box b{W(), H(), 0, 0};
        for (eng::Vec3 p : {c + side, c - side, c + up, c - up}) {
            const eng::Vec3 s = cam->WorldToScreenPoint(p, W(), H());
            b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
        }
        return b;
    }
    Box ScreenBox(const eng::Object& o) {
        const auto* rt = o.Get<eng::RectTransform>();
        const eng::Rect r = rt->WorldRect();
        const eng::Canvas* canvas = rt->canvas();
        const eng::Vec2 a = canvas->CanvasToScreen(r.min, W(), H()),
                        b = canvas->CanvasToScreen(r.max, W(), H());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    TempDir dir;
    std::unique_ptr<app::App> app;
};

const char* const kPrimeraBola =
    "tap tubos/frente0\n"
    "press canvasBolas/btnComenZar\n"
    "until store.Publicidad == 2 within 0.1\n"
    "press canvasBolas/btnComenZar\n"
    "until PanelBolas.numeroBolasSalen == 10 within 90\n"
    "until Bombo.mezcla <= 0 within 60\n"
    "press canvasUI/btnGoo\n"
    "until store.BolasAnSalido == 1 within 60\n";

TEST_P(Reveal, CloseUpShowsTheBallWholeWithItsNumberToTheCameraClearOfTheBigCall) {
    ASSERT_EQ(scene().System<eng::UiSystem>().screenSize().x, W());
    // Looked at once the ball has come to rest in the bowl, before the camera moves on.
    Run(std::string(kPrimeraBola) + "until CamaraMove.mueveCamara == 0 within 1\nwait 2\n");
    Cuenco* cuenco = scene().FindComponent<Cuenco>();
    ASSERT_TRUE(cuenco && cuenco->moveBola);
    EXPECT_LT(cuenco->caraAlOjo, 5.0f);
    EXPECT_GE(cuenco->caraAlOjo, 0.0f);
    const Box ball = BallBox(*cuenco->moveBola);
    EXPECT_TRUE(ball.Inside({0, 0, W(), H()}))
        << ball.x0 << "," << ball.y0 << " " << ball.x1 << "," << ball.y1;
    // A good part of the screen: a tenth of its short side across at least.
    EXPECT_GE(ball.x1 - ball.x0, std::min(W(), H()) / 10);
    CantoGrande* canto = scene().FindComponent<CantoGrande>();
    ASSERT_TRUE(canto && canto->mostrando);
    EXPECT_FALSE(ScreenBox(*canto->panelCanto).Meets(ball));
}

TEST_P(Reveal, BigCallDigitsStandASixthOfTheShortSide) {
    CantoGrande* canto = scene().FindComponent<CantoGrande>();
    ASSERT_TRUE(canto && canto->texCanto);
    const eng::Font* font = eng::Font::Get(canto->texCanto->bold);
    ASSERT_TRUE(font);
    std::vector<std::uint8_t> bitmap;
    int w = 0, h = 0, xo = 0, yo = 0;
    const float px = static_cast<float>(canto->texCanto->fontSize) *
                     canto->texCanto->object().Get<eng::RectTransform>()->canvas()->ScaleFactor(W(), H());
    font->Rasterize(font->GlyphIndex('8'), font->ScaleForSize(px), bitmap, &w, &h, &xo, &yo);
    EXPECT_GE(static_cast<float>(h), std::min(W(), H()) / 6);
    // And the box holds a line of it, the widest call with its column letter.
    const Box box = ScreenBox(canto->texCanto->object());
    EXPECT_GE(box.y1 - box.y0, px);
    float ancho = 0;
    for (char c : std::string("O 75")) ancho += static_cast<float>(font->Advance(font->GlyphIndex(c)));
    EXPECT_LE(ancho * font->ScaleForSize(px), box.x1 - box.x0);
}

// The digits of the board's slots in the default view: 14 px high at 1280 x 720 and growing with
// the screen; faint while a number waits, fainter out of play, in ink once drawn.
TEST_P(Reveal, BoardNumbersAreReadableAndEmptySlotsShowTheirsFaintly) {
    Run(std::string(kPrimeraBola) +
        "until CamaraMove.mueveCamara == 4 within 5\n"
        "until CamaraMove.mueveCamara == 0 within 5\nwait 2\n"
        "tap toqueBola\nuntil Cuenco.moverOn2 == 0 within 5\n");
    eng::Scene& s = scene();
    const eng::Camera* cam = s.FindComponent<eng::Camera>();
    const eng::Object* etiqueta = s.Find("tablero/T55/num");
    ASSERT_TRUE(cam && etiqueta);
    const eng::Text& texto = *etiqueta->Get<eng::Text>();
    EXPECT_EQ(texto.text, "55");
    const eng::RectTransform& rt = *etiqueta->Get<eng::RectTransform>();
    const eng::Rect r = rt.WorldRect();
    const eng::Canvas& board = *rt.canvas();
    const eng::Vec3 a = cam->WorldToScreenPoint(board.CanvasToWorldPoint({r.center().x, r.min.y}), W(), H());
    const eng::Vec3 b = cam->WorldToScreenPoint(board.CanvasToWorldPoint({r.center().x, r.max.y}), W(), H());
    const float porUnidad = std::abs(a.y - b.y) / r.size().y;
    const eng::Font* font = eng::Font::Get(true);
    ASSERT_TRUE(font);
    std::vector<std::uint8_t> bitmap;
    int w = 0, h = 0, xo = 0, yo = 0;
    font->Rasterize(font->GlyphIndex('5'), font->ScaleForSize(static_cast<float>(texto.fontSize)), bitmap, &w,
                    &h, &xo, &yo);
    const float digito = static_cast<float>(h) * porUnidad;
    RecordProperty("digitPixels", std::to_string(digito));
    // Upright the view keeps its width and the board is smaller: that layout is another matter.
    if (W() / H() >= 1.25f) {
        EXPECT_GE(digito, 14.0f * H() / 720) << "digits in pixels";
    }

    // The one three-digit label stays on one line.
    const eng::Object* cien = s.Find("tablero/T100/num");
    ASSERT_TRUE(cien);
    const eng::Text& textoCien = *cien->Get<eng::Text>();
    float ancho = 0;
    for (char c : textoCien.text) ancho += static_cast<float>(font->Advance(font->GlyphIndex(c)));
    EXPECT_LE(ancho * font->ScaleForSize(static_cast<float>(textoCien.fontSize)),
              cien->Get<eng::RectTransform>()->WorldRect().size().x);

    RotulosTablero* rotulos = s.FindComponent<RotulosTablero>();
    ASSERT_TRUE(rotulos);
    const auto& en = rotulos->rotulos;
    const int drawn = std::atoi(keys::GetText(app->store(), keys::UltimaPosi).c_str());
    ASSERT_GE(drawn, 1);
    const int waiting = drawn == 1 ? 2 : 1;  // tube 0 holds 1 to 10: both in this game
    EXPECT_EQ(RotulosTablero::Estado(en[static_cast<std::size_t>(waiting)]), keys::Estado::EnBombo);
    EXPECT_EQ(RotulosTablero::Estado(en[55]), keys::Estado::Fuera);
    EXPECT_LT(en[static_cast<std::size_t>(waiting)].texto->color.a, 0.6f);
    EXPECT_LT(en[55].texto->color.a, en[static_cast<std::size_t>(waiting)].texto->color.a);
    // Out of play is a dim cover, not a lit lamp.
    const eng::Color cover = en[55].luces->Get<eng::Image>()->color;
    EXPECT_LT(std::max({cover.r, cover.g, cover.b}), 0.3f);
    // The drawn ball's slot: its picture, a band and the number in ink.
    const auto& hecho = en[static_cast<std::size_t>(drawn)];
    EXPECT_EQ(RotulosTablero::Estado(hecho), keys::Estado::Sacada);
    EXPECT_TRUE(hecho.banda->enabled());
    EXPECT_EQ(hecho.texto->color.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reveal, ::testing::ValuesIn(kSizes), Name);

// The HUD's notices in the caller's four languages, accents and all; a row out of range reads
// as Spanish, the first.
TEST(PalabrasHud, SayTheMixingThePauseAndTheCountInEachLanguage) {
    struct Caso {
        int idioma;
        const char *mezcla, *pausa, *rotulo;
    };
    const Caso casos[] = {
        {0, "Mezclando las bolas… 7 s", "Pausa: ya salieron 10 bolas · pulsa ▶ para seguir",
         "sacadas / hasta la pausa"},
        {1, "Mixing the balls… 7 s", "Paused: 10 balls drawn · press ▶ to go on",
         "drawn / left to the pause"},
        {2, "Mélange des boules… 7 s", "Pause : 10 boules tirées · touchez ▶ pour continuer",
         "tirées / avant la pause"},
        {3, "Misturando as bolas… 7 s", "Pausa: já saíram 10 bolas · toque ▶ para continuar",
         "sorteadas / até a pausa"},
        {9, "Mezclando las bolas… 7 s", "Pausa: ya salieron 10 bolas · pulsa ▶ para seguir",
         "sacadas / hasta la pausa"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(palabras_hud::Mezclando(c.idioma, 7), c.mezcla);
        EXPECT_EQ(palabras_hud::Pausa(c.idioma, 10), c.pausa);
        EXPECT_EQ(palabras_hud::RotuloCuenta(c.idioma), c.rotulo);
    }
}

}  // namespace
