// The caller, its panel and the sound settings in the game scene as its builder lays it out, with
// the clips the build made, on the recording sound service.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "caller/Audio.h"
#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "control/Tablero.h"
#include "extras/UrlPelmar.h"
#include "game/Partida.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/system/Adverts.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Textos.h"
#include "support/EnJuego.h"

namespace {

using testing_support::TestEngine;

class Caller : public EnJuego {
protected:
    Caller() : EnJuego({.seed = 5, .cargarAlEmpezar = false, .frames = 1}) {}
    // Opens the game scene and runs its first frame: every component has started.
    void Open() {
        Cargar();
        caller = &Get<AudioBolas>();
        panel = &Get<CantaNumeros>();
        sonido = &Get<Audio>();
        t.audio().recording()->Clear();
    }
    std::vector<eng::PlayRecord> Voice() {
        std::vector<eng::PlayRecord> out;
        for (const eng::PlayRecord& p : t.audio().plays())
            if (p.source == caller->audMi->object().name()) out.push_back(p);
        return out;
    }
    std::vector<std::string> Clips() {
        std::vector<std::string> out;
        for (const eng::PlayRecord& p : Voice()) out.push_back(p.clip);
        return out;
    }
    double Length(const std::string& path) { return t.audio().Load(path)->length(); }
    double Now() { return t.engine().time().time; }
    double Real() { return t.engine().time().realTime; }
    // Clips sound in real time, and the scene runs the stored game speed.
    void RunReal(double seconds) { t.Frames(static_cast<int>(std::ceil(seconds / TestEngine::kFrame))); }

