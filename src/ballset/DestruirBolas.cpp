/*
 * Takes a range of balls typed on a keypad, or a cut count given by a preset, and removes from the
 * set the balls that fall outside it. Digits go into one of two text fields, and a change is
 * checked before it is kept as a bound. Entering settles the bounds, hands the balls in range to
 * the drum, destroys the others and, after a short wait, starts the filling through PanelBolas. A
 * cut works in two steps: balls past it are hidden while the player chooses, and destroyed when
 * the filling begins.
 */
#include "ballset/DestruirBolas.h"

#include <charconv>
#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
#include "ballset/Publicidad.h"
#include "caller/AudioBolas.h"
#include "control/CanvasUI.h"
#include "control/Tablero.h"
#include "control/UltimasDiezBolas.h"
#include "draw/NumeroBola.h"
#include "game/Partida.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

namespace {

const eng::Color kVerde{0, 1, 0, 1};
const eng::Color kBlanco{1, 1, 1, 1};
const eng::Color kRojo{1, 0, 0, 1};

// The number a field shows; a field holds at most three digits, so this never overflows.
int Numero(const eng::Text& campo) {
    // from_chars leaves n as it is when the text is empty, so an empty field counts as 0; "007"
    // gives 7.
    int n = 0;
    const char* b = campo.text.data();
    std::from_chars(b, b + campo.text.size(), n);
    return n;
}

}  // namespace

DestruirBolas::~DestruirBolas() {
    if (instancia == this) instancia = nullptr;
}

void DestruirBolas::Start() {
    instancia = this;
    bolas = 0;
    desHasOn = true;
    minBolas = keys::GetInt(store(), keys::DesdeMin);
    maxBolas = keys::GetInt(store(), keys::HastaMax);
    // A game begun without the keypad stores 0 for both bounds, so an upper bound of 0 is read as
    // the full 100.
    if (maxBolas == 0) maxBolas = 100;
    texHasta->text = std::to_string(maxBolas);
    texDesde->text = std::to_string(minBolas);
    texDesde->color = kVerde;
    texHasta->color = kBlanco;
    Intro(true);
}

int DestruirBolas::Cuenta(int desde, int hasta) {
    // A lower bound of 0 adds no ball: 0 to 20 gives 20, 5 to 20 gives 16, and 20 to 5 gives -14,
    // which is returned as 0.
    const int n = desde >= 1 ? hasta - desde + 1 : hasta;
    return n < 0 ? 0 : n;
}

void DestruirBolas::MostrarCuenta() {
    scrPanelBolas->texTotalBolas->text = std::to_string(Cuenta(Numero(*texDesde), Numero(*texHasta)));
}

void DestruirBolas::Intro(bool ok) {
    btnIntro->color = ok ? kVerde : eng::Color{0, 1, 0, 0};
}

// --- choosing the field, typing and deleting ---------------------------------------------------

void DestruirBolas::Desde() {
    desHasOn = true;
    texDesde->color = kVerde;
    texHasta->color = kBlanco;
}

void DestruirBolas::Hasta() {
    desHasOn = false;
    texDesde->color = kBlanco;
    texHasta->color = kVerde;
    // Digito adds nothing to a field of three characters, so a full 100 has to go before digits
    // can be typed.
    if (texHasta->text == "100") texHasta->text = "0";
}

void DestruirBolas::Teclado(std::string numero) {
    // Only one decimal digit is a key of the keypad.
    if (numero.size() != 1 || numero[0] < '0' || numero[0] > '9') return;
    if (desHasOn)
        TecladoDesde(numero);
    else
        TecladoHasta(numero);
}

void DestruirBolas::Digito(eng::Text& campo, const std::string& numero) {
    if (campo.text == "000") campo.text.clear();
    if (campo.text.size() <= 2) campo.text += numero;
    // With 75 in the field a 3 makes 753, which is over 100 and becomes 100.
    if (Numero(campo) > 100) campo.text = "100";
    // Removes a leading zero: 0 and then 7 makes 07, which is below 10 and becomes 7.
    if (Numero(campo) < 10 && campo.text.size() <= 2) campo.text = numero;
    // May put the field back to 0, so the callers read their bound from the field after this
    // returns.
    CompruebaValor(Numero(campo));
}

void DestruirBolas::TecladoDesde(std::string numero) {
    Digito(*texDesde, numero);
    minBolas = Numero(*texDesde);
}

void DestruirBolas::TecladoHasta(std::string numero) {
    if (texHasta->color == kRojo) texHasta->color = kVerde;
    if (texHasta->text == "100") texHasta->text = "0";
    Digito(*texHasta, numero);
    maxBolas = Numero(*texHasta);
}

void DestruirBolas::Atras() {
    eng::Text& campo = Campo();
    if (!campo.text.empty()) campo.text.pop_back();
    if (campo.text.empty()) campo.text = "0";
    CompruebaValor(Numero(campo));
    (desHasOn ? minBolas : maxBolas) = Numero(campo);
}

