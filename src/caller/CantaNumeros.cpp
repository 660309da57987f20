/*
 * Calls the numbers already drawn over again, in a language picked for that replay alone. The
 * chosen language is lent to the shared caller's voice, the drawn balls are gathered from the
 * store, and a coroutine says them one at a time while replaying each board picture. btnsOff is
 * true while the panel is idle and bars a second start. A run that finishes and one that is
 * stopped both go through Terminar, which restores the voice and the panel.
 */
#include "caller/CantaNumeros.h"

#include <algorithm>
#include <string>

#include "looks/TextoCartas.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

constexpr int kTipoCartas = static_cast<int>(keys::Tipo::Cartas);
constexpr int kUltimaBola = 100;
constexpr eng::Vec2 kPosicionTexto{-55, 410};  // where the card caption returns after a run
constexpr double kPausa = 0.5;                 // real seconds between one number and the next

// Scene references may be null, so these three helpers skip a missing object.
void Mostrar(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}
void Usable(eng::Button* b, bool on) {
    if (b) b->interactable = on;
}
void Encender(eng::Image* img, bool on) {
    if (img) img->SetEnabled(on);
}

}  // namespace

void CantaNumeros::Bandera(int idioma) {
    // An index outside 0 to 3 leaves the flag as it was.
    if (imgBanSelec && idioma >= 0 && idioma < idiomas::kIdiomas) imgBanSelec->sprite = imgBanderas[idioma];
}

void CantaNumeros::BtnIdiomaCanta(int idioma) {
    stopOn = false;
    Mostrar(btnStop, false);
    if (!btnsOff) return;
    Usable(btnAudRepetir, false);
    if (btnCanta) btnCanta->SetBool("cantaNumero", !btnCanta->GetBool("cantaNumero"));
    // VozDe leaves the stored choice alone, so the store still holds the language that Terminar
    // must bring back.
    idiGuarda = keys::GetInt(store(), keys::IdiomaSelec);
    Bandera(idioma);
    scrAudioBolas->VozDe(idioma);
    RecojeNumeros();
}

void CantaNumeros::RecojeNumeros() {
    if (keys::GetTipo(store()) == keys::Tipo::Cartas) {
        tipoBola = kTipoCartas;
        if (texNombreCarta) texNombreCarta->text.clear();
    } else if (panelOn) {
        panelOn->color = eng::Color::Clear();
    }
    stopOn = false;
    Mostrar(btnStop, true);
    Encender(panelOn, true);
    btnsOff = false;
    // BtnIdiomaCanta toggles this flag just before, so it can arrive here false.
    if (btnCanta && !btnCanta->GetBool("cantaNumero")) btnCanta->SetBool("cantaNumero", true);
    Usable(btnAudRepetir, false);
    for (int i = 0; i <= kUltimaBola; ++i)
        if (keys::GetEstado(store(), i) == keys::Estado::Sacada) {
            // Adds to the list without clearing it: Terminar must have emptied it, or numbers left
            // over would be called twice.
            numTablero.push_back(i);
            std::sort(numTablero.begin(), numTablero.end());
        }
    if (keys::GetInt(store(), keys::Publicidad) == 2) keys::SetInt(store(), keys::Publicidad, 3);
    // A stopped run may still be waiting out its last call: it must not go on beside this one.
    StopRoutine(carga_);
    carga_ = StartRoutine(CargaElAudio());
}

