#pragma once
// A test on the real game scene, on a store that outlives a reload.
#include <gtest/gtest.h>

#include <cstdint>

#include "ballset/PanelBolas.h"
#include "support/GameScene.h"
#include "support/TestEngine.h"

class EnJuego : public ::testing::Test {
protected:
    struct Def {
        std::uint64_t seed = 5;
        bool cargarAlEmpezar = true;  // else the test fills the store first and calls Cargar
        int frames = 2;               // run after each load
    };
    EnJuego() : EnJuego(Def{}) {}
    explicit EnJuego(const Def& d) : t(d.seed), def_(d) {}

    void SetUp() override {
        if (def_.cargarAlEmpezar) Cargar();
    }
    // Loads the scene again, as a restart of the app does; the store stays.
    void Cargar() {
        testing_support::LoadJuego(t.engine(), def_.frames);
        panel = &Get<PanelBolas>();
    }
    template <class T>
    T& Get() {
        return testing_support::Component<T>(t.scene());
    }

    testing_support::TestEngine t;
    PanelBolas* panel = nullptr;

private:
    Def def_;
};
