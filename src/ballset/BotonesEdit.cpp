/*
 * Lets balls be taken out of the set by tapping numbered circles, then removes them from the scene
 * and the game. A tap changes three things together: the circle's colour, the list numEditar and
 * the count shown by scrPanelBolas. SacarBolas or BtnComenzarPartida then commits the list, which
 * is written to the store and handed to partida. The other controls clear, hide or reload parts of
 * this state, and editarOn decides whether clearing a circle gives its ball back to the count and
 * whether a commit may happen.
 */
#include "ballset/BotonesEdit.h"

#include <algorithm>
#include <string>

#include "ballset/PanelBolas.h"
#include "game/Partida.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

const eng::Color kRojo{1, 0, 0, 1};
const eng::Color kVerde{0, 1, 0, 1};
const eng::Color kBlanco{1, 1, 1, 1};

// Accepts null, because the Child lookups that feed it may find nothing.
void Mostrar(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

BotonesEdit::~BotonesEdit() {
    // Another instance may have taken over the pointer in its Awake, so it is cleared just when it
    // is still ours.
    if (instancia == this) instancia = nullptr;
    if (partida) partida->Baja(diario_);
}

void BotonesEdit::Awake() {
    instancia = this;
}

void BotonesEdit::Start() {
    // A game taken up again with balls drawn shows the count of its set.
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            // Other events, and a recovered game with no ball drawn yet, leave the number hidden
            // as Start set it.
            if (e.que == juego::Suceso::Recuperada && partida->sacadas() > 0) ActualizarTexNuBolas();
        },
        eng::LifeOf(*this));
    nuBolasBorrar = 0;
    editarOn = true;
    repiteAbajo = false;
    repiteArriba = false;
    eliminarBolasOn = true;
    texNuBolas->text = "0";
    texNuBolas->object().SetActive(false);
    BorradoTotal();
}

// Panels hold ten balls each and balls count from 1, hence the minus one: ball 10 is on panel 0
// and ball 11 on panel 1. Gives null for a ball out of range or a circle that is not there, so
// callers must check.
eng::Image* BotonesEdit::Circulo(int bola) const {
    if (bola < 1 || bola > kPaneles * 10) return nullptr;
    eng::Object* circulos = panelBtnEdit[(bola - 1) / 10]->Child("PanelBtn");
    eng::Object* c = circulos ? circulos->Child(std::to_string(bola)) : nullptr;
    return c ? c->Get<eng::Image>() : nullptr;
}

// `cambio` is the change in balls in play, so the tally of balls taken out moves the opposite way:
// taking one out passes -1 and raises nuBolasBorrar by 1.
void BotonesEdit::Contar(int cambio) {
    scrPanelBolas->SumarBolas(cambio);
    nuBolasBorrar -= cambio;
    scrPanelBolas->texTotalBolas->text = std::to_string(scrPanelBolas->numeroBolas);
}

// --- taking balls out and putting them back ----------------------------------------------------

void BotonesEdit::BtnEditBola(int bola) {
    eng::Image* circulo = Circulo(bola);
    if (!circulo) return;
    // Membership of the list, not the circle's colour, decides which way the tap goes; a ball
    // therefore enters the list once at most through here.
    auto it = std::find(numEditar.begin(), numEditar.end(), bola);
    if (it != numEditar.end()) {
        numEditar.erase(it);
        circulo->color = kBlanco;
        Contar(+1);
    } else {
        numEditar.push_back(bola);
        circulo->color = kRojo;
        Contar(-1);
    }
    editarOn = true;
    // Kept in both places because SacarBolas tests the panel's member while BtnComenzarPartida
    // tests the stored key.
    scrPanelBolas->toqueTubo = 1;
    keys::SetInt(store(), keys::GuardaToqueTubo, 1);
}

// Works as a toggle: the first press shows the panel, the next gives its red balls back and hides
// it. Presses are ignored in a game of letters and while the count is 75, 90 or 100.
void BotonesEdit::PanelEditSelect(int p) {
    if (p < 0 || p >= kPaneles) return;
    if (partida->letras()) return;
    const int n = scrPanelBolas->numeroBolas;
    if (n == 75 || n == 90 || n == 100) return;
    if (!panelBtnEdit[p]->activeSelf()) {
        panelBtnEdit[p]->SetActive(true);
        return;
    }
    BorrarCirculos(p);
    Ocultar(p);
}

