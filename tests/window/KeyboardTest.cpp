// The game played from the keyboard: real SDL key events in the queue of the game's window (of
// SDL's offscreen driver), handed on by the window as a player's keyboard is.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "caller/NumberWords.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/system/Announce.h"
#include "platform/system/Window.h"
#include "platform/ui/KeySystem.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "support/GameApp.h"
#include "support/GameScreens.h"
#include "support/TestEngine.h"

namespace {

using testing_support::PathOf;

class KeyGame : public ::testing::Test {
protected:
    void Open(int width = 1280, int height = 720) {
        app::App::Config c = testing_support::GameConfig(dir_);
        c.pointerEvents = true;
        c.width = width;
        c.height = height;
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenGame(app_, c));
        Run("wait 3\n");
    }
    void Run(const std::string& text) { testing_support::RunLines(*app_, text, "keys", false); }
    // A key down, a frame, the key up, a frame: as a player types it.
    void Type(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        app_->Frame();
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        app_->Frame();
    }
    eng::Scene& scene() { return *app_->scene(); }
    eng::KeySystem& keys() { return scene().System<eng::KeySystem>(); }
    std::string Focused() {
        eng::Object* f = keys().focused();
        return f ? PathOf(*f) : "none";
    }
    // Whether a tap at the centre of the object at `path` lands on it: an open panel, on top.
    bool Shown(const std::string& path) {
        eng::Object* o = scene().Find(path);
        eng::UiSystem& ui = scene().System<eng::UiSystem>();
        eng::Vec2 p;
        if (!o || !ui.ScreenPoint(*o, &p)) return false;
        const eng::Object* top = ui.UiObjectAt(p);
        return top && (top == o || top->IsDescendantOf(*o));
    }

    testing_support::TempDir dir_;
    std::unique_ptr<app::App> app_;
};

TEST_F(KeyGame, SpaceDrawsAndTheCallIsInTheWindowsTitle) {
    Open();
    Run(testing_support::kGamePrologue);
    Run("until CanvasUI.btnAjusteOn == 1 within 30\nexpect CanvasUI.cuentaBolas == 0\n");
    EXPECT_EQ(eng::DocumentLanguage(), "es") << "the language the tests' device speaks";
    Type(SDLK_SPACE);
    Run("until CanvasUI.cuentaBolas == 1 within 60\n");
    const std::string ball = keys::GetText(app_->store(), keys::UltimaPosi);
    const std::string call = ball + ", " + NumberWords(std::atoi(ball.c_str()), 0);
    EXPECT_EQ(eng::LastAnnouncement(), call);
    ASSERT_NE(eng::AnnouncingWindow(), nullptr);
    EXPECT_EQ(eng::AnnouncingWindow()->title(), call + " \u2014 Bombo") << "the call first, then the game";

    // Enter draws the next, once the start button is back.
    Run("until CanvasUI.btnAjusteOn == 1 within 60\nwait 1\n");
    Type(SDLK_RETURN);
    Run("until CanvasUI.cuentaBolas == 2 within 60\n");
}

