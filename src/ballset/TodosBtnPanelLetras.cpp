/*
 * Keeps which letter balls play as one stored flag per letter, where 1 means off, and derives the
 * rest from those flags: the "ImgOff" images, the count held by PanelBolas and the stored count.
 * With a lettered type the set is counted shortly after the start; later one button opens and
 * closes the panel, and a close with at least one letter on hands the set to PanelBolas. The flags
 * also decide which balls are taken out of the scene.
 */
#include "ballset/TodosBtnPanelLetras.h"

#include <string>
#include <vector>

#include "ballset/PanelBolas.h"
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

TodosBtnPanelLetras::~TodosBtnPanelLetras() {
    if (instancia == this) instancia = nullptr;
}

void TodosBtnPanelLetras::Start() {
    instancia = this;
    nuBtnActivo = 0;
    traMi = &object().transform();
    // The count starts with PonerBolas(0), so with numbered balls chosen it would wipe out their
    // count; hence the test of the type.
    if (keys::EsLetras(keys::GetTipo(store()))) StartRoutine(RetardoReinicioTablero());
}

eng::Routine TodosBtnPanelLetras::RetardoReinicioTablero() {
    co_await eng::Wait(1);
    InicioTableroABC();
}

// Buttons are found by name, "0" to "26". Null comes back when the button or its image is absent,
// so callers test the result.
eng::Object* TodosBtnPanelLetras::ImgOff(int i) const {
    eng::Object* boton = object().Child(std::to_string(i));
    return boton ? boton->Child("ImgOff") : nullptr;
}

bool TodosBtnPanelLetras::Apagada(int i) const {
    return keys::GetInt(store(), keys::EliminaLetra, i) == 1;
}

void TodosBtnPanelLetras::MostrarCuenta() {
    scrPanelBolas->texTotalBolas->text = std::to_string(scrPanelBolas->numeroBolas);
    texNumBolas->text = scrPanelBolas->texTotalBolas->text;
}

// Changes no flag and shows no image: a letter that is off keeps its "ImgOff" as it was. A letter
// whose image is missing still counts.
int TodosBtnPanelLetras::ContarEncendidas() {
    int n = 0;
    for (int i = 0; i < kLetras; ++i)
        if (!Apagada(i)) {
            if (eng::Object* off = ImgOff(i)) off->SetActive(false);
            ++n;
        }
    return n;
}

void TodosBtnPanelLetras::InicioTableroABC() {
    // Counted from none, so a count that ran twice (a choice of letters during the delayed one at
    // start-up) still holds each letter once.
    scrPanelBolas->PonerBolas(0);
    for (int i = 0; i < kLetras; ++i) {
        if (!Apagada(i)) {
            if (eng::Object* off = ImgOff(i)) off->SetActive(false);
            scrPanelBolas->SumarBolas(1);
            MostrarCuenta();
        }
        // Written on each pass, so the last one leaves the full count: 25 with two letters off,
        // and 0 when all are off.
        keys::SetInt(store(), keys::GuaradNumBolasABC, scrPanelBolas->numeroBolas);
    }
    if (scrPanelBolas->numeroBolas > 0) scrPanelBolas->BolasABC();
}