    // Null until Open fills them. The scene owns the components, so the fixture never deletes
    // them.
    AudioBolas* caller = nullptr;
    CantaNumeros* panel = nullptr;
    Audio* sonido = nullptr;
};

TEST(CallerClips, PathsAndColumnLetters) {
    EXPECT_EQ(idiomas::RutaNumero("esp", "e", "17", false), "esp/e17");
    EXPECT_EQ(idiomas::RutaNumero("esp", "e", "17", true), "abc/esp/e17");
    EXPECT_EQ(idiomas::RutaLetra("es", AudioBolas::SacarLetra(17)), "es/i");
    EXPECT_EQ(idiomas::RutaLetra("po", AudioBolas::SacarLetra(76)), "");
    struct {
        int n;
        const char* letra;
    } cases[] = {{1, "b"},  {15, "b"}, {16, "i"}, {30, "i"}, {31, "n"}, {45, "n"},
                 {46, "g"}, {60, "g"}, {61, "o"}, {75, "o"}, {76, ""},  {100, ""}};
    for (auto c : cases) EXPECT_EQ(AudioBolas::SacarLetra(c.n), c.letra) << c.n;
    for (int tipo = 0; tipo <= 4; ++tipo)
        EXPECT_EQ(keys::EsLetras(static_cast<keys::Tipo>(tipo)), tipo == 1 || tipo == 4);
}

// With no language stored, the first start writes the Spanish row. Reopen keeps the store, so the
// second start must read row 3 back and not write Spanish over it.
TEST_F(Caller, FirstRunStoresSpanishAndALaterStartKeepsTheChoice) {
    Open();
    eng::Store& s = t.store();
    EXPECT_EQ(keys::GetText(s, keys::IdiomaCarpeta), "esp");
    EXPECT_EQ(keys::GetText(s, keys::IdiomaAudio), "e");
    EXPECT_EQ(keys::GetInt(s, keys::IdiomaSelec), 0);
    EXPECT_EQ(keys::GetInt(s, keys::PrimeraCargaIdioma), 1);
    EXPECT_EQ(keys::GetText(s, keys::IdiomaCarpLetras), "es");
    caller->SelecIdioma(3);
    t.Reopen();
    Open();
    EXPECT_EQ(caller->idiomaSelec, 3);
    EXPECT_EQ(caller->idioma, "por");
    EXPECT_EQ(keys::GetText(t.store(), keys::IdiomaCarpLetras), "po");
    EXPECT_EQ(caller->banSelec->sprite, caller->bandera[3]);
}

// A first start reads and speaks the device's language, the labels and the invitation alike; with
// no device language known, Spanish.
TEST(CallerFirstStart, TakesTheDeviceLanguage) {
    const struct {
        const char* device;
        int fila;
        const char* carpeta;
        const char* recuperar;
    } cases[] = {{"Unknown", 0, "esp", "RECUPERAR"},
                 {"English", 1, "ing", "RECOVER"},
                 {"French", 2, "fra", "RÉCUPÉRER"},
                 {"Portuguese", 3, "por", "RECUPERAR"},
                 {"German", 1, "ing", "RECOVER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        TestEngine te;
        te.engine().Provide<eng::DeviceLanguage>(eng::DeviceLanguage::Fixed(c.device));
        AudioBolas* caller = &testing_support::Component<AudioBolas>(testing_support::LoadJuego(te.engine()));
        EXPECT_EQ(keys::GetInt(te.store(), keys::IdiomaSelec), c.fila);
        EXPECT_EQ(caller->idioma, c.carpeta);
        ASSERT_NE(caller->texMenuRecu, nullptr);
        EXPECT_EQ(caller->texMenuRecu->text, c.recuperar);
        const UrlPelmar* invitacion = te.scene().FindComponent<UrlPelmar>();
        ASSERT_TRUE(invitacion && invitacion->texExplica);
        EXPECT_EQ(invitacion->texExplica->text, textos::Texto(textos::Clave::Invitacion, c.fila));
    }
}

// Letters on: the letter at full volume, then, a short pause after it has ended, the number at the
// voice volume. A number above 75 has no letter: the number at once.
TEST_F(Caller, TheColumnLetterIsSaidFirstAndTheNumberAfterIt) {
    Open();
    keys::SetInt(t.store(), keys::IdiomaLetras, 1);
    keys::SetFloat(t.store(), keys::saveAudio, 0.6f);
    struct {
        const char* n;
        std::vector<std::string> clips;
    } cases[] = {{"15", {"es/b", "esp/e15"}},
                 {"16", {"es/i", "esp/e16"}},
                 {"75", {"es/o", "esp/e75"}},
                 {"76", {"esp/e76"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        t.RunFor(3);
        t.audio().recording()->Clear();
        const double start = Real();
        caller->CargarAudio(c.n);
        EXPECT_TRUE(caller->Hablando());
        EXPECT_DOUBLE_EQ(caller->InicioLlamada(), start);
        const double fin = caller->FinLlamada();
        t.RunFor(3);
        EXPECT_FALSE(caller->Hablando());
        ASSERT_EQ(Clips(), c.clips);
        const auto plays = Voice();
        // Foretold within the frame a part waits to start on.
        EXPECT_NEAR(fin, plays.back().realTime + plays.back().length, TestEngine::kFrame);
        EXPECT_NEAR(plays.front().realTime, start, 1e-9);
        EXPECT_FLOAT_EQ(plays.back().volume, 0.6f);
        if (plays.size() == 2) {
            EXPECT_FLOAT_EQ(plays.front().volume, 1.0f);
            const double gap = plays[1].realTime - plays[0].realTime - plays[0].length;
            EXPECT_GE(gap, 0.2 - 1e-6);
            EXPECT_LT(gap, 0.2 + TestEngine::kFrame);
        }
    }
}

// The second call on the stand follows the x1/x2 setting; picture cards are never spoken.
TEST_F(Caller, CalledTwiceOnceOrNotAtAll) {
    Open();
    struct {
        int xdos;
        int tipo;
        // Total for the first call and the repeat together: setting 0 gives two and setting 1
        // gives one. Type 2 gives none even with the setting at 0, while type 3 is spoken as
        // usual.
        int plays;
    } cases[] = {{0, 0, 2}, {1, 0, 1}, {0, 2, 0}, {0, 3, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "SaveAusXdos " << c.xdos << ", TipoBolas " << c.tipo);
        t.audio().recording()->Clear();
        keys::SetInt(t.store(), keys::SaveAusXdos, c.xdos);
        keys::SetInt(t.store(), keys::TipoBolas, c.tipo);
        caller->CargarAudio("42");
        // Lets the first call end before the repeat is started by hand as a coroutine.
        t.RunFor(2);
        caller->StartRoutine(caller->RepiteAudio());
        t.RunFor(2);
        // Builds a list of that many equal paths. With a count of 0 it is empty, so the same line
        // also checks for silence.
        EXPECT_EQ(Clips(), std::vector<std::string>(c.plays, "esp/e42"));
    }
}

TEST_F(Caller, LetteredBallsAreCalledFromTheirOwnClips) {
    Open();
    // Type 4 is one of the two lettered types, so the path must gain the "abc/" folder.
    keys::SetInt(t.store(), keys::TipoBolas, 4);
    caller->SelecIdioma(1);
    caller->CargarAudio("15");
    // One frame is enough because the column letters are off and no silent second comes first.
    t.Frames(1);
    EXPECT_EQ(Clips(), std::vector<std::string>{"abc/ing/i15"});
    // The replay takes its length from the plain clip whatever the ball type.
    EXPECT_FLOAT_EQ(caller->RepetirAudio("15"), static_cast<float>(Length("ing/i15")));
}

TEST_F(Caller, MutedNothingIsSpokenAndAReplayWaitsOnePointTwoSeconds) {
    Open();
    // The call is a toggle: this one mutes, and the same call further down brings the sound back.
    sonido->AudioOnOff();
    EXPECT_FLOAT_EQ(caller->RepetirAudio("7"), 1.2f);
    caller->CargarAudio("7");
    // Longer than the one-second wait for a letter, so a delayed number would show up as well.
    t.RunFor(1.5);
    EXPECT_TRUE(Voice().empty());
    sonido->AudioOnOff();
    EXPECT_FLOAT_EQ(caller->RepetirAudio("7"), static_cast<float>(Length("esp/e7")));
}

// The panel calls the drawn numbers in ascending order, each half a second after the last one has
// ended, in its flag's language, then restores the voice of the language chosen, which the labels
// kept all along. No advert follows.
TEST_F(Caller, ThePanelCallsTheDrawnNumbersInOrderAndRestoresTheLanguage) {
    Open();
    for (int n : {3, 12, 7}) keys::SetInt(t.store(), keys::NumerosBombo, n, 2);
    const double start = Real();
    panel->BtnIdiomaCanta(2);
    EXPECT_FALSE(panel->btnsOff);
    EXPECT_TRUE(panel->btnStop->activeSelf());
    // Only the voice changes language: the choice and the labels stay.
    EXPECT_EQ(keys::GetInt(t.store(), keys::IdiomaSelec), 0);
    EXPECT_EQ(caller->nuevo->text, "NUEVO");
    ASSERT_TRUE(t.RunUntil([&] { return panel->btnsOff; }, 10));
    ASSERT_EQ(Clips(), (std::vector<std::string>{"fra/f3", "fra/f7", "fra/f12"}));
    const auto plays = Voice();
    EXPECT_NEAR(plays[0].realTime - start, 0, 1e-9);
    for (int i : {1, 2}) {
        const double gap = plays[i].realTime - plays[i - 1].realTime - plays[i - 1].length;
        EXPECT_GE(gap, 0.5 - 1e-6);
        EXPECT_LT(gap, 0.5 + 2 * TestEngine::kFrame);
    }
    EXPECT_EQ(keys::GetInt(t.store(), keys::IdiomaSelec), 0);
    EXPECT_EQ(caller->idiomaSelec, 0);
    EXPECT_EQ(caller->idioma, "esp");
    EXPECT_EQ(caller->nuevo->text, "NUEVO");
    EXPECT_EQ(panel->imgBanSelec->sprite, panel->imgBanderas[0]);
    EXPECT_FALSE(panel->btnStop->activeSelf());
    EXPECT_TRUE(panel->btnAudRepetir->interactable);
    t.RunFor(1);
    EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 0);
}

TEST_F(Caller, StopEndsTheRunAtOnceAndNoMoreNumbersAreCalled) {
    Open();
    caller->SelecIdioma(1);
    for (int n : {5, 9, 20}) keys::SetInt(t.store(), keys::NumerosBombo, n, 2);
    panel->BtnIdiomaCanta(3);
    RunReal(Length("por/p5") + 0.6);
    panel->BtnStop();
    EXPECT_TRUE(panel->btnsOff);
    EXPECT_EQ(caller->idiomaSelec, 1);
    EXPECT_EQ(keys::GetText(t.store(), keys::IdiomaCarpeta), "ing");
    EXPECT_FALSE(panel->btnStop->activeSelf());
    // A new run at once is not joined by the stopped one.
    panel->BtnIdiomaCanta(0);
    t.RunFor(8);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"por/p5", "por/p9", "esp/e5", "esp/e9", "esp/e20"}));
    EXPECT_EQ(caller->idiomaSelec, 1);
    // The stopped number was not cut by the new run.
    const auto plays = Voice();
    EXPECT_GE(plays[2].realTime, plays[1].realTime + plays[1].length);
}

