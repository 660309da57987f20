// A saved game taken up again in the real game scene: the board, the drum, the counters, the
// last ten and the light ring come back from the store, and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ballset/DestruirBolas.h"
#include "control/CanvasUI.h"
#include "control/PartidaRig.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/Cuenco.h"
#include "game/Partida.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "scenes/DrumLayout.h"
#include "state/Keys.h"
#include "support/EnJuego.h"

namespace {

using namespace partida_test;

struct Partida {
    int tipo = 0;
    int textura = 0;
    int bolas = 75;          // balls 1 to this many were in the drum
    std::vector<int> orden;  // drawn, in order
};

class Recuperar : public EnJuego {
protected:
    Recuperar() : EnJuego({.seed = 5, .cargarAlEmpezar = false, .frames = 1}) {}

    // The store as play leaves it with the drum filled and `p.orden` drawn.
    void Guardar(const Partida& p) {
        eng::Store& s = t.store();
        keys::SetInt(s, keys::TipoBolas, p.tipo);
        keys::SetInt(s, keys::TexturaBolas, p.textura);
        keys::SetInt(s, keys::GuardarPartida, 1);
        for (int n = 0; n <= 100; ++n) keys::SetInt(s, keys::NumerosBombo, n, n >= 1 && n <= p.bolas ? 1 : 0);
        for (int n : p.orden) keys::SetInt(s, keys::NumerosBombo, n, 2);
        keys::SetInt(s, keys::BolasAnSalido, static_cast<int>(p.orden.size()));
        keys::SetInt(s, keys::BolasParaterminar, p.bolas - static_cast<int>(p.orden.size()));
        if (!p.orden.empty()) keys::SetText(s, keys::UltimaPosi, std::to_string(p.orden.back()));
        const std::vector<int> fila = Ultimas(p.orden);
        for (std::size_t i = 0; i < fila.size(); ++i)
            keys::SetInt(s, keys::GuardaNumeDiez, static_cast<int>(i), fila[i]);
        keys::SetInt(s, keys::diezCount, static_cast<int>(fila.size()));
    }
    void Abrir() {
        Cargar();
        tablero = &Get<Tablero>();
        ultimas = &Get<UltimasDiezBolas>();
        ui = &Get<CanvasUI>();
    }
    int Gate() { return keys::GetInt(t.store(), keys::Publicidad); }
    // The recover button twice, the second press once the advert was shown; then the routine's
    // steps run.
    void RecuperarDosVeces() {
        tablero->BtnRecuperarPartida();
        ASSERT_EQ(Gate(), 1);
        ASSERT_TRUE(t.RunUntil([&] { return Gate() == 2; }, 1));
        tablero->BtnRecuperarPartida();
        t.RunFor(0.3);
    }
    eng::Object& Ranura(int n) { return *t.scene().Find("tablero/T" + std::to_string(n)); }
    bool Luces(int n) { return Ranura(n).Child("luces")->activeSelf(); }
    eng::Image& Foto(int n) { return *Ranura(n).Find("imgF/foto")->Get<eng::Image>(); }
    std::set<int> EnBombo(const Partida& p) {
        std::set<int> quedan;
        for (int n = 1; n <= p.bolas; ++n) quedan.insert(n);
        for (int n : p.orden) quedan.erase(n);
        return quedan;
    }
    // Everything a recovered game shows, against the game that was saved.
    void Comprobar(const Partida& p, const Tablero::Fotos& fotos) {
        const std::set<int> dibujadas(p.orden.begin(), p.orden.end());
        for (int n = 1; n <= 100; ++n) {
            SCOPED_TRACE("slot " + std::to_string(n));
            EXPECT_EQ(Luces(n), n > p.bolas);
            EXPECT_EQ(Foto(n).enabled(), dibujadas.count(n) == 1);
            if (dibujadas.count(n)) {
                EXPECT_EQ(Foto(n).sprite, fotos.at(static_cast<std::size_t>(n)));
            }
        }
        EXPECT_EQ(Libres(t.scene()), EnBombo(p));
        for (eng::Object* b : t.scene().FindAllWithTag("bola"))
            EXPECT_TRUE(scenes::drum::InsideCage(b->transform().position())) << "ball " << b->name();
        EXPECT_EQ(t.scene().FindWithTag("bolaPadre"), nullptr);
        EXPECT_EQ(ui->cuentaBolas, static_cast<int>(p.orden.size()));
        EXPECT_EQ(ui->cuentaBolasFin, p.bolas - static_cast<int>(p.orden.size()));
        EXPECT_EQ(ui->texBolas->text, std::to_string(p.orden.size()));
        EXPECT_EQ(FilaMostrada(*ultimas, *tablero), Ultimas(p.orden));
        EXPECT_EQ(FilaGuardada(t.store()), Ultimas(p.orden));
        EXPECT_TRUE(ultimas->recuperarOn);
        if (!p.orden.empty()) {
            eng::Object& aro = ui->luzUltima->object();
            EXPECT_TRUE(aro.activeSelf());
            EXPECT_LT(
                eng::Distance(aro.transform().position(), Ranura(p.orden.back()).transform().position()),
                1e-3f);
        }
    }
    // The camera is back at its default view and the start button shows.
    void Listo() {
        ASSERT_TRUE(t.RunUntil([&] { return ui->btnGoo->activeSelf() && ui->btnAjusteOn; }, 20));
    }
    // One draw from the start button; the ball goes to the board at once, as a tap on it would.
    int UnaMas() {
        const int antes = keys::GetInt(t.store(), keys::BolasAnSalido);
        ui->BtnComienza();
        EXPECT_TRUE(
            t.RunUntil([&] { return keys::GetInt(t.store(), keys::BolasAnSalido) == antes + 1; }, 60));
        auto* cuenco = t.scene().FindComponent<Cuenco>();
        EXPECT_TRUE(t.RunUntil([&] { return cuenco->moveBola2 != nullptr; }, 20));
        cuenco->btnToqueBola();
        EXPECT_TRUE(t.RunUntil([&] { return cuenco->moveBola2 == nullptr; }, 10));
        return std::atoi(keys::GetText(t.store(), keys::UltimaPosi).c_str());
    }

