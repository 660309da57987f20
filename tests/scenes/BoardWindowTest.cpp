// The board window beside the real game, headless: what it shows (its model, and a picture drawn
// offscreen) after a draw, after the app is closed and the game recovered, and after a restart;
// and the call shown big, timed against the calls the headless audio recorded.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "art/LookColours.h"
#include "caller/AudioBolas.h"
#include "caller/CantoGrande.h"
#include "control/BoardModel.h"
#include "control/PantallaTablero.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderKit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/system/SecondWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/BoardWindow.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "support/GameApp.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;

// The game with its board window asked for on the command line, driven by script lines.
class BoardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterComponents();
        app::App::Config c = testing_support::GameConfig(dir, 5);
        c.pictures = true;
        c.windows = {"board"};
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenGame(app, c));
        app->Frame();  // the scene starts
    }
    void Run(const std::string& lines) { testing_support::RunLines(*app, lines, "board"); }
    PantallaTablero& Pantalla() {
        EXPECT_TRUE(PantallaTablero::instancia);
        return *PantallaTablero::instancia;
    }
    // Draws the window to a PNG under the test's folder and reads it back.
    std::vector<std::uint8_t> Picture(const std::string& name) {
        const std::string png = (shots / name).string();
        std::string error;
        EXPECT_TRUE(Pantalla().Captura(png, &error)) << error;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(eng::PngFile::Read(png, &w, &h, &rgba, &error)) << error;
        EXPECT_EQ(w, 1920);
        EXPECT_EQ(h, 1080);
        return rgba;
    }
    // Pixels of the box (canvas units from the bottom-left, as the view lays out) unlike the
    // board window's background.
    static int Lit(const std::vector<std::uint8_t>& rgba, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = 1080 - y1; y < 1080 - y0; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 1920 + x) * 4];
                if (p[0] > 60 || p[1] > 60 || p[2] > 80) ++lit;
            }
        return lit;
    }
    static int Drawn(const BoardModel& m) {
        int n = 0;
        for (int e : m.estados) n += e == 2;
        return n;
    }

    TempDir dir;
    std::filesystem::path shots = std::filesystem::path(::testing::TempDir()) / "board-window";
    std::unique_ptr<app::App> app;
};

const char* const kLlenar =
    "tap tubos/frente0\n"
    "press canvasBolas/btnComenZar\n"
    "until store.Publicidad == 2 within 0.1\n"
    "press canvasBolas/btnComenZar\n"
    "until PanelBolas.numeroBolasSalen == 10 within 90\n"
    "wait 6\n";

TEST_F(BoardWindow, FollowsADrawARecoveryAndARestart) {
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(Pantalla().abierta) << "asked for on the command line";
    ASSERT_TRUE(Pantalla().ventana()->headless());
    const std::vector<std::uint8_t> vacio = Picture("board-empty.png");
    // The big ball's place, right of the board.
    EXPECT_EQ(Lit(vacio, 1400, 450, 1880, 900), 0);

    Run(std::string(kLlenar) +
        "press canvasUI/btnAuto\nuntil CanvasUI.cuentaBolas == 3 within 120\nwait 3\n");
    const eng::Store& s = app->store();
    const BoardModel tras = Pantalla().modelo;
    EXPECT_EQ(tras.sacadas, 3);
    EXPECT_EQ(Drawn(tras), 3);
    EXPECT_EQ(std::to_string(tras.ultima), keys::GetText(s, keys::UltimaPosi));
    EXPECT_EQ(tras.etiqueta, std::to_string(tras.ultima));
    EXPECT_EQ(tras.diez, keys::DrawOrder(s));
    for (int n = 1; n <= 10; ++n) EXPECT_NE(tras.estados[static_cast<std::size_t>(n)], 0) << n;
    EXPECT_EQ(tras.estados[11], 0);
    EXPECT_EQ(Pantalla().texto, BoardModelText(tras));
    EXPECT_GT(Lit(Picture("board-draw.png"), 1400, 450, 1880, 900), 20000) << "the last ball, large";

    // Closed mid-game and taken up again: the window opens with the app and shows the same game.
    Run("press canvasUI/btnAuto\nwait 0.2\nrestart\nwait 1\n");
    ASSERT_TRUE(Pantalla().abierta);
    Run("press canvasBolasUI/btnRecupera\nuntil store.Publicidad == 2 within 0.5\n"
        "press canvasBolasUI/btnRecupera\nwait 1\n");
    const BoardModel recuperado = Pantalla().modelo;
    EXPECT_EQ(recuperado.sacadas, keys::GetInt(app->store(), keys::BolasAnSalido));
    EXPECT_GE(recuperado.sacadas, 3);
    EXPECT_EQ(recuperado.diez, keys::DrawOrder(app->store()));
    EXPECT_EQ(Drawn(recuperado), recuperado.sacadas);
    EXPECT_GT(Lit(Picture("board-recovery.png"), 1400, 450, 1880, 900), 20000);

    // A restart relights the board: nothing drawn, no last ball.
    Run("until CanvasUI.btnAjusteOn == 1 within 10\nwait 1\npress canvasUI/btnReinicio\n"
        "press canvasUI/panelrepetir/btnNuevaPartida\nuntil CamaraMove.mueveCamara == 0 within 30\nwait 1\n");
    const BoardModel nuevo = Pantalla().modelo;
    EXPECT_EQ(Drawn(nuevo), 0);
    EXPECT_EQ(nuevo.ultima, 0);
    EXPECT_EQ(nuevo.etiqueta, "");
    EXPECT_EQ(Lit(Picture("board-restart.png"), 1400, 450, 1880, 900), 0);
}

