// Whole headless games in every language, speed and call setting, and in two languages at once:
// each call plays to its end on the voice, in real time, before the next clip starts, and the
// voice keeps up with the draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "caller/AudioBolas.h"
#include "control/CanvasUI.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "state/Keys.h"
#include "state/Velocidades.h"
#include "support/GameScene.h"
#include "support/TestEngine.h"

namespace {

// Real seconds from a ball reaching the bowl to the start of its call: at most the parts of the
// call before it that had already begun, and their pauses.
constexpr double kRetrasoMaximo = 3;

struct Juego {
    int idioma;
    int speed;         // the stored "SaveSpeed": 0, 1 or 2 for 1, 1.5 or 2 times
    int segundo = -1;  // the language each call is said in after the first, or none
};

class CallQueue : public ::testing::TestWithParam<Juego> {};

std::string Fila(const Juego& j) {
    const std::string dos = j.segundo < 0 ? "" : std::string("_") + idiomas::kTabla[j.segundo].carpeta;
    return std::string(idiomas::kTabla[j.idioma].carpeta) + dos + "_speed" + std::to_string(j.speed);
}

// Tubes 6 and 7, 51 to 70: the longest numbers of every language, with the letters g and o.
constexpr int kTubos[] = {5, 6};
constexpr int kSorteos = 8;
constexpr double kLimite = 400;  // game seconds for the whole game: more has failed

// Plays the two tubes in automatic mode until kSorteos balls have reached the bowl and their calls
// had `despues` real seconds to end; fills `llegadas` with the real time of each ball's arrival.
void Jugar(testing_support::TestEngine& t, std::vector<std::string>& bolas, std::vector<double>& llegadas,
           double despues) {
    eng::Scene& scene = testing_support::LoadJuego(t.engine());
    auto* panel = &testing_support::Component<PanelBolas>(scene);
    auto& ui = testing_support::Component<CanvasUI>(scene);
    for (int tubo : kTubos) panel->BtnSelecTubo(tubo);
    panel->Comenzar();
    ASSERT_TRUE(t.RunUntil([&] { return keys::GetInt(t.store(), keys::Publicidad) == 2; }, 1));
    panel->Comenzar();
    ASSERT_TRUE(t.RunUntil([&] { return panel->tubos && !panel->tubos->activeSelf(); }, 120));
    t.RunFor(1.5);
    ui.BtnAutoOnOff();
    std::string ultima;
    const double fin = t.engine().time().time + kLimite;
    double hasta = 0;
    while (t.engine().time().time < fin &&
           (llegadas.size() < kSorteos || t.engine().time().realTime < hasta)) {
        t.Frames(1);
        const std::string b = keys::GetText(t.store(), keys::UltimaPosi);
        if (b == ultima || b.empty() || llegadas.size() == kSorteos) continue;
        ultima = b;
        bolas.push_back(b);
        llegadas.push_back(t.engine().time().realTime);
        // No more draws; room for the last call and its repeat to be said.
        if (llegadas.size() < kSorteos) continue;
        ui.BtnAutoOnOff();
        hasta = llegadas.back() + despues;
    }
    ASSERT_EQ(llegadas.size(), static_cast<std::size_t>(kSorteos));
}

// The clips of ball n's call, in order: letter and number, then the same in the second language.
std::vector<std::string> Llamada(const Juego& j, const std::string& n, bool letras) {
    std::vector<std::string> out;
    for (int idioma : {j.idioma, j.segundo}) {
        if (idioma < 0) continue;
        const idiomas::Idioma& f = idiomas::kTabla[idioma];
        if (letras) out.push_back(idiomas::RutaLetra(f.carpetaLetras, AudioBolas::SacarLetra(std::stoi(n))));
        out.push_back(idiomas::RutaNumero(f.carpeta, f.prefijo, n, false));
    }
    return out;
}

TEST_P(CallQueue, EveryCallPlaysToItsEndAndTheVoiceKeepsUp) {
    const Juego j = GetParam();
    const idiomas::Idioma& fila = idiomas::kTabla[j.idioma];
    for (int xdos : {0, 1})
        for (int letras : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "SaveAusXdos " << xdos << ", IdiomaLetras " << letras);
            testing_support::TestEngine t(11 + j.idioma);
            eng::Store& s = t.store();
            keys::SetInt(s, keys::PrimeraCargaIdioma, 1);
            keys::SetInt(s, keys::IdiomaSelec, j.idioma);
            keys::SetText(s, keys::IdiomaCarpeta, fila.carpeta);
            keys::SetText(s, keys::IdiomaAudio, fila.prefijo);
            keys::SetText(s, keys::IdiomaCarpLetras, fila.carpetaLetras);
            keys::SetInt(s, keys::IdiomaLetras, letras);
            keys::SetInt(s, keys::SaveAusXdos, xdos);
            keys::SetInt(s, keys::SaveSpeedInicio, 1);
            keys::SetInt(s, keys::SaveSpeed, j.speed);
            keys::SetInt(s, keys::IdiomaSegundo, j.segundo + 1);
            const bool dos = j.segundo >= 0;
            std::vector<std::string> bolas;
            std::vector<double> llegadas;
            Jugar(t, bolas, llegadas, dos ? 20 : 10);
            if (HasFatalFailure()) return;
            ASSERT_FLOAT_EQ(t.engine().timeScale(), velocidades::Para(j.speed)->escala);

            std::vector<eng::PlayRecord> plays;
            for (const eng::PlayRecord& p : t.audio().plays())
                if (p.source == AudioBolas::instancia->audMi->object().name()) plays.push_back(p);
            // Never cut: each play starts after the one before it has ended, in real time.
            for (std::size_t i = 1; i < plays.size(); ++i)
                EXPECT_GE(plays[i].realTime, plays[i - 1].realTime + plays[i - 1].length - 1e-6)
                    << plays[i - 1].clip << " is cut by " << plays[i].clip;
            // Every ball is called in the order drawn, its letter first when letters are on, then
            // the same in the second language, soon after it reaches the bowl; with x2 at least
            // the last one is heard twice.
            std::size_t k = 0;
            for (std::size_t b = 0; b < bolas.size(); ++b) {
                const std::string& n = bolas[b];
                const std::vector<std::string> llamada = Llamada(j, n, letras == 1);
                // Found by its number: the letter before it may be another ball's too.
                const std::size_t antes = letras ? 1 : 0;
                while (k < plays.size() && plays[k].clip != llamada[antes]) ++k;
                ASSERT_TRUE(k >= antes && k - antes + llamada.size() <= plays.size())
                    << "ball " << n << " is never called whole";
                k -= antes;
                for (std::size_t i = 0; i < llamada.size(); ++i)
                    ASSERT_EQ(plays[k + i].clip, llamada[i]) << "ball " << n;
                EXPECT_GE(plays[k].realTime, llegadas[b] - 1e-6) << "ball " << n;
                EXPECT_LE(plays[k].realTime - llegadas[b], kRetrasoMaximo * (dos ? 2 : 1)) << "ball " << n;
                k += llamada.size();
            }
            const auto veces = std::count_if(plays.begin(), plays.end(), [&](const eng::PlayRecord& p) {
                return p.clip == idiomas::RutaNumero(fila.carpeta, fila.prefijo, bolas.back(), false);
            });
            EXPECT_EQ(veces, xdos == 0 ? 2 : 1);
            EXPECT_FALSE(AudioBolas::instancia->Hablando());
        }
}

std::vector<Juego> Todos() {
    std::vector<Juego> out;
    for (int idioma = 0; idioma < idiomas::kIdiomas; ++idioma)
        for (int speed : {0, 1, 2}) out.push_back({idioma, speed});
    // Two languages: each language first and second once, and every speed.
    for (Juego j : {Juego{0, 0, 3}, Juego{1, 1, 2}, Juego{2, 2, 0}, Juego{3, 2, 1}}) out.push_back(j);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Calls, CallQueue, testing::ValuesIn(Todos()),
                         [](const testing::TestParamInfo<Juego>& i) { return Fila(i.param); });

}  // namespace