void DestruirBolas::CompruebaValor(int valor) {
    if (desHasOn) {
        // The lower bound must stay strictly below the upper: with 50 above, 6 and then 0 makes
        // 60, which is refused, and the field returns to 0.
        const bool ok = valor < Numero(*texHasta);
        if (!ok) texDesde->text = "0";
        Intro(ok);
    } else if (texHasta->text.size() > texDesde->text.size()) {
        // While the upper field is no longer than the lower one the player may still be typing.
        const bool ok = Numero(*texDesde) < valor;
        if (!ok) texHasta->text = "0";
        // With 20 below and 50 above the lengths are equal, so this is skipped and the button
        // keeps its state; Entrar compares the two again.
        Intro(ok);
    }
    MostrarCuenta();
    if (Numero(*texHasta) > 75 && scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
}

// --- opening and entering ----------------------------------------------------------------------

void DestruirBolas::SacarTeclado() {
    if (!aniTeclado->GetBool("teclado")) {
        // Called before the flag is set, because Ninguna closes an open keypad; it also blanks the
        // total, which MostrarCuenta then fills in.
        scrPanelBolas->Ninguna();
        aniTeclado->SetBool("teclado", true);
        MostrarCuenta();
        return;
    }
    Entrar();
}

void DestruirBolas::Entrar() {
    int a = Numero(*texDesde);
    int b = Numero(*texHasta);
    MostrarCuenta();
    // Equal bounds such as 5 and 5 are refused too; the upper field stays red until a digit is
    // typed into it or a field is chosen.
    if (a >= b) {
        eng::Audio* audio = engine().Service<eng::Audio>();
        auto* fuente = btnIntro->object().Get<eng::AudioSource>();
        if (audio && fuente) {
            fuente->SetVolume(keys::GetFloat(store(), keys::saveAudioFx));
            fuente->Play();
        }
        texHasta->color = kRojo;
        return;
    }
    // Only the answer 2 lets the enter go on; with another the press ends here, before a ball is
    // touched.
    if (publicidad::Pasa(*this, texOtraVez, textos::Clave::OtraVezTeclado) != 2) return;
    if (texOtraVez) texOtraVez->text.clear();
    scrUltimasDiezBolas->BorrarNumeros();
    CanvasUI* hud = scrCanvasUI;
    if (keys::GetInt(store(), keys::TecladoActivo) == 1 && hud && hud->repeTeclado) {
        // A repeat plays the stored range and not the typed one; a and b follow it, so the writes
        // below store the same range again.
        minBolas = a = keys::GetInt(store(), keys::DesdeMin);
        maxBolas = b = keys::GetInt(store(), keys::HastaMax);
        scrPanelBolas->texTotalBolas->text = std::to_string(Cuenta(a, b));
        hud->repeTeclado = false;
    } else {
        // The bounds follow the fields, whichever of them was typed into last.
        minBolas = a;
        maxBolas = b;
    }
    keys::SetInt(store(), keys::TecladoActivo, 1);
    // Uses minBolas and maxBolas, so it must come after they are settled, and sets puestas_, which
    // RetardoDestruir hands on.
    DestruirBolasDeTeclado();
    StartRoutine(RetardoDestruir());
    // ComenzarDeTeclado reads both bounds from the store once RetardoDestruir has waited, so they
    // must be written in this call.
    keys::SetInt(store(), keys::HastaMax, b);
    keys::SetInt(store(), keys::DesdeMin, a);
    if (hud) hud->TexNuBolasReinicio();
    // Column letters name a set of 75 at most; a switch here could turn them on for a bigger one.
    if (b > 75 && scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
}

void DestruirBolas::DestruirBolasDeTeclado() {
    // While this is up PanelBolas::TecladoColoca answers true and DestruirBolasNoSelec makes no
    // cut.
    btnIntroOk = true;
    puestas_ = 0;
    eng::Object* set = scene().FindWithTag("bolaPadre");
    // A set of fewer balls has only those it has.
    std::vector<eng::Object*> bolas(101, nullptr);
    // Collected by number first, because Detach below takes balls out of the set's children, which
    // must not change while they are walked.
    if (set)
        for (eng::Object* bola : set->children())
            if (const int n = NumeroBola::De(*bola); n >= 1 && n <= 100)
                bolas[static_cast<std::size_t>(n)] = bola;
    for (int n = 1; n <= 100; ++n) {
        eng::Object* bola = bolas[static_cast<std::size_t>(n)];
        if (!bola) continue;
        if (n >= minBolas && n <= maxBolas) {
            scrTablero->EnBombo(n);
            // Out of the set, so it outlives the set's destruction when the drum closes.
            bola->SetActive(true);
            bola->Detach();
            // A range of 1 to 30 on the 27 letters counts 27, the balls that are really there to
            // be poured.
            ++puestas_;
        } else {
            scene().Destroy(*bola);
        }
    }
    btnIntroOk = false;
}

eng::Routine DestruirBolas::RetardoDestruir() {
    co_await eng::Wait(0.1);
    aniTeclado->SetBool("teclado", false);
    // The filling waits for the balls that are there, never for numbers the set has not got.
    scrPanelBolas->ComenzarDeTeclado(puestas_);
}

void DestruirBolas::OcultarTecladoNoIntro() {
    if (!aniTeclado->GetBool("teclado")) return;
    btnIntroOk = false;
    aniTeclado->SetBool("teclado", false);
}

// --- the cut count -----------------------------------------------------------------------------

void DestruirBolas::BtnSelecBolas(int numero) {
    // A lettered set has no cut. For numbers the caller sets the game's count first, since the
    // label below reads it.
    if (partida->tipo() == juego::TipoBolas::Letras) return;
    bolas = numero;
    // The label shows the set's count, which the cut follows.
    scrPanelBolas->texTotalBolas->text = std::to_string(partida->bolas());
    MostrarCorte();
}

void DestruirBolas::MostrarCorte() {
    eng::Object* set = scene().FindWithTag("bolaPadre");
    if (!set) return;
    // The cut goes by position and not by ball number: with 75, positions 0 to 74 stay in view and
    // those from 75 on are hidden.
    const std::vector<eng::Object*> hijos = set->children();
    for (std::size_t i = 0; i < hijos.size(); ++i)
        hijos[i]->SetActive(bolas == 0 || i < static_cast<std::size_t>(bolas));
}

void DestruirBolas::DestruirBolasNoSelec() {
    const bool corta = bolas != 0 && !btnIntroOk;
    if (corta)
        if (eng::Object* set = scene().FindWithTag("bolaPadre")) {
            // Destruction is marked now and done at the end of the frame, so positions hold.
            const std::vector<eng::Object*> hijos = set->children();
            // Positions start at 0, so beginning at 75 keeps exactly 75 balls; a set with fewer
            // loses none.
            for (std::size_t i = static_cast<std::size_t>(bolas); i < hijos.size(); ++i)
                scene().Destroy(*hijos[i]);
        }
    bolas = 0;
    // A set the keypad chose keeps every ball the cut had put out of view.
    if (!corta) MostrarCorte();
}

void DestruirBolas::Register(reg::Registry& r) {
    r.Class<DestruirBolas>("DestruirBolas")
        .Modelo("partida", &DestruirBolas::partida)
        .Unica("scrAudioBolas", &DestruirBolas::scrAudioBolas)
        .Unica("scrCanvasUI", &DestruirBolas::scrCanvasUI)
        .Unica("scrTablero", &DestruirBolas::scrTablero)
        .Unica("scrUltimasDiezBolas", &DestruirBolas::scrUltimasDiezBolas)
        .Unica("scrPanelBolas", &DestruirBolas::scrPanelBolas)
        .Ref("texDesde", &DestruirBolas::texDesde)
        .Ref("texHasta", &DestruirBolas::texHasta)
        .OptionalRef("texOtraVez", &DestruirBolas::texOtraVez, "a keypad without its hint")
        .Ref("aniTeclado", &DestruirBolas::aniTeclado)
        .Ref("btnIntro", &DestruirBolas::btnIntro)
        .Op("SacarTeclado", &DestruirBolas::SacarTeclado)
        .Op("Teclado", &DestruirBolas::Teclado)
        .Op("Desde", &DestruirBolas::Desde)
        .Op("Hasta", &DestruirBolas::Hasta)
        .Op("Atras", &DestruirBolas::Atras)
        .Op("OcultarTecladoNoIntro", &DestruirBolas::OcultarTecladoNoIntro)
        .Op("BtnSelecBolas", &DestruirBolas::BtnSelecBolas)
        .Op("DestruirBolasNoSelec", &DestruirBolas::DestruirBolasNoSelec)
        .Op("DestruirBolasDeTeclado", &DestruirBolas::DestruirBolasDeTeclado)
        .Op("RetardoDestruir", &DestruirBolas::RetardoDestruir)
        .Op("TecladoDesde", &DestruirBolas::TecladoDesde)
        .Op("TecladoHasta", &DestruirBolas::TecladoHasta)
        .Op("CompruebaValor", &DestruirBolas::CompruebaValor)
        .Field("btnIntroOk", &DestruirBolas::btnIntroOk)
        .Field("desHasOn", &DestruirBolas::desHasOn)
        .Field("bolas", &DestruirBolas::bolas)
        .Field("minBolas", &DestruirBolas::minBolas)
        .Field("maxBolas", &DestruirBolas::maxBolas)
        .Field("texDesde", [](const DestruirBolas& c) -> reg::Value { return c.texDesde->text; })
        .Field("texHasta", [](const DestruirBolas& c) -> reg::Value { return c.texHasta->text; })
        .Field("teclado",
               [](const DestruirBolas& c) -> reg::Value { return c.aniTeclado->GetBool("teclado"); });
}
