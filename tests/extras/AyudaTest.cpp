/*
 * Works the help menu through its buttons and its component, in a scene built by OutsideKit, and
 * checks what the player would hear, see and have opened. Stored settings, the device language and
 * the opener are put in place before Load, so the scene starts with them. Menu state is read from
 * the animator, sounds and opened addresses from the test engine's records, and the fallback
 * message from its own panel.
 */
#include "extras/Ayuda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/OutsideKit.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Object.h"
#include "platform/system/Opener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"

namespace {

using testing_support::OutsideKit;

// Calls the button's handler directly, so it works on controls that are out of sight too. A
// missing path fails the test but only leaves this helper; the caller goes on.
void Click(OutsideKit& kit, const std::string& path) {
    eng::Object* o = kit.te.scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->Get<eng::Button>()->onClick();
}

// Reads the animator's flag, which a click changes at once; the slide itself needs frames to run.
bool Abierto(const Ayuda& a) {
    return a.object().Get<eng::Animator>()->GetBool("ayuda");
}

TEST(Ayuda, TheHelpButtonTogglesTheMenuWithAClickHalfBelowTheEffectsVolume) {
    const struct {
        float fx;
        // The effects volume less 0.5, held at zero: 0.8 gives 0.3, and 0.2 gives 0 rather than
        // -0.3. A click at volume 0 still counts as a play.
        float click;
    } cases[] = {{1.0f, 0.5f}, {0.8f, 0.3f}, {0.5f, 0.0f}, {0.2f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fx);
        OutsideKit kit;
        keys::SetFloat(kit.te.store(), keys::saveAudioFx, c.fx);
        kit.Load();
        Ayuda& ayuda = *kit.parts.ayuda;
        // Counted after Load, so that only the clicks below add to it.
        const std::size_t before = kit.te.audio().plays().size();
        Click(kit, "canvasUI/btnAyuda");
        EXPECT_TRUE(Abierto(ayuda));
        ASSERT_EQ(kit.te.audio().plays().size(), before + 1);
        EXPECT_NEAR(kit.te.audio().plays().back().volume, c.click, 1e-5);
        EXPECT_EQ(kit.te.audio().plays().back().clip, "fx/boton");
        Click(kit, "canvasUI/btnAyuda");
        EXPECT_FALSE(Abierto(ayuda));
        // The close control only closes.
        Click(kit, "canvasUI/zonaAyuda/ayuda/btnCerrarAyuda");
        EXPECT_FALSE(Abierto(ayuda));
        Click(kit, "canvasUI/btnAyuda");
        Click(kit, "canvasUI/zonaAyuda/ayuda/btnCerrarAyuda");
        EXPECT_FALSE(Abierto(ayuda));
        // Five clicks were made, three on the help button and two on the close control; only the
        // first three sound.
        EXPECT_EQ(kit.te.audio().plays().size(), before + 3);
    }
}

TEST(Ayuda, TheMenuSlidesInToItsZoneAndOutOfSight) {
    OutsideKit kit;
    kit.Load();
    eng::RectTransform& menu = *kit.parts.ayuda->object().Get<eng::RectTransform>();
    EXPECT_GT(menu.anchoredPosition.x, 1000);
    Click(kit, "canvasUI/btnAyuda");
    // Time enough for the whole slide, which ends with the menu at x 0; closed, it rests beyond
    // 1000.
    kit.te.RunFor(0.5);
    EXPECT_NEAR(menu.anchoredPosition.x, 0, 1e-3);
    kit.parts.ayuda->CerrarMenu();
    kit.te.RunFor(0.5);
    EXPECT_GT(menu.anchoredPosition.x, 1000);
}

TEST(Ayuda, LinksOpenTheirAddressesAndNothingButPlainHttpOrHttps) {
    OutsideKit kit;
    kit.Load();
    Click(kit, "canvasUI/zonaAyuda/ayuda/btnWebAyuda");
    Click(kit, "canvasUI/zonaAyuda/ayuda/btnWebAutor");
    const std::vector<std::string> links = kit.te.opener().opened();
    ASSERT_EQ(links.size(), 2u);
    // rfind from position 0 can only match at the very start, so this is a prefix test.
    for (const std::string& l : links) EXPECT_EQ(l.rfind("https://", 0), 0u) << l;

    // A query with ?, = and & is let through, while $( ), a semicolon or backticks refuse an
    // address even when its scheme is right.
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/ayuda?tema=1&idioma=es", true},
        {"http://example.org/", true},
        {"https://example.org/$(reboot)", false},
        {"https://example.org/a;rm", false},
        {"https://example.org/`id`", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The kit is shared by the cases and has already opened two links, so each case compares
        // with its own starting count.
        const std::size_t before = kit.te.opener().opened().size();
        kit.parts.ayuda->AbrirURL(c.url);
        EXPECT_EQ(kit.te.opener().opened().size(), before + (c.opened ? 1 : 0));
    }
}

TEST(Ayuda, TheLinksShowTheTitlesOfTheirPagesInTheDeviceLanguage) {
    const struct {
        const char* language;
        const char* help;
        const char* maker;
    } cases[] = {
        {"Spanish", "Ayuda del juego", "Página del autor"},
        {"Portuguese", "Ajuda do jogo", "Página do autor"},
        {"French", "Aide du jeu", "Page de l'auteur"},
        {"English", "Game help", "The maker's page"},
        {"German", "Game help", "The maker's page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A new kit for each case, as the device language is provided before the scene is built.
        OutsideKit kit(c.language);
        kit.Load();
        const auto titulo = [&](const char* link) {
            return kit.te.scene()
                .Find(std::string("canvasUI/zonaAyuda/ayuda/") + link + "/titulo")
                ->Get<eng::Text>()
                ->text;
        };
        EXPECT_EQ(titulo("btnWebAyuda"), c.help);
        EXPECT_EQ(titulo("btnWebAutor"), c.maker);
    }
}

TEST(Ayuda, WithoutABrowserThePlayerIsShownTheAddressToType) {
    // No opener program at all, and one that starts but finds no browser (xdg-open exits 3).
    for (const char* program : {"bombo-no-such-opener", "false"}) {
        SCOPED_TRACE(program);
        OutsideKit kit("French");
        // Replaces the test engine's opener with one that runs this program, so the failure is a
        // real one.
        kit.te.engine().Provide<eng::Opener>(eng::Opener::MakeSystem(program));
        // The message is in the player's language, which a French device's first start chose.
        keys::SetInt(kit.te.store(), keys::IdiomaSelec, 2);
        kit.Load();
        eng::Object& aviso = *kit.parts.avisoDireccion;
        EXPECT_FALSE(aviso.activeSelf());
        kit.parts.ayuda->AbrirURL("https://example.org/aide");
        // The program's failure comes in real time, not game time, so frames run against the real
        // clock.
        ASSERT_TRUE(kit.RunUntilReal([&] { return aviso.activeSelf(); }, 5));
        const std::string text = aviso.Find("panel/texDireccion")->Get<eng::Text>()->text;
        EXPECT_EQ(text,
                  "Impossible d'ouvrir le navigateur. Saisissez cette adresse :\nhttps://example.org/aide");
        Click(kit, "canvasDireccion/panel/btnCerrarDireccion");
        EXPECT_FALSE(aviso.activeSelf());
        // A refused address shows nothing: it is not one to type either.
        kit.parts.ayuda->AbrirURL("https://example.org/$(id)");
        kit.te.RunFor(1);
        EXPECT_FALSE(aviso.activeSelf());
    }
    // An opener that does its work shows nothing.
    OutsideKit kit;
    // The program true exits with 0 whatever it is given, which counts as an opened address.
    kit.te.engine().Provide<eng::Opener>(eng::Opener::MakeSystem("true"));
    kit.Load();
    kit.parts.ayuda->AbrirURL("https://example.org/aide");
    kit.te.RunFor(1);
    EXPECT_FALSE(kit.parts.avisoDireccion->activeSelf());
}

}  // namespace