void TodosBtnPanelLetras::BtnAjusteAbc() {
    using juego::TipoBolas;
    const TipoBolas tipo = partida->tipo();
    const bool abierto = btnAbc->GetBool("panelAbc");
    // Opened on the plain lettered set only; closed on either lettered set, so the custom colour
    // chosen while it is open leaves a way out.
    if (tipo != TipoBolas::Letras && !(tipo == TipoBolas::LetrasPropio && abierto)) return;
    // Opening counts afresh from the flags: with three letters off the panel opens showing 24.
    if (!abierto) {
        scrPanelBolas->PonerBolas(0);
        btnAbc->SetBool("panelAbc", true);
        scrPanelBolas->SumarBolas(ContarEncendidas());
        MostrarCuenta();
        return;
    }
    // Start, a close and a refusal all leave nuBtnActivo at 0, so the sum is the number of letters
    // on.
    nuBtnActivo += ContarEncendidas();
    if (nuBtnActivo == 0) {
        // A game needs at least one letter: the panel stays open.
        eng::Audio* audio = engine().Service<eng::Audio>();
        if (audio && audError) {
            audError->SetVolume(keys::GetFloat(store(), keys::saveAudioFx));
            audError->Play();
        }
        return;
    }
    btnAbc->SetBool("panelAbc", false);
    nuBtnActivo = 0;
    // The letters chosen are the set: without its tubes selected the start would refuse it until
    // the next reset of the panel.
    keys::SetInt(store(), keys::GuaradNumBolasABC, scrPanelBolas->numeroBolas);
    scrPanelBolas->BolasABC();
}

void TodosBtnPanelLetras::CerrarPanel() {
    btnAbc->SetBool("panelAbc", false);
    nuBtnActivo = 0;
}

// Count, images and flags change together. The stored count is not written here; it follows when
// BtnAjusteAbc closes the panel.
void TodosBtnPanelLetras::Todas(bool on) {
    scrPanelBolas->PonerBolas(on ? kLetras : 0);
    MostrarCuenta();
    for (int i = 0; i < kLetras; ++i) {
        if (eng::Object* off = ImgOff(i)) off->SetActive(!on);
        keys::SetInt(store(), keys::EliminaLetra, i, on ? 0 : 1);
    }
}

void TodosBtnPanelLetras::TodasOn() {
    Todas(true);
}

void TodosBtnPanelLetras::TodasOf() {
    Todas(false);
}

void TodosBtnPanelLetras::DestruirBolasABC() {
    eng::Object* set = scene().FindWithTag("bolaPadre");
    if (!set) return;
    // Destruction is marked now and done at the end of the frame, so positions hold.
    const std::vector<eng::Object*> hijos = set->children();
    // Child i is taken as letter i, so the children of "bolaPadre" must stand in the order of the
    // flags. The loop ends at the shorter of the two, so a set with fewer children is not overrun.
    for (int i = 0; i < kLetras && i < static_cast<int>(hijos.size()); ++i)
        if (Apagada(i)) scene().Destroy(*hijos[i]);
}

void TodosBtnPanelLetras::Register(reg::Registry& r) {
    r.Class<TodosBtnPanelLetras>("TodosBtnPanelLetras")
        .Modelo("partida", &TodosBtnPanelLetras::partida)
        .Ref("btnAbc", &TodosBtnPanelLetras::btnAbc)
        .OptionalRef("audError", &TodosBtnPanelLetras::audError, "a letter panel without its refusal sound")
        .Unica("scrPanelBolas", &TodosBtnPanelLetras::scrPanelBolas)
        .Ref("texNumBolas", &TodosBtnPanelLetras::texNumBolas)
        .Op("RetardoReinicioTablero", &TodosBtnPanelLetras::RetardoReinicioTablero)
        .Op("InicioTableroABC", &TodosBtnPanelLetras::InicioTableroABC)
        .Op("BtnAjusteAbc", &TodosBtnPanelLetras::BtnAjusteAbc)
        .Op("TodasOn", &TodosBtnPanelLetras::TodasOn)
        .Op("TodasOf", &TodosBtnPanelLetras::TodasOf)
        .Op("DestruirBolasABC", &TodosBtnPanelLetras::DestruirBolasABC)
        .Op("CerrarPanel", &TodosBtnPanelLetras::CerrarPanel)
        .Field("nuBtnActivo", &TodosBtnPanelLetras::nuBtnActivo)
        .Field("texNumBolas", [](const TodosBtnPanelLetras& c) -> reg::Value { return c.texNumBolas->text; })
        .Field("panelAbc",
               [](const TodosBtnPanelLetras& c) -> reg::Value { return c.btnAbc->GetBool("panelAbc"); });
}
