// The range keypad on the real game scene: typing and its check, entering through the advert gate,
// the removal of the balls outside the range, and the cut count of the presets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "control/CanvasUI.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "scenes/Demo.h"
#include "state/Keys.h"
#include "support/EnJuego.h"

namespace {

class DestruirBolasTest : public EnJuego {
protected:
    void SetUp() override {
        EnJuego::SetUp();
        d = DestruirBolas::instancia;
        ASSERT_NE(d, nullptr);
    }
    // Keys as a player presses them: "D" and "H" choose a field, "<" deletes, digits type.
    void Teclas(const std::string& teclas) {
        for (char c : teclas) {
            if (c == 'D')
                d->Desde();
            else if (c == 'H')
                d->Hasta();
            else if (c == '<')
                d->Atras();
            else
                d->Teclado(std::string(1, c));
        }
    }
    bool Abierto() const { return d->aniTeclado->GetBool("teclado"); }
    std::vector<std::string> Bolas() {
        std::vector<std::string> out;
        if (eng::Object* set = t.scene().FindWithTag("bolaPadre"))
            for (eng::Object* b : set->children()) out.push_back(b->name());
        return out;
    }
    DestruirBolas* d = nullptr;
};

TEST_F(DestruirBolasTest, FirstStartShowsZeroToHundred) {
    EXPECT_EQ(d->texDesde->text, "0");
    EXPECT_EQ(d->texHasta->text, "100");
    EXPECT_EQ(d->minBolas, 0);
    EXPECT_EQ(d->maxBolas, 100);
    EXPECT_FALSE(Abierto());
}

TEST_F(DestruirBolasTest, TypingAndDeletingFollowTheCheck) {
    struct Case {
        const char* teclas;
        const char* desde;
        const char* hasta;
        int minBolas, maxBolas;
        float introAlfa;  // 1: the last value passed, 0: refused
        const char* total;
    };
    const Case cases[] = {
        {"H2", "0", "2", 0, 2, 1, "2"},
        {"H20", "0", "20", 0, 20, 1, "20"},
        {"H200", "0", "100", 0, 100, 1, "100"},
        {"H2005", "0", "5", 0, 5, 1, "5"},      // typing into a field at 100 starts a new number
        {"H50D60", "0", "50", 0, 50, 0, "50"},  // 60 above 50: refused to 0
        {"H50D6", "6", "50", 6, 50, 1, "45"},
        {"D10H5", "10", "5", 10, 5, 1, "0"},  // still typing: nothing tested, a negative count shows 0
        {"D10H50", "10", "50", 10, 50, 1, "41"},
        {"D10H20", "10", "20", 10, 20, 1, "11"},
        {"D9<", "0", "100", 0, 100, 1, "100"},   // deleting the only digit leaves 0
        {"D100", "0", "100", 0, 100, 0, "100"},  // the lower bound never reaches the upper
        {"H99<", "0", "9", 0, 9, 1, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teclas);
        d->texDesde->text = "0";
        d->texHasta->text = "100";
        d->minBolas = 0;
        d->maxBolas = 100;
        Teclas(c.teclas);
        EXPECT_EQ(d->texDesde->text, c.desde);
        EXPECT_EQ(d->texHasta->text, c.hasta);
        EXPECT_EQ(d->minBolas, c.minBolas);
        EXPECT_EQ(d->maxBolas, c.maxBolas);
        EXPECT_EQ(d->btnIntro->color.a, c.introAlfa);
        EXPECT_EQ(panel->texTotalBolas->text, c.total);
    }
}

TEST_F(DestruirBolasTest, EnteringARangeKeepsExactlyItsBalls) {
    struct Case {
        const char* teclas;
        int desde, hasta, count;
    };
    for (const Case& c : {Case{"H75", 0, 75, 75}, Case{"D10H20", 10, 20, 11}}) {
        SCOPED_TRACE(c.teclas);
        Cargar();  // a fresh scene on the same store, which holds the last range
        d = DestruirBolas::instancia;
        d->SacarTeclado();
        ASSERT_TRUE(Abierto());
        d->texHasta->text = "100";
        Teclas(c.teclas);
        keys::SetInt(t.store(), keys::Publicidad, 2);
        d->SacarTeclado();
        EXPECT_EQ(keys::GetInt(t.store(), keys::DesdeMin), c.desde);
        EXPECT_EQ(keys::GetInt(t.store(), keys::HastaMax), c.hasta);
        EXPECT_EQ(keys::GetInt(t.store(), keys::TecladoActivo), 1);
        t.Frames(1);
        for (int n = 1; n <= 100; ++n) {
            const bool dentro = n >= c.desde && n <= c.hasta;
            EXPECT_EQ(keys::GetInt(t.store(), keys::NumerosBombo, std::to_string(n)), dentro ? 1 : 0) << n;
        }
        EXPECT_TRUE(Bolas().empty()) << "the kept balls left the set, the others are gone";
        EXPECT_EQ(static_cast<int>(t.scene().FindAllWithTag("bola").size()), c.count);
        EXPECT_TRUE(Abierto());
        t.RunFor(0.15);
        EXPECT_FALSE(Abierto());
        EXPECT_TRUE(panel->tecladoOnOk);
        EXPECT_EQ(panel->numeroBolas, c.count);
    }
}

TEST_F(DestruirBolasTest, AOneBallRangeIsRefused) {
    d->SacarTeclado();
    Teclas("D5H5");
    keys::SetInt(t.store(), keys::Publicidad, 2);
    d->SacarTeclado();
    EXPECT_EQ(d->texHasta->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Abierto());
    EXPECT_EQ(keys::GetInt(t.store(), keys::TecladoActivo), 0);
    EXPECT_EQ(Bolas().size(), 100u);
    Teclas("9");  // the next digit turns the field green again
    EXPECT_EQ(d->texHasta->color, (eng::Color{0, 1, 0, 1}));
}

TEST_F(DestruirBolasTest, EnterWaitsForTheAdvertGate) {
    d->SacarTeclado();
    Teclas("D10H20");
    d->SacarTeclado();
    EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 1);
    EXPECT_EQ(Bolas().size(), 100u);
    d->SacarTeclado();  // at 1, nothing
    EXPECT_EQ(Bolas().size(), 100u);
    EXPECT_TRUE(Abierto());
}

