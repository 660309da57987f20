// The outside world's panels in the game scene: where they hang and what starts the probes.
#include <gtest/gtest.h>

#include "extras/Ayuda.h"
#include "extras/ControlAnuncios.h"
#include "extras/PublicidadOn.h"
#include "extras/UrlPelmar.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/GameScene.h"
#include "support/TestEngine.h"

namespace {

// Uses the full game scene rather than OutsideKit's bare one, so it proves that the panels are
// wired to the real menu, HUD and start button.
TEST(OutsideWorld, TheGameSceneHasThePanelsAndItsFirstGameStartsTheProbes) {
    testing_support::TestEngine te;
    eng::Scene& s = testing_support::LoadJuego(te.engine());
    for (const char* path :
         {"controlAnuncios", "publicidadOn/panel/TexAviso", "publicidadOn/panel/btnCerrarAviso",
          "canvasBolasUI/urlPelmar/panel/btnUrlPelmar", "canvasBolasUI/urlPelmar/panel/btnCerrar",
          "canvasUI/btnAyuda", "canvasUI/zonaAyuda/ayuda/btnWebAyuda", "canvasDireccion"})
        EXPECT_NE(s.Find(path), nullptr) << path;
    PublicidadOn& p = testing_support::Component<PublicidadOn>(s);
    EXPECT_EQ(PublicidadOn::instancia, &p);
    // The search and the path must lead to the same component, which shows that the panel hangs
    // where the menu expects it.
    EXPECT_EQ(s.FindComponent<UrlPelmar>(), s.Find("canvasBolasUI/urlPelmar")->Get<UrlPelmar>());
    EXPECT_NE(s.FindComponent<Ayuda>(), nullptr);
    EXPECT_EQ(ControlAnuncios::instancia, s.FindComponent<ControlAnuncios>());
    EXPECT_FALSE(p.avisoVisible());
    EXPECT_FALSE(p.urlWeb.empty());

    // The start press that asks for the advert starts nothing; the game coming into play does.
    EXPECT_EQ(p.canvasBolasUI, s.Find("canvasBolasUI"));
    // OutsideKit starts a game by hiding canvasBolasUI and ends it by showing texFinJuego, so the
    // component must hold this scene's own two objects.
    EXPECT_EQ(p.texFinJuego, s.Find("canvasUI/texFinJuego"));
    s.Find("canvasBolas/panIzqNumBolas/btn75")->Get<eng::Button>()->onClick();
    eng::Button& start = *s.Find("canvasBolas/btnComenZar")->Get<eng::Button>();
    start.onClick();
    te.Frames(2);
    EXPECT_FALSE(p.mostraOn);
    EXPECT_FALSE(p.EnJuego());
    // The second press is the one that brings the game into play, and the countdown starts with
    // it.
    start.onClick();
    te.Frames(1);
    EXPECT_TRUE(p.EnJuego());
    EXPECT_TRUE(p.mostraOn);
    // The frame just run may already have taken its share of the countdown, hence the tolerance.
    EXPECT_NEAR(p.tiempo, PublicidadOn::kTrasAviso, 0.1);
}

}  // namespace
