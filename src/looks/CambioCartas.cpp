/*
 * Keeps which picture-card set is chosen and applies it to the card texts, the card materials and
 * the two buttons. The saved choice is read in Awake and applied in Start; after that the two
 * switching methods change it, and Update repaints the buttons from the flag. Those methods change
 * only the texts: the materials get their textures through the delayed routine.
 */
#include "looks/CambioCartas.h"

#include "game/Partida.h"
#include "looks/TextoCartas.h"
#include "platform/render/Material.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

constexpr double kPausa = 0.02;
constexpr eng::Color kApagado{1, 1, 1, 0.35f};

}  // namespace

// Withdraws only its own publication, so a component published later stays reachable.
CambioCartas::~CambioCartas() {
    if (instancia == this) instancia = nullptr;
}

void CambioCartas::Awake() {
    instancia = this;
    // Only a stored 1 means gold; any other value gives the normal set.
    btnOroOn = keys::GetInt(store(), keys::SaveCambiCartas) == 1;
}

void CambioCartas::Start() {
    if (!Cartas()) return;
    if (btnOroOn)
        ActivaCartasOro();
    else
        ActivaCartasNormal();
}

void CambioCartas::Update() {
    if (btnsCartas) btnsCartas->SetActive(Cartas());
    if (imgBtnNormal) imgBtnNormal->color = btnOroOn ? kApagado : eng::Color::White();
    if (imgBtnOro) imgBtnOro->color = btnOroOn ? eng::Color::White() : kApagado;
}

// `partida` is used unchecked, so it must be set before Start or Update runs.
bool CambioCartas::Cartas() const {
    return partida->tipo() == juego::TipoBolas::Cartas;
}

// Does nothing in a game without cards, so the earlier choice stands.
void CambioCartas::ActivaCartasNormal() {
    if (!Cartas()) return;
    btnOroOn = false;
    btnOroToque = false;
    if (scrTexCartas) scrTexCartas->CambioDeTextos(0);
}

void CambioCartas::ActivaCartasOro() {
    if (!Cartas()) return;
    btnOroOn = true;
    btnOroToque = true;
    if (scrTexCartas) scrTexCartas->CambioDeTextos(1);
}

void CambioCartas::RecuperaMaterialOro() {
    StartRoutine(RetardoRecuperaMaterialOro());
}

// Unlike the switching methods, it neither checks the game's type nor touches the flags.
void CambioCartas::Texturas(bool oro) {
    if (matTextu63) matTextu63->mainTexture = oro ? textu63Oro : textu63;
    if (matTextu75) matTextu75->mainTexture = oro ? textu75Oro : textu75;
    if (scrTexCartas) scrTexCartas->CambioDeTextos(oro ? 1 : 0);
}

eng::Routine CambioCartas::RetardoRecuperaMaterialOro() {
    co_await eng::Wait(kPausa);
    // The flag is read after the pause, so a switch made meanwhile is the one applied.
    Texturas(btnOroOn);
    co_await eng::Wait(kPausa);
}

void CambioCartas::Register(reg::Registry& r) {
    r.Class<CambioCartas>("CambioCartas")
        .Modelo("partida", &CambioCartas::partida)
        .OptionalRef("btnsCartas", &CambioCartas::btnsCartas,
                     "a scene may give the cards without their buttons")
        .OptionalRef("imgBtnNormal", &CambioCartas::imgBtnNormal,
                     "a scene may give the cards without their buttons")
        .OptionalRef("imgBtnOro", &CambioCartas::imgBtnOro,
                     "a scene may give the cards without their buttons")
        .Unica("scrTexCartas", &CambioCartas::scrTexCartas)
        .Op("ActivaCartasNormal", &CambioCartas::ActivaCartasNormal)
        .Op("ActivaCartasOro", &CambioCartas::ActivaCartasOro)
        .Op("RecuperaMaterialOro", &CambioCartas::RecuperaMaterialOro)
        .Op("RetardoRecuperaMaterialOro", &CambioCartas::RetardoRecuperaMaterialOro)
        .Field("btnOroOn", &CambioCartas::btnOroOn)
        .Field("btnOroToque", &CambioCartas::btnOroToque)
        .Field("teclaActi", &CambioCartas::teclaActi);
}