TEST_F(DestruirBolasTest, TheCutKeepsTheFirstBalls) {
    for (int corte : {75, 0}) {
        SCOPED_TRACE(corte);
        Cargar();
        d = DestruirBolas::instancia;
        d->BtnSelecBolas(corte);
        d->DestruirBolasNoSelec();
        t.Frames(1);
        const std::vector<std::string> bolas = Bolas();
        ASSERT_EQ(bolas.size(), corte ? 75u : 100u);
        EXPECT_EQ(bolas.back(), corte ? "75" : "100");
        EXPECT_EQ(d->bolas, 0);
    }
}

}  // namespace

namespace {

// A demo of a count that is neither a preset nor whole tubes types its range on the keypad.
TEST_F(DestruirBolasTest, TheDemoTypesItsRangeOnTheKeys) {
    std::ostringstream log;
    ASSERT_EQ(scenes::RunDemo(t.engine(), 13, log), 0) << log.str();
    EXPECT_EQ(keys::GetInt(t.store(), keys::TecladoActivo), 1);
    EXPECT_EQ(keys::GetInt(t.store(), keys::DesdeMin), 0);
    EXPECT_EQ(keys::GetInt(t.store(), keys::HastaMax), 13);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(keys::GetInt(t.store(), keys::NumerosBombo, std::to_string(n)), n <= 13 ? 2 : 0) << n;
}

}  // namespace