    Tablero* tablero = nullptr;
    UltimasDiezBolas* ultimas = nullptr;
    CanvasUI* ui = nullptr;
};

// Three balls (the row filling) and twelve (the row full and shifted): the same game comes
// back, and the next ball goes into the next free slot or shifts the row.
TEST_F(Recuperar, AGameInProgressComesBackAndTheNextBallContinuesTheRow) {
    const std::vector<int> ordenes[] = {{5, 61, 23}, {7, 70, 3, 44, 12, 55, 31, 68, 2, 19, 40, 75}};
    for (const auto& orden : ordenes) {
        SCOPED_TRACE(orden.size());
        t.Reopen();
        Partida p{.orden = orden};
        Guardar(p);
        Abrir();
        RecuperarDosVeces();
        Comprobar(p, tablero->imgBolasColor);
        Listo();
        p.orden.push_back(UnaMas());
        EXPECT_EQ(EnBombo(p).count(p.orden.back()), 0u);
        EXPECT_EQ(FilaMostrada(*ultimas, *tablero), Ultimas(p.orden));
        EXPECT_EQ(FilaGuardada(t.store()), Ultimas(p.orden));
        EXPECT_EQ(ui->cuentaBolas, static_cast<int>(p.orden.size()));
        EXPECT_EQ(Libres(t.scene()), EnBombo(p));
    }
}

TEST_F(Recuperar, AFinishedGameShowsEveryPictureNoFreeBallAndTheEndSignASecondLater) {
    Partida p{.bolas = 30};
    p.orden.resize(30);
    std::iota(p.orden.begin(), p.orden.end(), 1);
    std::reverse(p.orden.begin(), p.orden.end());
    Guardar(p);
    Abrir();
    RecuperarDosVeces();
    Comprobar(p, tablero->imgBolasColor);
    EXPECT_FALSE(ui->texFinJuego->activeSelf());
    t.RunFor(0.8);  // 1 s after the counters came back, in game time
    EXPECT_TRUE(ui->texFinJuego->activeSelf());
    Listo();
    ui->BtnComienza();
    t.RunFor(10);
    EXPECT_EQ(keys::GetInt(t.store(), keys::BolasAnSalido), 30);
    EXPECT_EQ(ui->cuentaBolas, 30);
}

// What a press does before the recovery runs: asks for an advert, nothing without a saved game,
// and with the keypad open only closes it.
TEST_F(Recuperar, ThePressesBeforeTheRecovery) {
    Partida p{.orden = {4, 9}};
    Guardar(p);
    Abrir();
    tablero->BtnRecuperarPartida();
    EXPECT_EQ(Gate(), 1);
    t.RunFor(0.5);
    EXPECT_TRUE(t.scene().Find("tubos")->activeSelf());
    EXPECT_NE(t.scene().FindWithTag("bolaPadre"), nullptr);
    EXPECT_EQ(ui->cuentaBolas, 0);
    EXPECT_FALSE(Foto(4).enabled());

    ASSERT_EQ(Gate(), 2);
    eng::Animator& teclado = *DestruirBolas::instancia->aniTeclado;
    teclado.SetBool("teclado", true);
    tablero->BtnRecuperarPartida();
    EXPECT_FALSE(teclado.GetBool("teclado"));
    EXPECT_EQ(Gate(), 2);
    t.RunFor(0.3);
    EXPECT_EQ(ui->cuentaBolas, 0);

    keys::SetInt(t.store(), keys::GuardarPartida, 0);
    keys::SetInt(t.store(), keys::Publicidad, 0);
    tablero->BtnRecuperarPartida();
    EXPECT_EQ(Gate(), 0);
}

// Each ball type comes back on its recovery set with its look; the custom-colour letters, which
// have no set of their own, on the lettered one in the custom colour.
TEST_F(Recuperar, EachTypeComesBackOnItsSetAndLook) {
    const struct {
        int tipo, textura, bolas;
        const char* material;  // of a free ball
        bool letras;           // the board's letter overlay shows
    } casos[] = {
        {0, 1, 75, "matBolasColor", false},  {1, 0, 27, "matBolasABC", true},
        {2, 0, 75, "matTextu63", false},     {3, 2, 90, "matBolasColorEmi", false},
        {4, 2, 27, "matBolasABCemi", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        t.Reopen();
        Partida p{.tipo = c.tipo, .textura = c.textura, .bolas = c.bolas, .orden = {3, 1, 20}};
        Guardar(p);
        Abrir();
        RecuperarDosVeces();
        const Tablero::Fotos* fotos[] = {&tablero->imgBolasMadera, &tablero->imgBolasColorABC,
                                         &tablero->imgCartas, &tablero->imgCuston, &tablero->imgCustonABC};
        Comprobar(p, *fotos[c.tipo]);
        EXPECT_EQ(static_cast<int>(tablero->tipoBola()), c.tipo);
        EXPECT_EQ(t.scene().Find("tablero/tableroABC")->activeSelf(), c.letras);
        eng::Object* libre = nullptr;
        for (eng::Object* b : t.scene().FindAllWithTag("bola"))
            if (b->name() == "2") libre = b;
        ASSERT_NE(libre, nullptr);
        // The card balls' two materials split the set at card 63.
        EXPECT_EQ(libre->Get<eng::MeshRenderer>()->material->name, c.material);
    }
}

// The app closed between two writes of one draw: the recovery makes the game whole again. Each
// case starts from a game of twelve balls drawn and stored whole, then a thirteenth, ball 50,
// touches the bowl and the close cuts its writes short as the case says.
TEST_F(Recuperar, ACloseBetweenTheWritesOfADrawLosesNoDrawnBall) {
    const std::vector<int> doce = {7, 70, 3, 44, 12, 55, 31, 68, 2, 19, 40, 75};
    auto conCincuenta = [&](const std::vector<int>& orden) {
        std::vector<int> o = orden;
        o.push_back(50);
        return o;
    };
    const struct {
        const char* caso;
        std::vector<int> orden;  // as stored before the thirteenth
        std::function<void(eng::Store&)> cortar;
        bool dibujada;  // ball 50 counts as drawn
    } casos[] = {
        {"named, its state not yet written", doce,
         [](eng::Store& s) { keys::SetText(s, keys::UltimaPosi, "50"); }, false},
        {"drawn, nothing more", doce,
         [](eng::Store& s) {
             keys::SetText(s, keys::UltimaPosi, "50");
             keys::SetInt(s, keys::NumerosBombo, 50, 2);
         },
         true},
        {"counted, the full row shifted half way", doce,
         [](eng::Store& s) {
             keys::SetText(s, keys::UltimaPosi, "50");
             keys::SetInt(s, keys::NumerosBombo, 50, 2);
             keys::SetInt(s, keys::BolasAnSalido, 13);
             keys::SetInt(s, keys::BolasParaterminar, 62);
             for (int i = 0; i < 4; ++i)
                 keys::SetInt(s, keys::GuardaNumeDiez, i, keys::GetInt(s, keys::GuardaNumeDiez, i + 1));
         },
         true},
        {"its slot of a row filling written, the count not raised",
         {7, 70, 3, 44, 12},
         [](eng::Store& s) {
             keys::SetText(s, keys::UltimaPosi, "50");
             keys::SetInt(s, keys::NumerosBombo, 50, 2);
             keys::SetInt(s, keys::GuardaNumeDiez, 5, 50);
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        t.Reopen();
        Guardar({.orden = c.orden});
        c.cortar(t.store());
        Abrir();
        RecuperarDosVeces();
        const Partida p{.orden = c.dibujada ? conCincuenta(c.orden) : c.orden};
        Comprobar(p, tablero->imgBolasColor);
        EXPECT_EQ(keys::GetInt(t.store(), keys::BolasAnSalido), static_cast<int>(p.orden.size()));
        EXPECT_EQ(keys::GetInt(t.store(), keys::BolasParaterminar), 75 - static_cast<int>(p.orden.size()));
    }
}

}  // namespace

namespace {

// The recovery sets hold their balls in the drum, apart, so a recovered game settles at once.
TEST_F(Recuperar, TheRecoverySetsStandInTheDrum) {
    Abrir();
    for (const eng::Object* set :
         {tablero->instBolaColorR, tablero->instBolaABCR, tablero->instBolaCartaR, tablero->instBolaCusR}) {
        ASSERT_NE(set, nullptr);
        SCOPED_TRACE(set->name());
        const auto& bolas = set->children();
        for (std::size_t i = 0; i < bolas.size(); ++i) {
            const eng::Vec3 p = bolas[i]->transform().position();
            EXPECT_TRUE(scenes::drum::InsideCage(p)) << bolas[i]->name();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(eng::Distance(p, bolas[j]->transform().position()), 2 * scenes::drum::kBallRadius);
        }
    }
}

}  // namespace