// A replay or its stop, with numbers or picture cards, brings no advert: adverts come only where
// a game starts.
TEST_F(Caller, AReplayBringsNoAdvert) {
    Open();
    for (int n : {4, 8}) keys::SetInt(t.store(), keys::NumerosBombo, n, 2);
    const auto shown = t.adverts().Calls(eng::Adverts::Call::Kind::ShowInterstitial).size();
    for (int tipo : {0, 2})
        for (bool parar : {false, true}) {
            SCOPED_TRACE(testing::Message() << "TipoBolas " << tipo << (parar ? ", stopped" : ""));
            keys::SetInt(t.store(), keys::TipoBolas, tipo);
            panel->BtnIdiomaCanta(1);
            if (parar) {
                t.RunFor(0.5);
                panel->BtnStop();
            }
            ASSERT_TRUE(t.RunUntil([&] { return panel->btnsOff; }, 10));
            t.RunFor(4);
            EXPECT_EQ(keys::GetInt(t.store(), keys::Publicidad), 0);
        }
    EXPECT_EQ(t.adverts().Calls(eng::Adverts::Call::Kind::ShowInterstitial).size(), shown);
}

// A new ball is said after the call still sounding, and takes the place of a repeat that has not
// begun; a repeat that has begun is said to its end.
TEST_F(Caller, ANewBallWaitsForTheVoiceAndSupersedesAnUnsaidRepeat) {
    Open();
    struct {
        double antes;  // real seconds from the repeat to the next ball
        std::vector<std::string> clips;
    } cases[] = {{0.1, {"esp/e55", "esp/e56", "esp/e56"}},
                 {Length("esp/e55") + 0.5, {"esp/e55", "esp/e55", "esp/e56", "esp/e56"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.antes);
        t.RunFor(8);
        t.audio().recording()->Clear();
        caller->CargarAudio("55");
        caller->StartRoutine(caller->RepiteAudio());
        RunReal(c.antes);
        caller->CargarAudio("56");
        const double inicio = caller->InicioLlamada();
        caller->StartRoutine(caller->RepiteAudio());
        t.RunFor(8);
        EXPECT_EQ(Clips(), c.clips);
        const auto plays = Voice();
        const auto e56 = std::find_if(plays.begin(), plays.end(),
                                      [](const eng::PlayRecord& p) { return p.clip == "esp/e56"; });
        ASSERT_NE(e56, plays.end());
        EXPECT_NEAR(e56->realTime, inicio, TestEngine::kFrame);
        for (std::size_t i = 1; i < plays.size(); ++i)
            EXPECT_GE(plays[i].realTime, plays[i - 1].realTime + plays[i - 1].length + 0.2 - 1e-6);
    }
}

// The labels and their font sizes in each language.
TEST_F(Caller, TheLabelsFollowTheLanguage) {
    Open();
    // The last-ten panel, whose labels these are, is not in the scene yet.
    caller->ultimasDiez = &t.scene().Create("ultimasDiez").Add<eng::Text>();
    caller->texBtnCartas = &t.scene().Create("texBtnCartas").Add<eng::Text>();
    caller->cerrar = &t.scene().Create("cerrar").Add<eng::Text>();
    struct {
        int idioma;
        const char* nuevo;
        int nuevoTam;
        const char* recuperar;
        int limiteTam;
        int ultimasTam;
        const char* texBtnCartas;
        const char* cerrar;  // the restart panel's close: never the recover button's word
        const char* nuBolas;
    } cases[] = {
        {0, "NUEVO", 181, "RECUPERAR", 152, 100, "TEXTO\nFOTO", "CERRAR", " Nº       VUELTAS\n      DE"},
        {1, "NEW", 181, "RECOVER", 152, 123, "PHOTO\nTEXT", "CLOSE", " Nº       LAPS\n      OF"},
        {2, "NOUVEAU", 135, "RÉCUPÉRER", 140, 92, "TEXTE\nPHOTO", "FERMER", " Nº       TOURS\n      DE"},
        {3, "NOVO", 181, "RECUPERAR", 152, 96, "TEXTO\nFOTO", "FECHAR", " Nº       VOLTAS\n      DE"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.idioma);
        caller->SelecIdioma(c.idioma);
        EXPECT_EQ(caller->nuevo->text, c.nuevo);
        EXPECT_EQ(caller->nuevo->fontSize, c.nuevoTam);
        EXPECT_EQ(caller->texMenuRecu->text, c.recuperar);
        EXPECT_EQ(caller->texMenuRepi->text, caller->repetir->text);
        EXPECT_EQ(caller->limiteBolas->fontSize, c.limiteTam);
        EXPECT_EQ(caller->limiteBolaSalir->text, caller->limiteBolas->text);
        EXPECT_EQ(caller->banSelec->sprite, caller->bandera[c.idioma]);
        EXPECT_EQ(caller->ultimasDiez->fontSize, c.ultimasTam);
        EXPECT_EQ(caller->texBtnCartas->text, c.texBtnCartas);
        EXPECT_EQ(caller->cerrar->text, c.cerrar);
        EXPECT_EQ(caller->nuBolas->text, c.nuBolas);
    }
    EXPECT_EQ(caller->ultimasDiez->text, "Ú\nL\nT\nI\nM\nA\nS\n\nD\nE\nZ\n\nB\nO\nL\nA\nS");
    // A row outside the table changes nothing.
    caller->SelecIdioma(7);
    EXPECT_EQ(caller->idiomaSelec, 3);
}

TEST_F(Caller, TheLettersSwitchRefusesWhereLettersCannotBeSaid) {
    Open();
    auto* board = Tablero::instancia;
    auto* balls = t.scene().FindComponent<PanelBolas>();
    struct {
        int numeroBolas;
        int tipo;
        int textura;
        int after;
    } cases[] = {{75, 0, 0, 1}, {90, 0, 0, 0}, {75, 1, 0, 0}, {75, 0, 1, 0}, {75, 2, 0, 0}};
    for (auto c : cases) {
        caller->DesactibarBtnLetras();
        balls->PonerBolas(c.numeroBolas);
        board->partida->PonerTipo(static_cast<juego::TipoBolas>(c.tipo));
        board->partida->PonerTextura(static_cast<juego::Textura>(c.textura));
        caller->BtnLetras();
        EXPECT_EQ(caller->IdiomaLetras, c.after) << c.numeroBolas << " " << c.tipo << " " << c.textura;
        EXPECT_EQ(caller->imgBtnLetras->color, c.after ? eng::Color::Green() : eng::Color::Red());
    }
    // Only the start of a game stores the switch.
    board->partida->PonerTipo(juego::TipoBolas::Numeros);
    board->partida->PonerTextura(juego::Textura::Color);
    caller->BtnLetras();
    EXPECT_EQ(keys::GetInt(t.store(), keys::IdiomaLetras), 0);
    caller->GuardarLetrasBolas();
    EXPECT_EQ(keys::GetInt(t.store(), keys::IdiomaLetras), 1);
}

TEST_F(Caller, TheLetterFolderIsStoredFromTheClipPrefix) {
    Open();
    // The two fields disagree on purpose: "fr" can only come from the prefix "f", while the saved
    // folder would have given "es".
    caller->audIdioma = "f";
    caller->idiomaLetrasGuar = "es";
    caller->GuardarAudio();
    EXPECT_EQ(keys::GetText(t.store(), keys::IdiomaCarpLetras), "fr");
}

TEST_F(Caller, AHeldVolumeStopsAtFullAndIsStoredOnRelease) {
    // Stored before Open together with the volume, so the start takes 0.5 as an earlier choice.
    keys::SetInt(t.store(), keys::InicioAudio, 1);
    keys::SetFloat(t.store(), keys::saveAudio, 0.5f);
    Open();
    EXPECT_FLOAT_EQ(sonido->audVolumen, 0.5f);
    // One call begins the hold, and the volume then rises with time until GuardarAudio ends it.
    sonido->AudioMas();
    t.RunFor(1);
    EXPECT_NEAR(sonido->audVolumen, 0.7f, 0.01f);
    // A rise of 0.2 a second reaches full after 2.5 seconds, so nine more would run far past 1
    // without the stop.
    t.RunFor(9);
    EXPECT_FLOAT_EQ(sonido->audVolumen, 1.0f);
    EXPECT_FLOAT_EQ(sonido->imgAudio->fillAmount(), 1.0f);
    // Still the old value, because the store is written on release and not while the volume moves.
    EXPECT_FLOAT_EQ(keys::GetFloat(t.store(), keys::saveAudio), 0.5f);
    sonido->GuardarAudio();
    EXPECT_FLOAT_EQ(keys::GetFloat(t.store(), keys::saveAudio), 1.0f);
    t.RunFor(1);
    EXPECT_FLOAT_EQ(sonido->audVolumen, 1.0f);
    // Effects down to nothing, and no further.
    sonido->AudioFxMenos();
    t.RunFor(6);
    sonido->GuardarFx();
    EXPECT_FLOAT_EQ(keys::GetFloat(t.store(), keys::saveAudioFx), 0.0f);
}

TEST_F(Caller, MuteEmptiesTheBarsButKeepsTheStoredVolumes) {
    keys::SetInt(t.store(), keys::InicioAudio, 1);
    keys::SetFloat(t.store(), keys::saveAudio, 0.8f);
    keys::SetFloat(t.store(), keys::saveAudioFx, 0.4f);
    Open();
    sonido->AudioOnOff();
    // Muting works on the listener, so it silences all sources at once and can leave the stored
    // volumes alone.
    EXPECT_EQ(t.audio().listenerVolume(), 0.0f);
    EXPECT_EQ(sonido->imgAudio->fillAmount(), 0.0f);
    EXPECT_EQ(sonido->imgAudioFx->fillAmount(), 0.0f);
    EXPECT_EQ(sonido->imgAudioOn->color, eng::Color::Red());
    EXPECT_FLOAT_EQ(keys::GetFloat(t.store(), keys::saveAudio), 0.8f);
    EXPECT_FLOAT_EQ(keys::GetFloat(t.store(), keys::saveAudioFx), 0.4f);
    // Muted, the x1/x2 switch does nothing.
    sonido->AudioXdos();
    // 0 is the x2 setting the test began with.
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveAusXdos), 0);
    sonido->AudioOnOff();
    // With the sound back on, the listener takes the stored voice volume and the bars refill to
    // 0.8 and 0.4.
    EXPECT_FLOAT_EQ(t.audio().listenerVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sonido->imgAudio->fillAmount(), 0.8f);
    EXPECT_FLOAT_EQ(sonido->imgAudioFx->fillAmount(), 0.4f);
    EXPECT_EQ(sonido->imgAudioOn->color, eng::Color::Green());
    // Muted again, a voice plus greens the switch and leaves the sound off.
    sonido->AudioOnOff();
    sonido->AudioMas();
    sonido->GuardarAudio();
    EXPECT_EQ(sonido->imgAudioOn->color, eng::Color::Green());
    EXPECT_EQ(t.audio().listenerVolume(), 0.0f);
}