// At 1080p the board's numbers stand at least a twentieth of the screen high.
TEST_F(BoardWindow, NumbersAreReadableAcrossARoom) {
    eng::Scene& vista = Pantalla().vista()->scene();
    eng::Canvas* canvas = vista.FindComponent<eng::Canvas>();
    ASSERT_TRUE(canvas);
    const float escala = canvas->ScaleFactor(1920, 1080);
    for (const char* path : {"T1/num", "T100/num", "ultima/num", "diez0/num"}) {
        eng::Object* o = vista.Find(path);
        ASSERT_TRUE(o) << path;
        EXPECT_GE(o->Get<eng::Text>()->fontSize * escala, 1080.0f / 20) << path;
    }
}

// The big number shows from the call's first clip, past its last one, until the next draw begins;
// `hasta` notes when the call itself ends.
TEST_F(BoardWindow, BigCallShowsFromTheCallUntilTheNextDraw) {
    // Letters on: the letter is called, a second, then the number.
    Run("call AudioBolas.BtnLetras\n" + std::string(kLlenar) + "press canvasUI/btnGoo\n");
    CantoGrande* canto = app->scene()->FindComponent<CantoGrande>();
    ASSERT_TRUE(canto);
    const eng::RecordingBackend* rec = app->engine().Service<eng::Audio>()->recording();
    ASSERT_TRUE(rec);
    const std::size_t antes = rec->plays().size();
    Run("until CantoGrande.mostrando == 1 within 60\n");
    const double desde = canto->desde, hasta = canto->hasta;
    const std::string nombre = keys::GetText(app->store(), keys::UltimaPosi);
    const int numero = std::atoi(nombre.c_str());
    EXPECT_EQ(canto->texCanto->text, ColumnLetter(numero) + " " + nombre);
    EXPECT_FALSE(canto->texPalabras->text.empty());
    // Follow the call to its end and beyond: still up.
    app::App& a = *app;
    while (a.engine().time().time < hasta + 0.5) {
        EXPECT_TRUE(canto->mostrando) << a.engine().time().time;
        a.Frame();
    }
    // The call's clips: the letter, then the number, each as long as it sounds (real time, while
    // the game's clock runs at the game speed).
    double primera = -1, fin = -1;
    for (std::size_t i = antes; i < rec->plays().size(); ++i) {
        const eng::PlayRecord& p = rec->plays()[i];
        if (p.time > desde + 1.5 || p.source != "audioBolas") continue;
        if (primera < 0) primera = p.time;
        const auto clip = a.engine().Service<eng::Audio>()->Load(p.clip);
        if (clip) fin = std::max(fin, p.time + clip->length() * a.engine().timeScale());
    }
    ASSERT_GE(primera, 0) << "the call was recorded";
    EXPECT_NEAR(desde, primera, 1.0 / 60 + 1e-6);
    EXPECT_GE(hasta, fin);
    EXPECT_LE(hasta, fin + CantoGrande::kMas + 1.0 / 60 + 1e-6);
    // Down when the next draw begins.
    Run("until CanvasUI.btnAjusteOn == 1 within 30\npress canvasUI/btnGoo\nwait 0.1\n");
    EXPECT_FALSE(canto->mostrando);
}

}  // namespace