void BotonesEdit::BtnEdit(int pb) {
    if (pb < 0 || pb >= kPaneles) return;
    Mostrar(panelBtnEdit[pb]->Child("PanelBtn"), true);
    Mostrar(panelBtnEdit[pb]->Child("BtnExit"), true);
}

void BotonesEdit::Borrar(int b) {
    if (b < 0 || b >= kPaneles) return;
    Mostrar(panelBtnEdit[b]->Child("PanelBtn"), false);
    Mostrar(panelBtnEdit[b]->Child("BtnExit"), false);
    BorrarCirculos(b);
}

// Covers the panel's ten balls, 21 to 30 for panel 2. Red marks a ball as taken out, so it leaves
// the list, and its place in the count comes back if editarOn is set. Callers that change editarOn
// must therefore mind whether they do so before or after this.
void BotonesEdit::BorrarCirculos(int b) {
    for (int bola = 10 * b + 1; bola <= 10 * b + 10; ++bola) {
        eng::Image* img = Circulo(bola);
        if (!img) continue;
        if (img->color == kRojo) {
            numEditar.erase(std::remove(numEditar.begin(), numEditar.end(), bola), numEditar.end());
            if (editarOn) Contar(+1);
        }
        img->color = kBlanco;
    }
}

// Hides without touching colours, list or count, so the balls chosen on the panel stay chosen.
// Does not check `p`; callers pass a valid panel.
void BotonesEdit::Ocultar(int p) {
    panelBtnEdit[p]->SetActive(false);
    Mostrar(panelBtnEdit[p]->Child("BtnExit"), false);
    Mostrar(panelBtnEdit[p]->Child("PanelBtn"), false);
}

// Whitens the circles without giving balls back, unlike BorrarCirculos; the list and the count are
// left to the caller.
void BotonesEdit::Blancos(int p) {
    if (eng::Object* circulos = panelBtnEdit[p]->Child("PanelBtn"))
        for (eng::Object* c : circulos->children())
            if (eng::Image* img = c->Get<eng::Image>()) img->color = kBlanco;
}

// --- the filling -------------------------------------------------------------------------------

void BotonesEdit::SacarBolas() {
    // Without a pending edit, or with editing off, the selection is dropped rather than committed.
    if (scrPanelBolas->toqueTubo != 1 || !editarOn) {
        BorradoTotal();
        return;
    }
    if (repiteArriba) {
        // A repeat takes the earlier tally off the count again: with nuBolasBorrar at 3 it adds
        // -3. Lowering the flag keeps the next press from repeating it.
        scrPanelBolas->SumarBolas(-nuBolasBorrar);
        repiteArriba = false;
    }
    BorrarDatosGuardados();
    if (repiteAbajo) {
        scrPanelBolas->SumarBolas(-nuBolasBorrar);
        repiteAbajo = false;
    }
    scrPanelBolas->texTotalBolas->text = std::to_string(scrPanelBolas->numeroBolas);
}

void BotonesEdit::BtnComenzarPartida() {
    if (!numEditar.empty() && keys::GetInt(store(), keys::GuardaToqueTubo) == 1) BorrarDatosGuardados();
}

void BotonesEdit::BorrarGuardados() {
    // The stored count says how many slots to zero, so it is read before it is reset. The cap
    // keeps the loop within one slot per possible ball.
    const int n = std::min(keys::GetInt(store(), keys::SaveNuLista), kPaneles * 10);
    for (int i = 0; i < n; ++i) keys::SetInt(store(), keys::SaveNuEditar, i, 0);
    keys::SetInt(store(), keys::SaveNuLista, 0);
}

void BotonesEdit::BorrarDatosGuardados() {
    if (!editarOn || numEditar.empty()) return;
    BorrarGuardados();
    EliminarLasBolas();
}

