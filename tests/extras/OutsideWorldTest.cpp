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
#include "scenes/Scenes.h"
#include "support/TestEngine.h"

namespace {

TEST(OutsideWorld, TheGameSceneHasThePanelsAndItsStartButtonStartsTheProbes) {
    testing_support::TestEngine te;
    scenes::RegisterComponents();
    scenes::RegisterScenes(te.engine());
    te.engine().LoadScene("juego");
    te.Frames(1);
    eng::Scene& s = te.scene();
    for (const char* path :
         {"controlAnuncios", "publicidadOn/panel/TexAviso", "publicidadOn/panel/btnCerrarAviso",
          "canvasBolasUI/urlPelmar/panel/btnUrlPelmar", "canvasBolasUI/urlPelmar/panel/btnCerrar",
          "canvasUI/btnAyuda", "canvasUI/zonaAyuda/ayuda/btnWebAyuda", "canvasDireccion"})
        EXPECT_NE(s.Find(path), nullptr) << path;
    ASSERT_NE(PublicidadOn::instancia, nullptr);
    EXPECT_EQ(s.FindComponent<UrlPelmar>(), s.Find("canvasBolasUI/urlPelmar")->Get<UrlPelmar>());
    EXPECT_NE(s.FindComponent<Ayuda>(), nullptr);
    EXPECT_EQ(ControlAnuncios::instancia, s.FindComponent<ControlAnuncios>());
    EXPECT_FALSE(PublicidadOn::instancia->avisoVisible());
    EXPECT_FALSE(PublicidadOn::instancia->urlWeb.empty());

    // The start of a game closes the notice as well as asking for its advert.
    s.Find("canvasBolas/btnComenZar")->Get<eng::Button>()->onClick();
    EXPECT_TRUE(PublicidadOn::instancia->mostraOn);
    EXPECT_FLOAT_EQ(PublicidadOn::instancia->tiempo, PublicidadOn::kTrasAviso);
}

}  // namespace
