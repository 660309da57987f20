#pragma once
// A scene of the outside world's panels as the game builds them, over a bare HUD and menu, on a
// test engine with a device language and a real connection probe.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpProbe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/system/DeviceLanguage.h"
#include "scenes/Building.h"
#include "scenes/OutsideWorld.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace testing_support {

struct OutsideKit {
    TestEngine te;
    scenes::OutsideParts parts;

    // The probe gives up on a silent server after `timeout` seconds of real time.
    explicit OutsideKit(const std::string& language = "English", double timeout = 1) {
        scenes::RegisterComponents();
        Services(language, timeout);
    }
    void Services(const std::string& language, double timeout = 1) {
        te.engine().Provide<eng::DeviceLanguage>(eng::DeviceLanguage::Fixed(language));
        te.engine().Provide<eng::HttpProbe>(eng::HttpProbe::MakeNetwork({.timeout = timeout}));
    }
    void Load() {
        te.Load([&](eng::Scene& s) {
            eng::Object& hud = scenes::building::ScreenCanvas(s, "canvasUI", 0);
            s.Create("texFinJuego", &hud).SetActive(false);
            eng::Object& menu = scenes::building::ScreenCanvas(s, "canvasBolasUI", 21);
            parts = scenes::BuildOutsideWorld(s, {.hud = &hud, .menu = &menu});
            reg::Registry::Instance().Wire(s);
        });
        te.Frames(1);
    }
    // What the game shows as a game comes into play with `bolas` to draw, reaches its end sign,
    // and goes back to the menu.
    void EmpiezaPartida(int bolas) {
        keys::SetInt(te.store(), keys::BolasParaterminar, bolas);
        te.scene().Find("canvasBolasUI")->SetActive(false);
        te.Frames(1);
    }
    void FinPartida() {
        keys::SetInt(te.store(), keys::BolasParaterminar, 0);
        te.scene().Find("canvasUI/texFinJuego")->SetActive(true);
        te.Frames(1);
    }
    void Menu() {
        te.scene().Find("canvasUI/texFinJuego")->SetActive(false);
        te.scene().Find("canvasBolasUI")->SetActive(true);
        te.Frames(1);
    }
    // Runs frames until cond holds or `seconds` of real time pass: for what the network answers.
    bool RunUntilReal(const std::function<bool()>& cond, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!cond()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            te.Frames(1);
        }
        return true;
    }
    // Closes the app and opens it again on the same store, language and probe.
    void Restart(const std::string& language = "English") {
        te.Reopen();
        Services(language);
        Load();
    }
};

}  // namespace testing_support