void BotonesEdit::EliminarLasBolas() {
    // This gate closes after a removal and stays shut until RetardoOnEliminarBolas has waited, so
    // a call meanwhile neither destroys balls nor tells partida again.
    if (eliminarBolasOn) {
        keys::SetInt(store(), keys::SaveNuLista, static_cast<int>(numEditar.size()));
        eng::Object* set = scene().FindWithTag("bolaPadre");
        for (std::size_t i = 0; i < numEditar.size(); ++i) {
            const std::string nombre = std::to_string(numEditar[i]);
            // A ball already gone is passed over; the rest of the list still applies.
            if (eng::Object* bola = set ? set->Child(nombre) : nullptr) scene().Destroy(*bola);
            keys::SetInt(store(), keys::SaveNuEditar, static_cast<int>(i), numEditar[i]);
        }
        partida->Fuera(numEditar);
    }
    eliminarBolasOn = false;
    StartRoutine(RetardoOnEliminarBolas());
}

eng::Routine BotonesEdit::RetardoOnEliminarBolas() {
    co_await eng::Wait(5);
    eliminarBolasOn = true;
}

// --- clearing and reloading the list -----------------------------------------------------------

void BotonesEdit::RecuperaPartida() {
    numEditar.clear();
    const int n = std::min(keys::GetInt(store(), keys::SaveNuLista), kPaneles * 10);
    for (int i = 0; i < n; ++i) numEditar.push_back(keys::GetInt(store(), keys::SaveNuEditar, i));
}

// Forgets the selection in the store, in memory and on the panels. The panel's ball count is not
// adjusted, which is why this uses Blancos and not BorrarCirculos.
void BotonesEdit::BorradoTotal() {
    BorrarGuardados();
    numEditar.clear();
    for (int p = 0; p < kPaneles; ++p) {
        Blancos(p);
        Ocultar(p);
    }
    nuBolasBorrar = 0;
}

// --- other controls ----------------------------------------------------------------------------

void BotonesEdit::BtnNuevo() {
    if (keys::GetInt(store(), keys::Publicidad) != 2) return;
    editarOn = true;
    texNuBolas->object().SetActive(false);
    // Must be read before BorradoTotal below, which zeroes this key and would make it true each
    // time.
    const bool libre = keys::GetInt(store(), keys::SaveNuLista) <= 0;
    btnRepiteArriba->interactable = libre;
    if (eng::Object* t = btnRepiteArriba->object().Child("TexRepetir"))
        if (auto* texto = t->Get<eng::Text>()) texto->color = libre ? kVerde : kBlanco;
    BorradoTotal();
}

void BotonesEdit::DesActivarDeBtnPredefi() {
    // Turned off so that SacarBolas and BorrarDatosGuardados commit nothing until another control
    // turns editing on again.
    editarOn = false;
    BorradoTotal();
}

void BotonesEdit::ActivarDeBoton00() {
    editarOn = true;
}

void BotonesEdit::PanelLimpio() {
    editarOn = true;
}

void BotonesEdit::CerrarPaneles() {
    if (keys::GetInt(store(), keys::SaveNuLista) > 0 && editarOn) {
        for (int p = 0; p < kPaneles; ++p) {
            BorrarCirculos(p);
            Ocultar(p);
        }
        numEditar.clear();
        // Comes after the loop because BorrarCirculos adds the red balls back to the count; set
        // earlier, zero would not last.
        scrPanelBolas->PonerBolas(0);
        nuBolasBorrar = 0;
        scrPanelBolas->texTotalBolas->text = "0";
    }
    editarOn = true;
}

// editarOn is raised after the loop, so its previous value decides whether the cleared balls
// return to the count. The stored list is left alone.
void BotonesEdit::LimpiaDeBtn0() {
    for (int p = 0; p < kPaneles; ++p) {
        Ocultar(p);
        BorrarCirculos(p);
    }
    editarOn = true;
}

// Shows the stored number, not the live count of scrPanelBolas.
void BotonesEdit::ActualizarTexNuBolas() {
    texNuBolas->object().SetActive(true);
    texNuBolas->text = std::to_string(keys::GetInt(store(), keys::GuaradarNumBolas));
}

// --- the repeat --------------------------------------------------------------------------------