// x2 to x1 and back, each time letting the player hear the choice: the language's sample call
// before anything was called, then the last number, twice in x2.
TEST_F(Caller, TheTwiceSwitchPlaysTheChoice) {
    Open();
    // With nothing stored the setting is 0, which shows as x2.
    EXPECT_TRUE(sonido->imgX2->activeSelf());
    EXPECT_FALSE(sonido->imgX1->activeSelf());
    // Nothing has been called since the scene opened, so the sample is played, and once because
    // the choice is now x1.
    sonido->AudioXdos();
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveAusXdos), 1);
    EXPECT_TRUE(sonido->imgX1->activeSelf());
    t.RunFor(3);
    EXPECT_EQ(Clips(), std::vector<std::string>{"esp/muestra"});
    t.audio().recording()->Clear();
    caller->CargarAudio("33");
    // The call has to be over before the switch replays it, or the two would mix.
    t.RunFor(2);
    sonido->AudioXdos();
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveAusXdos), 0);
    t.RunFor(3);
    // One play comes from the call made in x1 and two from the switch back to x2.
    EXPECT_EQ(Clips(), (std::vector<std::string>{"esp/e33", "esp/e33", "esp/e33"}));
    // Picture cards: the switch does nothing.
    keys::SetInt(t.store(), keys::TipoBolas, 2);
    sonido->AudioXdos();
    EXPECT_EQ(keys::GetInt(t.store(), keys::SaveAusXdos), 0);
}