namespace {

// Each ball type in its look, on the view alone: the last ball's picture, and its number dark or
// light enough on its print to read.
TEST(BoardWindowView, ShowsEachTypeInItsLook) {
    struct Case {
        const char* what;
        int tipo, textura;
        eng::Color propio;
        int ultima;
        std::string etiqueta, leyenda;
    };
    const Case cases[] = {
        {"numbers, colour", 0, 0, {1, 1, 1, 1}, 12, "12", ""},
        {"numbers, wood", 0, 1, {1, 1, 1, 1}, 40, "40", ""},
        {"numbers, a dark custom colour", 3, 2, {0.1f, 0.1f, 0.3f, 1}, 7, "7", ""},
        {"letters", 1, 0, {1, 1, 1, 1}, 15, "Ñ", ""},
        {"picture cards", 2, 0, {1, 1, 1, 1}, 3, "", "El sol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEngine t;
        auto view = scenes::MakeBoardWindowView(t.engine());
        BoardModel m;
        m.tipo = c.tipo;
        m.textura = c.textura;
        m.propio = c.propio;
        m.estados.assign(static_cast<std::size_t>(BoardSlots(c.tipo)) + 1, 1);
        m.estados[static_cast<std::size_t>(c.ultima)] = 2;
        m.ultima = c.ultima;
        m.leyenda = c.leyenda;
        view->Show(m);
        eng::Scene& s = view->scene();
        ASSERT_TRUE(s.Find("T" + std::to_string(BoardSlots(c.tipo))));
        EXPECT_FALSE(s.Find("T" + std::to_string(BoardSlots(c.tipo) + 1)));
        const eng::Image* foto = s.Find("ultima/foto")->Get<eng::Image>();
        ASSERT_TRUE(foto->sprite);
        const eng::Text* num = s.Find("ultima/num")->Get<eng::Text>();
        EXPECT_EQ(num->text, c.etiqueta);
        EXPECT_EQ(s.Find("leyenda")->Get<eng::Text>()->text, c.leyenda);
        const eng::Image* impresion = s.Find("ultima/impresion")->Get<eng::Image>();
        if (impresion->enabled()) {
            EXPECT_GE(pictures::Contrast(num->color, impresion->color), 4.5f);
        }
        // The same ball on the board shows as the big one does.
        EXPECT_EQ(s.Find("T" + std::to_string(c.ultima) + "/foto")->Get<eng::Image>()->sprite, foto->sprite);
    }
}

}  // namespace

namespace {

class BoardWindowOnScreen : public render_kit::RenderTest {};

void Push(SDL_Event e, Uint32 window) {
    if (e.type == SDL_KEYDOWN) e.key.windowID = window;
    if (e.type == SDL_MOUSEBUTTONDOWN) e.button.windowID = window;
    SDL_PushEvent(&e);
}

SDL_Event Key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event DoubleClick() {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 2;
    return e;
}

// A real window on SDL's offscreen driver: what the player does on the board window itself.
TEST_F(BoardWindowOnScreen, F11ADoubleClickAndEscOnIt) {
    te.engine().Provide<eng::Screens>(
        std::make_unique<eng::Screens>(&window(), &renderer(), false, std::vector<std::string>{}));
    te.Load([](eng::Scene& s) { scenes::BuildBoardWindow(s, nullptr, nullptr); });
    te.Frames(1);
    PantallaTablero& p = *PantallaTablero::instancia;
    p.BtnPantallaTablero();
    ASSERT_TRUE(p.abierta);
    ASSERT_FALSE(p.ventana()->headless());
    EXPECT_FALSE(p.completa) << "one display: a window beside the game";

    struct Step {
        const char* what;
        SDL_Event event;
        bool completa, abierta;
    } steps[] = {
        {"F11", Key(SDLK_F11), true, true},
        {"Esc leaves full screen", Key(SDLK_ESCAPE), false, true},
        {"a double click", DoubleClick(), true, true},
        {"Esc again", Key(SDLK_ESCAPE), false, true},
        {"another key", Key(SDLK_SPACE), false, true},
        {"Esc on the window closes it", Key(SDLK_ESCAPE), false, false},
    };
    for (const Step& s : steps) {
        SDL_Delay(eng::SecondWindow::kSettleMs + 50);  // past the last switch's settling
        Push(s.event, p.ventana()->id());
        EXPECT_TRUE(window().PumpEvents(&te.scene()));
        te.Frames(1);
        EXPECT_EQ(p.completa, s.completa) << s.what;
        EXPECT_EQ(p.abierta, s.abierta) << s.what;
    }
    EXPECT_FALSE(p.ventana());
}

}  // namespace
