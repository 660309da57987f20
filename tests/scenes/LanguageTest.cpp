// Every screen of the game in each of the caller's languages: the game scene is built headless, the
// language is chosen on the menu, the screen is brought up by presses, and every text it shows
// must be one of that language's texts, its numbers aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "caller/NumberWords.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/system/HouseAdverts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "state/Textos.h"
#include "support/GameApp.h"
#include "support/GameScreens.h"
#include "support/TestEngine.h"

namespace {

// One row of the table below, and the first half of a test's parameter. SetUp runs its script in
// each language, and CaseName builds the test's name from it.
struct Screen {
    // Goes into the test's name, where gtest takes only letters, digits and underscores and
    // refuses duplicates.
    const char* name;
    // Stays false for rows such as GameOver and CheckBingo, whose own script plays the game they
    // need.
    bool inGame;
    // One command to a line. Each piece ends in a newline, so that pieces can be joined without
    // running two commands together.
    std::string script;
};

// Where shared scripts are joined, the first is wrapped in std::string: two plain C strings can't
// be added with +. Waits between presses give a panel time to open before a button on it is
// pressed.
const Screen kScreens[] = {
    {"Menu", false, ""},
    {"AfterStart", false, "press canvasBolas/btnComenZar\nwait 0.2\n"},
    {"AfterRecover", false, "press canvasBolasUI/btnRecupera\nwait 0.2\n"},
    {"Game", true, ""},
    {"Settings", true, "press canvasUI/btnAjustes\n"},
    {"SoundPage", true,
     "press canvasUI/btnAjustes\nwait 1\npress canvasUI/zonaAjustes/ajustes/btnSonido\nwait 1\n"
     "press canvasUI/zonaAjustes/ajustes/sonido/panelCantaNumeros/cantaEsp\nwait 0.5\n"},
    {"RestartPanel", true, "press canvasUI/btnReinicio\n"},
    {"LastTen", true, "press canvasUI/zonaDiez/panelDiez/btnPanelDiez\n"},
    {"GameOver", false,
     std::string(testing_support::kFiveBallGameToItsEnd) + "wait 0.2\n" +
         testing_support::kFiveBallGameDraws},
    {"History", true,
     "press canvasUI/btnReinicio\nwait 1\npress canvasUI/panelrepetir/btnNuevaPartida\n"
     "wait 3\npress canvasBolasUI/btnHistorial\n"},
    {"Keypad", false, "press canvasBolas/btnTeclado\n"},
    {"Editor", false, testing_support::kEditorOpen},
    {"Letters", false, testing_support::kLettersOpen},
    {"Mixer", false, "press canvasBolasUI/btnBolasCuston\n"},
    {"Cards", false, "press canvasBolasUI/btnBolasCartas\n"},
    {"CheckPanel", true, "press canvasUI/btnComprobar\n"},
    {"CheckNumbers", true,
     "press canvasUI/btnComprobar\nwait 0.5\npress "
     "canvasCarton/zonaCarton/panelCarton/teclas/botones/btnModo\n"
     "press canvasCarton/zonaCarton/panelCarton/teclas/teclado/btn8\n"
     "press canvasCarton/zonaCarton/panelCarton/teclas/teclado/btnIntro\n"},
    // Balls 1 to 5 drawn: the card's column B is complete.
    {"CheckBingo", false,
     std::string(testing_support::kFiveBallGameToItsEnd) + "wait 0.2\n" +
         testing_support::kFiveBallGameDraws +
         "press canvasUI/btnComprobar\nwait 0.5\ncall CompruebaCarton.ComprobarNumeros "
         "\"1 16 31 46 61 2 17 32 47 62 3 18 48 63 4 19 33 49 64 5 20 34 50 65\"\n"},
};

// Indexed by language number, so the order must be that of the textos table: 0 is Spanish, 3
// Portuguese. A language added to kIdiomas needs its name here too, or its entry is a null pointer
// that CaseName would append to a string.
const char* const kLanguages[textos::kIdiomas] = {"Spanish", "English", "French", "Portuguese"};

// Partly in view is enough. The comparisons are strict, so a rectangle that only touches an edge
// is off: on a screen from 0 to 1280, one from 1280 to 1600 gives 1280 > 1280, false.
bool OnScreen(const eng::Rect& r, const eng::Rect& screen) {
    return std::min(r.max.x, screen.max.x) > std::max(r.min.x, screen.min.x) &&
           std::min(r.max.y, screen.max.y) > std::max(r.min.y, screen.min.y);
}

// The words the caller says a number in, which the call shown big prints under it.
bool NumberInWords(const std::string& text, int idioma) {
    // The whole text must be the number's words; a number in words within a longer text is not
    // matched here.
    for (int n = 1; n <= 100; ++n)
        if (text == NumberWords(n, idioma)) return true;
    return false;
}

// What the check counts as a language's text: its table's texts whole or in parts, numbers and lone
// letters aside.
TEST(Textos, ATextShownIsReadAgainstItsLanguagesTable) {
    const struct {
        const char* visto;
        int idioma;
        // The rows expecting false matter as much as the others: a check that took everything
        // would let every screen test below pass.
        bool del;
    } cases[] = {
        {"History", 1, true},
        {"Historial", 1, false},
        {"Bola 0 de 90", 0, true},
        {"Bola 0 de 90", 1, false},
        {"Ball 12 of 90", 1, true},
        {"03/01/2027 10:15  ·  terminée\n90 boules (tubes)  ·  90 tirées", 2, true},
        {"03/01/2027 10:15  ·  terminada\n90 bolas (tubos)  ·  90 sacadas", 2, false},
        {"12/3", 3, true},
        {"B 12", 1, true},
        {" Nº       LAPS\n      OFF", 1, false},
        {"Ú\nL\nT\nI\nM\nA\nS\n\nD\nI\nE\nZ\n\nB\nO\nL\nA\nS", 0, true},
        // A text inside another's '#', in its own language only.
        {"row 5, completed by number 28, the 47th ball drawn", 1, true},
        {"row 5, completed by number 28, the 47th ball drawn", 0, false},
        {"fila 5 al salir el número 28, la 47.ª bola", 0, true},
        {"Bingo! Card 1-4: fila 5 al salir el número 28, la 47.ª bola", 1, false},
        {"Bingo! Card 1-4: row 5, completed by number 28, the 47th ball drawn\nNot called then · balls drawn "
         "since: "
         "2",
         1, true},
    };
    for (const auto& c : cases) EXPECT_EQ(textos::DelIdioma(c.visto, c.idioma), c.del) << c.visto;
    // The values fill the text's gaps in the order given, the ball first and then the total.
    EXPECT_EQ(textos::Con(textos::Clave::BolaDe, 3, {"4", "75"}), "Bola 4 de 75");
    // English goes by the last two digits before the last one: 11, 12, 13 and 111 take "th", while
    // 21 and 42 take "st" and "nd". French sets only 1 apart here, "1re" against "47e".
    const struct {
        int n, idioma;
        const char* escrito;
    } ordinales[] = {{1, 1, "1st"},   {2, 1, "2nd"},   {3, 1, "3rd"},   {4, 1, "4th"},   {11, 1, "11th"},
                     {12, 1, "12th"}, {13, 1, "13th"}, {21, 1, "21st"}, {42, 1, "42nd"}, {111, 1, "111th"},
                     {1, 0, "1.ª"},   {47, 3, "47.ª"}, {1, 2, "1re"},   {47, 2, "47e"}};
    for (const auto& o : ordinales) EXPECT_EQ(textos::Ordinal(o.n, o.idioma), o.escrito);
    // kCuantas closes the enum and serves as the count of keys, so a key added before it is
    // covered at once. The std::string makes the comparison one of contents, not of pointers.
    for (int k = 0; k < static_cast<int>(textos::Clave::kCuantas); ++k)
        for (int idioma = 0; idioma < textos::kIdiomas; ++idioma)
            EXPECT_NE(std::string(textos::Texto(static_cast<textos::Clave>(k), idioma)), "")
                << k << " " << idioma;
}

class Language : public ::testing::TestWithParam<std::tuple<Screen, int>> {
protected:
    // The ASSERT macros return from the function they stand in, which a constructor doesn't allow.
    // A fatal failure here also keeps the test's body from running on a half-open game.
    void SetUp() override {
        const auto& [screen, idioma] = GetParam();
        app::App::Config c = testing_support::GameConfig(dir_);
        c.width = 1280;
        c.height = 720;
        // A fatal failure inside a helper ends only that helper. This wrapper ends SetUp as well,
        // before the next step dereferences an app_ that may not have been opened.
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenGame(app_, c));
        ASSERT_NO_FATAL_FAILURE(testing_support::RunLines(
            *app_, testing_support::ScreenInLanguage(idioma, screen.inGame, screen.script), screen.name,
            false));
    }