// Two languages: each call whole in the voice's language, then whole in the second, each clip
// after the last has ended; the repeat on the stand says both again. The same language twice, or
// none, says it once.
TEST_F(Caller, ASecondLanguageSaysEachCallAgainInItUncut) {
    Open();
    keys::SetInt(t.store(), keys::SaveAusXdos, 0);
    struct {
        int primera, segunda, letras, tipo;
        const char* n;
        std::vector<std::string> clips;
    } cases[] = {{0, 3, 0, 0, "17", {"esp/e17", "por/p17"}},
                 {1, 2, 1, 0, "15", {"in/b", "ing/i15", "fr/b", "fra/f15"}},
                 {3, 0, 1, 0, "80", {"por/p80", "esp/e80"}},
                 {2, 1, 0, 1, "5", {"abc/fra/f5", "abc/ing/i5"}},
                 {2, 2, 0, 0, "17", {"fra/f17"}},
                 {0, -1, 0, 0, "17", {"esp/e17"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.primera << " then " << c.segunda << ", ball " << c.n);
        caller->SelecIdioma(c.primera);
        caller->SelecSegundoIdioma(c.segunda);
        keys::SetInt(t.store(), keys::IdiomaLetras, c.letras);
        keys::SetInt(t.store(), keys::TipoBolas, c.tipo);
        t.audio().recording()->Clear();
        caller->CargarAudio(c.n);
        const double fin = caller->FinLlamada();
        caller->StartRoutine(caller->RepiteAudio());
        RunReal(12);
        EXPECT_FALSE(caller->Hablando());
        std::vector<std::string> dos = c.clips;
        dos.insert(dos.end(), c.clips.begin(), c.clips.end());
        ASSERT_EQ(Clips(), dos);
        const auto plays = Voice();
        // Foretold within the frame each part waits to start on.
        const eng::PlayRecord& ultima = plays[c.clips.size() - 1];
        EXPECT_NEAR(fin, ultima.realTime + ultima.length, TestEngine::kFrame * c.clips.size());
        for (std::size_t i = 1; i < plays.size(); ++i)
            EXPECT_GE(plays[i].realTime, plays[i - 1].realTime + plays[i - 1].length + 0.2 - 1e-6) << i;
    }
}

// The second language is stored as it is chosen and read back on the next start; a store from
// before it has none; a row outside the table is refused.
TEST_F(Caller, TheSecondLanguageIsStoredAndAnOldStoreHasNone) {
    Open();
    EXPECT_EQ(caller->idiomaSegundo, -1);
    ASSERT_EQ(caller->imgSegundo.size(), 5u);
    EXPECT_EQ(caller->imgSegundo[0]->color, eng::Color::White());
    caller->SelecSegundoIdioma(1);
    EXPECT_EQ(keys::GetInt(t.store(), keys::IdiomaSegundo), 2);
    for (int fila : {4, -2}) caller->SelecSegundoIdioma(fila);
    EXPECT_EQ(caller->idiomaSegundo, 1);
    t.Reopen();
    Open();
    EXPECT_EQ(caller->idiomaSegundo, 1);
    EXPECT_EQ(caller->imgSegundo[2]->color, eng::Color::White());
    EXPECT_LT(caller->imgSegundo[0]->color.a, 1.0f);
}

// The caller panel's replay in a flag's language says each number in the second language too, and
// the next number waits for both.
TEST_F(Caller, TheReplaySaysEachNumberInBothLanguages) {
    Open();
    caller->SelecSegundoIdioma(0);
    for (int n : {3, 7}) keys::SetInt(t.store(), keys::NumerosBombo, n, 2);
    panel->BtnIdiomaCanta(2);
    ASSERT_TRUE(t.RunUntil([&] { return panel->btnsOff; }, 15));
    ASSERT_EQ(Clips(), (std::vector<std::string>{"fra/f3", "esp/e3", "fra/f7", "esp/e7"}));
    const auto plays = Voice();
    EXPECT_GE(plays[2].realTime, plays[1].realTime + plays[1].length + 0.5 - 1e-6);
    EXPECT_EQ(caller->idioma, "esp");
}

}  // namespace