void BotonesEdit::BtnRepetirPartidaAbajo() {
    repiteAbajo = true;
    BorrarRepetir();
    texNuBolas->object().SetActive(false);
}

void BotonesEdit::BorrarRepetir() {
    for (int p = 0; p < kPaneles; ++p) Ocultar(p);
}

// With no stored list there is nothing to repeat, so toqueTubo goes to 0 and the next SacarBolas
// clears instead of committing.
void BotonesEdit::BtnRepetirPartidaArriba() {
    if (keys::GetInt(store(), keys::SaveNuLista) <= 0) {
        scrPanelBolas->toqueTubo = 0;
        repiteArriba = false;
        BorradoTotal();
    } else {
        scrPanelBolas->toqueTubo = 1;
        repiteArriba = true;
    }
}

// Resets the look of the panels while numEditar and nuBolasBorrar survive for the repeat.
void BotonesEdit::BorradoDeCirculosRepetirDeInicio() {
    editarOn = true;
    for (int p = 0; p < kPaneles; ++p) {
        Blancos(p);
        Ocultar(p);
    }
}

void BotonesEdit::Register(reg::Registry& r) {
    r.Class<BotonesEdit>("BotonesEdit")
        .Modelo("partida", &BotonesEdit::partida)
        .Ref("panelBtnEdit", &BotonesEdit::panelBtnEdit)
        .Ref("btnRepiteArriba", &BotonesEdit::btnRepiteArriba)
        .Unica("scrPanelBolas", &BotonesEdit::scrPanelBolas)
        .Ref("texNuBolas", &BotonesEdit::texNuBolas)
        .Op("BtnEditBola", &BotonesEdit::BtnEditBola)
        .Op("PanelEditSelect", &BotonesEdit::PanelEditSelect)
        .Op("BtnEdit", &BotonesEdit::BtnEdit)
        .Op("Borrar", &BotonesEdit::Borrar)
        .Op("SacarBolas", &BotonesEdit::SacarBolas)
        .Op("BtnComenzarPartida", &BotonesEdit::BtnComenzarPartida)
        .Op("BorrarDatosGuardados", &BotonesEdit::BorrarDatosGuardados)
        .Op("EliminarLasBolas", &BotonesEdit::EliminarLasBolas)
        .Op("RetardoOnEliminarBolas", &BotonesEdit::RetardoOnEliminarBolas)
        .Op("RecuperaPartida", &BotonesEdit::RecuperaPartida)
        .Op("BorradoTotal", &BotonesEdit::BorradoTotal)
        .Op("BtnNuevo", &BotonesEdit::BtnNuevo)
        .Op("DesActivarDeBtnPredefi", &BotonesEdit::DesActivarDeBtnPredefi)
        .Op("ActivarDeBoton00", &BotonesEdit::ActivarDeBoton00)
        .Op("PanelLimpio", &BotonesEdit::PanelLimpio)
        .Op("CerrarPaneles", &BotonesEdit::CerrarPaneles)
        .Op("LimpiaDeBtn0", &BotonesEdit::LimpiaDeBtn0)
        .Op("ActualizarTexNuBolas", &BotonesEdit::ActualizarTexNuBolas)
        .Op("BtnRepetirPartidaAbajo", &BotonesEdit::BtnRepetirPartidaAbajo)
        .Op("BtnRepetirPartidaArriba", &BotonesEdit::BtnRepetirPartidaArriba)
        .Op("BorrarRepetir", &BotonesEdit::BorrarRepetir)
        .Op("BorradoDeCirculosRepetirDeInicio", &BotonesEdit::BorradoDeCirculosRepetirDeInicio)
        .Field("nuBolasBorrar", &BotonesEdit::nuBolasBorrar)
        .Field("editarOn", &BotonesEdit::editarOn)
        .Field("repiteAbajo", &BotonesEdit::repiteAbajo)
        .Field("repiteArriba", &BotonesEdit::repiteArriba)
        .Field("eliminarBolasOn", &BotonesEdit::eliminarBolasOn)
        .Field("numEditar", [](const BotonesEdit& c) -> reg::Value {
            std::string s;
            for (int n : c.numEditar) s += (s.empty() ? "" : ",") + std::to_string(n);
            return s;
        });
}
