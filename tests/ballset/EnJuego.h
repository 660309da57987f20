#pragma once
// A fixture on the real game scene with its ball-set panel, on a store that outlives a reload.
#include <gtest/gtest.h>

#include "ballset/PanelBolas.h"
#include "platform/scene/Scene.h"
#include "scenes/Scenes.h"
#include "support/TestEngine.h"

class EnJuego : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterComponents();
        scenes::RegisterScenes(t.engine());
        Cargar();
    }
    // Loads the scene again, as a restart of the app does; the store stays.
    void Cargar() {
        t.engine().LoadScene("juego");
        t.Frames(2);  // started, and the board's ball set with them
        panel = t.scene().FindComponent<PanelBolas>();
        ASSERT_NE(panel, nullptr);
    }
    testing_support::TestEngine t{5};
    PanelBolas* panel = nullptr;
};
