/*
 * Tests how the lap counter turns paddle passes into the end of a draw. The start button sets the
 * drum turning and, after a short arming delay, opens the lap trigger; each tagged paddle arm
 * crossing it takes one off a count of three per turn. At the end the trigger closes, the nozzle
 * opens and the drum opens the pull-out point. Some tests let the real paddles sweep the trigger,
 * others call the handler directly to fix the moment of a pass. The turns setting lives in the
 * store, so it is written before loading and read again after a restart.
 */
#include <gtest/gtest.h>

#include "draw/DrawRig.h"

namespace draw_test {
namespace {

// Counts the paddle passes the lap trigger reports.
class Pases : public eng::Behaviour<Pases> {
public:
    int pases = 0;
    void OnTriggerEnter(eng::Collider& other) override {
        if (other.object().tag() == "palas") ++pases;
    }
};

struct PasesCase {
    int vueltas;
    bool infinito;  // the paddles keep turning after the count
};

class CuentaVueltasPases : public DrawTest, public ::testing::WithParamInterface<PasesCase> {};

TEST_P(CuentaVueltasPases, ThreePassesPerTurnThenTheLapTriggerIsOff) {
    const PasesCase c = GetParam();
    keys::SetInt(te.store(), keys::numeroVueltas, c.vueltas);
    // Filled in by the callback while Load builds the scene, so the callback has to be set first.
    Pases* pases = nullptr;
    // Ahead of the counter, so it also hears the pass that switches the trigger off.
    rig.onLap = [&](eng::Object& lap) { pases = &lap.Add<Pases>(); };
    Load();
    te.Frames(1);
    // Endless mode is switched on and the drum is already turning before the draw starts; it must
    // still be turning when the count ends.
    if (c.infinito) {
        rig.bombo->BomboInfinito();
        rig.bombo->ActivaBomboDeMenu();
    }
    rig.vueltas->BtnIniciaBombo();
    auto* lap = rig.vueltas->object().Get<eng::BoxCollider>();
    // The pull-out trigger opening marks the end of the count. The limit grows with the setting: 6
    // seconds for one turn, 22 for five.
    Until([&] { return rig.bombo->sacaBolas->enabled(); }, 4.0 * c.vueltas + 2);

    // The drum has three arms 120 degrees apart, so 5 turns mean 15 passes. The independent
    // counter shows that the trigger closed right after the last one.
    EXPECT_EQ(pases->pases, 3 * c.vueltas);
    EXPECT_FALSE(lap->enabled());
    EXPECT_TRUE(rig.vueltas->tobera->enabled());
    // The count is back at its full value, ready for the next start.
    EXPECT_EQ(rig.vueltas->nVueltas, 3 * c.vueltas);
    EXPECT_EQ(rig.bombo->bomboOn, c.infinito);

    // Paddles still sweeping the trigger are not counted until the next start.
    te.RunFor(4);
    EXPECT_EQ(pases->pases, 3 * c.vueltas);
    EXPECT_EQ(rig.vueltas->nVueltas, 3 * c.vueltas);
}

INSTANTIATE_TEST_SUITE_P(Settings, CuentaVueltasPases,
                         ::testing::Values(PasesCase{1, false}, PasesCase{5, false}, PasesCase{1, true}));

using CuentaVueltasTest = DrawTest;

// Nothing is stored beforehand, so starting must write the default of 1 and derive 3 passes from
// it.
TEST_F(CuentaVueltasTest, FirstRunStoresOneTurnAndSwitchesTheTriggersOff) {
    Load();
    te.Frames(1);
    EXPECT_EQ(keys::GetInt(te.store(), keys::numeroVueltas), 1);
    EXPECT_EQ(rig.vueltas->nVueltasPor, 1);
    EXPECT_EQ(rig.vueltas->nVueltas, 3);
    EXPECT_EQ(rig.texVueltas->text, "1");
    EXPECT_EQ(rig.imgVueltas->color, (eng::Color{1, 0, 1, 0.9f}));
    EXPECT_FALSE(rig.vueltas->object().Get<eng::BoxCollider>()->enabled());
    EXPECT_FALSE(rig.vueltas->tobera->enabled());
    EXPECT_FALSE(rig.vueltas->cuenco->enabled());
}

TEST_F(CuentaVueltasTest, PassesCountOnlyAfterTheArmingWindow) {
    Load();
    te.Frames(1);
    eng::Collider& pala = *rig.palas->Find("pala0")->Get<eng::BoxCollider>();
    // Opened by hand so that the start button can be seen closing them.
    rig.vueltas->tobera->SetEnabled(true);
    rig.vueltas->cuenco->SetEnabled(true);
    rig.vueltas->BtnIniciaBombo();
    EXPECT_FALSE(rig.vueltas->tobera->enabled());
    EXPECT_FALSE(rig.vueltas->cuenco->enabled());
    EXPECT_TRUE(rig.bombo->bomboOn);

    // The trigger arms about 0.3 seconds after the start: a pass at 0.28 is ignored, and by 0.32
    // the collider is on.
    te.RunFor(0.28);
    rig.vueltas->OnTriggerEnter(pala);
    EXPECT_EQ(rig.vueltas->nVueltas, 3);

    te.RunFor(0.04);
    ASSERT_TRUE(rig.vueltas->object().Get<eng::BoxCollider>()->enabled());
    rig.vueltas->OnTriggerEnter(*rig.palasInte->Get<eng::BoxCollider>());  // not tagged "palas"
    EXPECT_EQ(rig.vueltas->nVueltas, 3);
    rig.vueltas->OnTriggerEnter(pala);
    EXPECT_EQ(rig.vueltas->nVueltas, 2);

    // A new setting restarts the count of the draw under way.
    rig.vueltas->BtnNumeroVueltas();
    // One pass was already taken off, leaving 2. Going from 1 to 2 turns replaces that with a full
    // 6 instead of adding to it.
    EXPECT_EQ(rig.vueltas->nVueltas, 6);
}

// The stored setting before the press, the setting after it, and the tint expected for the new
// value.
struct Boton {
    int antes, despues;
    eng::Color tinte;
};

class CuentaVueltasBoton : public DrawTest, public ::testing::WithParamInterface<Boton> {};

TEST_P(CuentaVueltasBoton, CyclesStoresAndSurvivesARestart) {
    const Boton b = GetParam();
    keys::SetInt(te.store(), keys::numeroVueltas, b.antes);
    Load();
    te.Frames(1);
    rig.vueltas->BtnNumeroVueltas();
    EXPECT_EQ(rig.vueltas->nVueltasPor, b.despues);
    EXPECT_EQ(rig.vueltas->nVueltas, 3 * b.despues);
    EXPECT_EQ(keys::GetInt(te.store(), keys::numeroVueltas), b.despues);
    EXPECT_EQ(rig.texVueltas->text, std::to_string(b.despues));
    EXPECT_EQ(rig.imgVueltas->color, b.tinte);

    // The audio service is provided again before loading because the rig loads its clips through
    // it, and a fresh Rig drops the pointers into the earlier scene.
    te.Reopen();
    ProvideAudio();
    rig = Rig{};
    Load();
    te.Frames(1);
    EXPECT_EQ(rig.vueltas->nVueltasPor, b.despues);
    EXPECT_EQ(rig.imgVueltas->color, b.tinte);
}

constexpr eng::Color kUna{1, 0, 1, 0.9f};
constexpr eng::Color kVarias{0, 0.55f, 1, 0.9f};
// Covers the whole cycle, including the wrap from 5 back to 1. Only a single turn has its own
// tint; 2 to 5 share the other.
INSTANTIATE_TEST_SUITE_P(Values, CuentaVueltasBoton,
                         ::testing::Values(Boton{1, 2, kVarias}, Boton{2, 3, kVarias}, Boton{3, 4, kVarias},
                                           Boton{4, 5, kVarias}, Boton{5, 1, kUna}));

}  // namespace
}  // namespace draw_test