eng::Routine CantaNumeros::CargaElAudio() {
    const eng::Audio* audio = engine().Service<eng::Audio>();
    // With the volume at zero nothing is called or waited for, and the run goes straight to
    // Terminar.
    if (audio && audio->listenerVolume() > 0) {
        // The list may be cleared by the stop button while a call sounds; walk a copy.
        const std::vector<int> numeros = numTablero;
        for (int n : numeros) {
            if (stopOn) break;
            // The store is scanned from 0, but the board starts at 1: ball 17 uses picture 16, and
            // 0 would wrap round in the unsigned index below.
            if (n == 0) continue;
            const std::string valor = std::to_string(n);
            AudioBolas* caller = scrAudioBolas;
            const float largo = caller ? caller->RepetirAudio(valor) : 0.0f;
            if (caller) caller->CargarAudio(valor);
            const std::size_t i = static_cast<std::size_t>(n - 1);
            if (eng::Object* foto = i < imgFTablero.size() ? imgFTablero[i] : nullptr) {
                aniFoto = foto->Get<eng::Animator>();
                foto->SetActive(false);
                // Enabled while the picture is off, so the animator is already on when the picture
                // comes back.
                if (aniFoto) aniFoto->SetEnabled(true);
                foto->SetActive(true);
            }
            // The call plays to its end in real time, whatever the game's speed; a card or a
            // missing clip says nothing, and the run waits as long for it.
            if (caller && caller->Hablando()) {
                while (time().realTime < caller->FinLlamada() + kPausa) co_await eng::Wait(0);
            } else {
                co_await eng::Wait(largo);
            }
        }
    }
    Terminar();
    // After BtnStop the saved caption is empty, so the routine's late end does not bring the old
    // card name back.
    if (texNombreCarta) {
        texNombreCarta->text = texUltimaCarta;
        if (auto* r = texNombreCarta->object().Get<eng::RectTransform>())
            r->anchoredPosition = kPosicionTexto;
    }
}

// Back to the language chosen before the run, and the panel idle.
void CantaNumeros::Terminar() {
    // After a stop this runs twice, from BtnStop and again when the waiting routine ends. Each
    // step sets a fixed state, so the repeat changes nothing.
    numTablero.clear();
    Usable(btnAudRepetir, true);
    scrAudioBolas->VozDe(idiGuarda);
    Bandera(idiGuarda);
    btnsOff = true;
    Encender(panelOn, false);
    Mostrar(btnStop, false);
}

void CantaNumeros::BtnStop() {
    // The routine sees this only before its next number, so it first waits out the current call;
    // the panel is freed at once.
    stopOn = true;
    Terminar();
    texUltimaCarta.clear();
    if (tipoBola == kTipoCartas && texNombreCarta) texNombreCarta->text.clear();
}

void CantaNumeros::EnVuelo(const juego::Bola& bola) {
    if (bola.carta) RecuperaTexto();
}

void CantaNumeros::RecuperaTexto() {
    // Only the first request in each half second saves the caption; later ones are ignored until
    // RetardoTexto reopens the gate.
    if (!texRecuperaOn) return;
    texUltimaCarta = texNombreCarta ? texNombreCarta->text : std::string();
    texRecuperaOn = false;
    StartRoutine(RetardoTexto());
}

eng::Routine CantaNumeros::RetardoTexto() {
    co_await eng::Wait(0.5);
    texRecuperaOn = true;
}

void CantaNumeros::RecuperraPartida(int idioma) {
    Bandera(idioma);
    // Unlike a replay, this goes through SelecIdioma rather than VozDe, and nothing here saves the
    // earlier language to return to.
    scrAudioBolas->SelecIdioma(idioma);
}

void CantaNumeros::Register(reg::Registry& r) {
    r.Class<CantaNumeros>("CantaNumeros")
        .Unica("scrAudioBolas", &CantaNumeros::scrAudioBolas)
        .Unica("scrTextoCartas", &CantaNumeros::scrTextoCartas)
        .Ref("btnStop", &CantaNumeros::btnStop)
        .Ref("btnAudRepetir", &CantaNumeros::btnAudRepetir)
        .Ref("btnCanta", &CantaNumeros::btnCanta)
        .Ref("imgBanSelec", &CantaNumeros::imgBanSelec)
        .Ref("panelOn", &CantaNumeros::panelOn)
        .OptionalRef("imgFTablero", &CantaNumeros::imgFTablero, "a caller panel in a scene without the board")
        .OptionalRef("texNombreCarta", &CantaNumeros::texNombreCarta,
                     "a caller panel in a scene without picture cards")
        .OptionalRef("aniFoto", &CantaNumeros::aniFoto, "set by play: the board picture being called again")
        .Op("BtnIdiomaCanta", &CantaNumeros::BtnIdiomaCanta)
        .Op("BtnStop", &CantaNumeros::BtnStop)
        .Op("RecuperaTexto", &CantaNumeros::RecuperaTexto)
        .Op("RecuperraPartida", &CantaNumeros::RecuperraPartida)
        .Field("btnsOff", &CantaNumeros::btnsOff)
        .Field("stopOn", &CantaNumeros::stopOn)
        .Field("texUltimaCarta", &CantaNumeros::texUltimaCarta);
}