    // Declared before app_ so that it is destroyed after it: the directory must outlast the game
    // configured with it.
    testing_support::TempDir dir_;
    std::unique_ptr<app::App> app_;
};

TEST_P(Language, EveryTextShownIsInTheChosenLanguage) {
    const int idioma = std::get<1>(GetParam());
    auto& ui = app_->scene()->System<eng::UiSystem>();
    // Counts the texts that reach the check, after every skip below.
    int seen = 0;
    for (eng::Canvas* canvas : ui.ScreenCanvases()) {
        const std::string root = canvas->object().name();
        // The adverts are the advertiser's, in the advertiser's words.
        if (root == eng::HouseAdverts::kBannerName || root == eng::HouseAdverts::kCardName) continue;
        std::vector<eng::Object*> shown;
        eng::UiSystem::Elements(*canvas, &shown);
        for (eng::Object* o : shown)
            for (eng::Text* t : o->GetAll<eng::Text>()) {
                // A text that is switched off, faded to an alpha of 0.01 or less, or empty can't
                // be read by the player, so its language doesn't matter.
                if (!t->isLive() || t->DrawColor().a <= 0.01f || t->text.empty()) continue;
                // A panel slid away is not read.
                const auto* rt = o->Get<eng::RectTransform>();
                // A text with no RectTransform has no place to test and is checked as if on
                // screen.
                if (rt && !OnScreen(rt->WorldRect(), canvas->rect())) continue;
                ++seen;
                // EXPECT rather than ASSERT, so one run lists every wrong text of the screen, each
                // with its path.
                EXPECT_TRUE(textos::DelIdioma(t->text, idioma) || NumberInWords(t->text, idioma))
                    << "\"" << t->text << "\" (" << testing_support::PathOf(*o) << ") is not "
                    << kLanguages[idioma];
            }
    }
    // Without this, a screen with nothing to read would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(seen, 0);
}

// The Menu row with language 1 becomes "Menu_English", which a test filter can pick out.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Screen, int>>& info) {
    const auto& [screen, idioma] = info.param;
    return std::string(screen.name) + "_" + kLanguages[idioma];
}

// Every screen is paired with every language: 18 rows and four languages make 72 tests, each
// opening its own game. Range leaves out its end, so the last language is kIdiomas - 1.
INSTANTIATE_TEST_SUITE_P(Screens, Language,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Range(0, textos::kIdiomas)),
                         CaseName);

}  // namespace