TEST_F(KeyGame, TabMovesAVisibleFocusAndEnterPressesTheFocusedControl) {
    Open();
    Run(testing_support::kGamePrologue);
    EXPECT_EQ(Focused(), "none");
    Type(SDLK_TAB);
    const std::string first = Focused();
    EXPECT_NE(first, "none");
    EXPECT_TRUE(keys().ringShown());
    Type(SDLK_TAB);
    EXPECT_NE(Focused(), first);
    Type(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(Focused(), first) << "Shift+Tab goes back";

    // Along to the settings button, then Enter opens the panel as a tap would.
    for (int i = 0; i < 20 && Focused() != "canvasUI/btnAjustes"; ++i) Type(SDLK_TAB);
    ASSERT_EQ(Focused(), "canvasUI/btnAjustes");
    EXPECT_FALSE(Shown("canvasUI/zonaAjustes/ajustes"));
    Type(SDLK_RETURN);
    Run("wait 1\n");
    EXPECT_TRUE(Shown("canvasUI/zonaAjustes/ajustes"));
    Type(SDLK_ESCAPE);
    Run("wait 1\n");
    EXPECT_FALSE(Shown("canvasUI/zonaAjustes/ajustes"));
    EXPECT_EQ(Focused(), "canvasUI/btnAjustes") << "closing a panel keeps the focus";
}

TEST_F(KeyGame, ATogglesAutomaticModeAndTheScreenStaysOnWhileAGameIsPlayed) {
    Open();
    eng::UiSystem* ui = &scene().System<eng::UiSystem>();
    EXPECT_FALSE(ui->ScreenKeptOn()) << "at the menu";
    Run(testing_support::kGamePrologue);
    EXPECT_TRUE(ui->ScreenKeptOn());
    Type(SDLK_a);
    Run("expect CanvasUI.btnAutoOn == 1\nuntil CanvasUI.cuentaBolas == 2 within 120\n");
    EXPECT_TRUE(ui->ScreenKeptOn()) << "drawing by itself, nobody touching it";
    Type(SDLK_a);
    Run("expect CanvasUI.btnAutoOn == 0\n");
}

TEST_F(KeyGame, TheScreenMaySleepAgainAtTheEndSign) {
    Open();
    Run(std::string(testing_support::kFiveBallGameToItsEnd) + testing_support::kFiveBallGameDraws);
    EXPECT_FALSE(scene().System<eng::UiSystem>().ScreenKeptOn());
}

// Each panel a player can open, closed by Esc as its own close would close it.
struct Panel {
    const char* name;
    bool inGame;
    const char* open;  // the presses that open it
    const char* path;  // the panel
    const char* left;  // a panel that stays open under it, or ""
};

void PrintTo(const Panel& p, std::ostream* os) {
    *os << p.name;
}

class EscCloses : public KeyGame, public ::testing::WithParamInterface<Panel> {};

TEST_P(EscCloses, ThePanelOnTop) {
    const Panel& p = GetParam();
    Open();
    if (p.inGame) Run(testing_support::kGamePrologue);
    Run(std::string(p.open) + "wait 1\n");
    ASSERT_TRUE(Shown(p.path)) << p.path << " did not open";
    Type(SDLK_ESCAPE);
    Run("wait 1\n");
    EXPECT_FALSE(Shown(p.path));
    if (*p.left) {
        EXPECT_TRUE(Shown(p.left)) << "only the panel on top closes";
    }
}

const Panel kPanels[] = {
    {"Settings", true, "press canvasUI/btnAjustes\n", "canvasUI/zonaAjustes/ajustes", ""},
    {"SoundPage", true, "press canvasUI/btnAjustes\nwait 1\npress canvasUI/zonaAjustes/ajustes/btnSonido\n",
     "canvasUI/zonaAjustes/ajustes/sonido", "canvasUI/zonaAjustes/ajustes"},
    // Its close closes it once a game is kept, from the first ball on.
    {"RestartPanel", true,
     "press canvasUI/btnGoo\nuntil CanvasUI.cuentaBolas == 1 within 60\nuntil CanvasUI.btnAjusteOn == 1 "
     "within 60\n"
     "press canvasUI/btnReinicio\n",
     "canvasUI/panelrepetir", ""},
    {"CheckPanel", true, "press canvasUI/btnComprobar\n", "canvasCarton/zonaCarton/panelCarton", ""},
    {"Help", true, "press canvasUI/btnAyuda\n", "canvasUI/zonaAyuda/ayuda", ""},
    {"History", false, "press canvasBolasUI/btnHistorial\n", "canvasHistorial/panelHistorial/panel", ""},
    {"Editor", false, testing_support::kEditorOpen, "canvasBolasUI/zonaEditor/panelBtnEdit2/PanelBtn", ""},
    {"Letters", false, testing_support::kLettersOpen, "canvasBolasUI/zonaLetras/panelLetras", ""},
    {"Mixer", false, "press canvasBolasUI/btnBolasCuston\n", "canvasBolasUI/zonaColores/colores", ""},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, EscCloses, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyGame, ROpensTheRestartPanel) {
    Open(720, 1280);
    Run(testing_support::kGamePrologue);
    Type(SDLK_r);
    Run("wait 1\n");
    EXPECT_TRUE(Shown("canvasUI/panelrepetir"));
}

// Every control a key is bound to is in the game scene (the advert's card only while it shows).
TEST_F(KeyGame, EveryBoundControlIsInTheScene) {
    Open();
    ASSERT_FALSE(keys().bindings().empty());
    for (const eng::KeySystem::Binding& b : keys().bindings()) {
        if (b.path.rfind("advertCard/", 0) == 0) continue;
        EXPECT_NE(scene().Find(b.path), nullptr) << b.path;
        if (!b.whileShown.empty()) {
            EXPECT_NE(scene().Find(b.whileShown), nullptr) << b.whileShown;
        }
    }
}

}  // namespace
