/*
 * Keeps the row of the last drawn balls twice: as numbers in the store, and as pictures and
 * captions in the scene. A draw event stores the number at once, while SacarBola adds the picture
 * later, when the ball is handed over, so the stored count can run ahead of mostradas. In both
 * rows index 0 is the oldest, and a full row moves down one place to admit the newest. After an
 * interrupted game RepararLista mends the stored row and sets mostradas, and Recuperar puts each
 * picture back where its number is stored.
 */
#include "control/UltimasDiezBolas.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "caller/CantaNumeros.h"
#include "control/Tablero.h"
#include "game/Partida.h"
#include "looks/TextoCartas.h"
#include "platform/scene/Object.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {
// Button tints: green while the captions are shown, red while they are hidden.
constexpr eng::Color kLeyendasOn{0, 1, 0, 0.7f};
constexpr eng::Color kLeyendasOff{1, 0, 0, 0.7f};

// Does nothing for a null image or one without a RectTransform; y is left as it is.
void MoverX(eng::Image* img, float x) {
    if (auto* r = img ? img->object().Get<eng::RectTransform>() : nullptr) r->anchoredPosition.x = x;
}
}  // namespace

UltimasDiezBolas::~UltimasDiezBolas() {
    // Cleared only if it still points here, so another instance that has since published itself
    // stays reachable.
    if (instancia == this) instancia = nullptr;
    if (partida) partida->Baja(diario_);
}

void UltimasDiezBolas::Start() {
    instancia = this;
    // The ball just drawn takes its place in the stored row now, not when it lands: a game closed
    // while it is on show or in flight keeps it there.
    diario_ = partida->Suscribir(
        [this](const juego::Evento& e) {
            // Repeated events must stay out, because Anotar itself does not look for duplicates.
            if (e.que == juego::Suceso::Sacada && !e.repetido && e.bola.numero > 0) Anotar(e.bola.numero);
        },
        eng::LifeOf(*this));
    pararFor = 0;
    recuperarOn = true;
    texUltimas = keys::GetInt(store(), keys::SaveTexUltimas);
    if (keys::GetInt(store(), keys::SavePanel) == 1 && tableroImg) tableroImg->SetBool("panelDiez", true);
    BorrarTextos();
    ActivaDesactivaTexto();
}

// Asked of partida on each call, so a change of type counts from the next call. partida must be
// set by then.
bool UltimasDiezBolas::Cartas() const {
    return partida->tipo() == juego::TipoBolas::Cartas;
}

// The caller keeps i within 0 to kFilas - 1, as nothing here checks it. Setting x to 0 brings back
// a slot that Vaciar had moved away.
void UltimasDiezBolas::Llenar(int i, const std::shared_ptr<eng::Sprite>& foto, eng::Color col) {
    eng::Image* img = diezUltimaImg[static_cast<std::size_t>(i)];
    if (!img) return;
    img->sprite = foto;
    img->color = col;
    MoverX(img, 0);
}

// An empty slot is moved to kVacia, not disabled, so Llenar has to move it back. Its caption stays
// until BorrarTextos.
void UltimasDiezBolas::Vaciar(int i) {
    const auto k = static_cast<std::size_t>(i);
    if (eng::Image* img = diezUltimaImg[k]) {
        MoverX(img, kVacia);
        img->sprite = nullptr;
    }
    if (diezUltima[k]) diezUltima[k]->SetEnabled(false);
}

// --- the stored row ----------------------------------------------------------------------------

bool UltimasDiezBolas::Anotada(int n) const {
    // The cap keeps the scan inside the row even if the stored count is too large.
    const int cuenta = std::min(keys::GetInt(store(), keys::diezCount), kFilas);
    for (int i = 0; i < cuenta; ++i)
        if (keys::GetInt(store(), keys::GuardaNumeDiez, i) == n) return true;
    return false;
}

// The number goes in before the count, so a close between the two writes leaves the new entry
// uncounted instead of counting a slot not yet written.
void UltimasDiezBolas::Anotar(int n) {
    const int k = keys::GetInt(store(), keys::diezCount);
    if (k < kFilas) {
        keys::SetInt(store(), keys::GuardaNumeDiez, k, n);
        keys::SetInt(store(), keys::diezCount, k + 1);
        return;
    }
    // Going upwards reads each entry before it is overwritten. In a row of three, 4, 8, 15 taking
    // 16 becomes 8, 8, 15, then 8, 15, 15, and finally 8, 15, 16. The count stays at kFilas.
    for (int i = 0; i + 1 < kFilas; ++i)
        keys::SetInt(store(), keys::GuardaNumeDiez, i, keys::GetInt(store(), keys::GuardaNumeDiez, i + 1));
    keys::SetInt(store(), keys::GuardaNumeDiez, kFilas - 1, n);
}

// Rebuilds the row from the entries that are in range, still marked as drawn and not yet seen,
// closing any gaps. A row of three cut short at 8, 8, 15 while adding 16 gives 8, 15, and then 16
// from UltimaPosi.
void UltimasDiezBolas::RepararLista() {
    eng::Store& s = store();
    auto dibujada = [&](int n) { return keys::GetEstado(s, n) == keys::Estado::Sacada; };
    const int cuenta = std::clamp(keys::GetInt(s, keys::diezCount), 0, kFilas);
    std::vector<int> fila;
    for (int i = 0; i < cuenta; ++i) {
        const int n = keys::GetInt(s, keys::GuardaNumeDiez, i);
        // A shift cut short holds one number twice.
        const bool vista = std::find(fila.begin(), fila.end(), n) != fila.end();
        // The range tests come first, so the state is looked up only for valid ball numbers.
        if (n > 0 && n <= keys::NumerosBombo.last && dibujada(n) && !vista) fila.push_back(n);
    }
    // The last ball to reach the bowl, drawn but cut off before its place in the row was stored.
    const int ultima = static_cast<int>(std::strtol(keys::GetText(s, keys::UltimaPosi).c_str(), nullptr, 10));
    // Text that does not start with a number parses as 0 and is turned away here.
    if (ultima > 0 && ultima <= keys::NumerosBombo.last && dibujada(ultima) &&
        std::find(fila.begin(), fila.end(), ultima) == fila.end()) {
        if (static_cast<int>(fila.size()) == kFilas) fila.erase(fila.begin());
        fila.push_back(ultima);
    }
    // Written in the order a draw writes them, so a close in the middle is mended the same way.
    for (int i = 0; i < kFilas; ++i) {
        // Unused slots are set to 0 because Recuperar searches all of them without looking at the
        // count.
        const int n = i < static_cast<int>(fila.size()) ? fila[static_cast<std::size_t>(i)] : 0;
        if (keys::GetInt(s, keys::GuardaNumeDiez, i) != n) keys::SetInt(s, keys::GuardaNumeDiez, i, n);
    }
    const int llenas = static_cast<int>(fila.size());
    if (keys::GetInt(s, keys::diezCount) != llenas) keys::SetInt(s, keys::diezCount, llenas);
    // The next SacarBola continues after the restored entries: with four in the row, its picture
    // goes to index 4.
    mostradas = llenas;
}

// --- the pictures ------------------------------------------------------------------------------

void UltimasDiezBolas::SacarBola(std::shared_ptr<eng::Sprite> foto, int n, eng::Color col) {
    // While this is off the ball is ignored entirely, neither shown nor stored here.
    if (!recuperarOn) return;
    // Stored when drawn; a ball handed over without that is stored now.
    if (!Anotada(n)) Anotar(n);
    // Taken from mostradas, not the stored count, which already includes this ball. With three on
    // show and the fourth landing, the count is 4 but the picture belongs at index 3.
    const int k = mostradas;
    if (k >= kFilas) {
        SubirUnNivel(std::move(foto), col, n);
        return;
    }
    Llenar(k, foto, col);
    const auto i = static_cast<std::size_t>(k);
    if (Cartas() && texUltima[i] && scrTextoCartas) texUltima[i]->text = scrTextoCartas->TextoDeCarta(n);
    if (col != eng::Color::White() && diezUltima[i]) diezUltima[i]->SetEnabled(true);
    mostradas = k + 1;
}

// Only sprites and captions move down; each image keeps its colour and position. Here col only
// decides whether the diezUltima entries are switched on. mostradas stays at kFilas.
void UltimasDiezBolas::SubirUnNivel(std::shared_ptr<eng::Sprite> foto, eng::Color col, int n) {
    for (std::size_t i = 0; i < kFilas; ++i) {
        if (i + 1 < kFilas) {
            if (diezUltimaImg[i] && diezUltimaImg[i + 1])
                diezUltimaImg[i]->sprite = diezUltimaImg[i + 1]->sprite;
            if (texUltima[i] && texUltima[i + 1]) texUltima[i]->text = texUltima[i + 1]->text;
        }
        if (col != eng::Color::White() && diezUltima[i]) diezUltima[i]->SetEnabled(true);
    }
    if (eng::Image* ultima = diezUltimaImg[kFilas - 1]) ultima->sprite = std::move(foto);
    // The card that lands names itself; the caller's snapshot is of the card on show, if any.
    if (Cartas() && texUltima[kFilas - 1] && scrTextoCartas)
        texUltima[kFilas - 1]->text = scrTextoCartas->TextoDeCarta(n);
}

// Places one ball's picture in the slot holding its number; a number not in the row changes
// nothing. n must be a real ball number, since 0 marks empty slots. pararFor counts the slots
// filled, and once it reaches kFilas later calls skip the search until it is reset. mostradas is
// not touched here.
void UltimasDiezBolas::Recuperar(std::shared_ptr<eng::Sprite> foto, int n, eng::Color col) {
    if (pararFor <= kFilas - 1) {
        for (int i = 0; i < kFilas; ++i) {
            if (keys::GetInt(store(), keys::GuardaNumeDiez, i) != n) continue;
            ++pararFor;
            Llenar(i, foto, col);
            const auto k = static_cast<std::size_t>(i);
            if (texUltima[k] && scrTextoCartas) texUltima[k]->text = scrTextoCartas->TextoDeCarta(n);
            if (col != eng::Color::White() && diezUltima[k]) diezUltima[k]->SetEnabled(true);
        }
    }
}

void UltimasDiezBolas::BorrarNumeros() {
    // With the count zeroed first, a close during the loop leaves a row that already reads as
    // empty.
    keys::SetInt(store(), keys::diezCount, 0);
    for (int i = 0; i < kFilas; ++i) {
        keys::SetInt(store(), keys::GuardaNumeDiez, i, 0);
        Vaciar(i);
    }
    pararFor = 0;
    mostradas = 0;
}

// Clears only text on show; the stored numbers stay.
void UltimasDiezBolas::BorrarTextos() {
    if (scrTextoCartas && scrTextoCartas->texCartas) scrTextoCartas->texCartas->text.clear();
    if (scrCantaNumeros) scrCantaNumeros->texUltimaCarta.clear();
    for (eng::Text* t : texUltima)
        if (t) t->text.clear();
}

// --- the captions and the panel ----------------------------------------------------------------

void UltimasDiezBolas::Leyendas() {
    // Captions are hidden, not erased. SacarBola goes on writing them meanwhile, so they are
    // current when shown again.
    for (eng::Text* t : texUltima)
        if (t) t->SetEnabled(texUltimas == 1);
}

void UltimasDiezBolas::ColorBoton() {
    if (imgBtnColor) imgBtnColor->color = texUltimas == 1 ? kLeyendasOn : kLeyendasOff;
}

// The caption button works only with cards; for other types it is locked and white, and the
// captions are left alone. Needs calling again after a change of type.
void UltimasDiezBolas::ActivaDesactivaTexto() {
    eng::Button* boton = imgBtnColor ? imgBtnColor->object().Get<eng::Button>() : nullptr;
    if (Cartas()) {
        if (boton) boton->interactable = true;
        DesactivaTextoTipoBola();
    } else {
        if (boton) boton->interactable = false;
        if (imgBtnColor) imgBtnColor->color = eng::Color::White();
    }
}

// Applies the current texUltimas to captions and button without changing it.
void UltimasDiezBolas::DesactivaTextoTipoBola() {
    Leyendas();
    ColorBoton();
}

void UltimasDiezBolas::BtnTexCartasOnOff() {
    ActivaDesactivaTexto();
}

// Flips between 1 and 0, then stores the choice that Start reads back. Any other value is kept as
// it is and counts as hidden.
void UltimasDiezBolas::BtnTextoUltmasBolasOnOff() {
    if (!Cartas()) return;
    if (texUltimas == 1) {
        texUltimas = 0;
        ColorBoton();
    } else if (texUltimas == 0) {
        texUltimas = 1;
        ColorBoton();
    }
    keys::SetInt(store(), keys::SaveTexUltimas, texUltimas);
    Leyendas();
}

void UltimasDiezBolas::AnimaPanel() {
    if (!tableroImg) return;
    // The animator's flag decides, and the store follows it, so Start can reopen the panel.
    const bool abierto = tableroImg->GetBool("panelDiez");
    tableroImg->SetBool("panelDiez", !abierto);
    keys::SetInt(store(), keys::SavePanel, abierto ? 0 : 1);
}

void UltimasDiezBolas::Register(reg::Registry& r) {
    r.Class<UltimasDiezBolas>("UltimasDiezBolas")
        .Modelo("partida", &UltimasDiezBolas::partida)
        .Unica("scrTextoCartas", &UltimasDiezBolas::scrTextoCartas, "a scene without picture cards")
        .Unica("scrCantaNumeros", &UltimasDiezBolas::scrCantaNumeros)
        .OptionalRef("diezUltima", &UltimasDiezBolas::diezUltima,
                     "a scene may keep the last ten without showing them")
        .OptionalRef("diezUltimaImg", &UltimasDiezBolas::diezUltimaImg,
                     "a scene may keep the last ten without showing them")
        .OptionalRef("imgBtnColor", &UltimasDiezBolas::imgBtnColor,
                     "a scene may keep the last ten without showing them")
        .OptionalRef("texUltima", &UltimasDiezBolas::texUltima,
                     "a scene may keep the last ten without showing them")
        .OptionalRef("diezUltimaTex", &UltimasDiezBolas::diezUltimaTex,
                     "a scene may keep the last ten without showing them")
        .OptionalRef("tableroImg", &UltimasDiezBolas::tableroImg,
                     "a scene may keep the last ten without showing them")
        .Op("BorrarNumeros", &UltimasDiezBolas::BorrarNumeros)
        .Op("BorrarTextos", &UltimasDiezBolas::BorrarTextos)
        .Op("BtnTexCartasOnOff", &UltimasDiezBolas::BtnTexCartasOnOff)
        .Op("ActivaDesactivaTexto", &UltimasDiezBolas::ActivaDesactivaTexto)
        .Op("DesactivaTextoTipoBola", &UltimasDiezBolas::DesactivaTextoTipoBola)
        .Op("BtnTextoUltmasBolasOnOff", &UltimasDiezBolas::BtnTextoUltmasBolasOnOff)
        .Op("AnimaPanel", &UltimasDiezBolas::AnimaPanel)
        .Op("Anotar", &UltimasDiezBolas::Anotar)
        .Op("RepararLista", &UltimasDiezBolas::RepararLista)
        .Field("recuperarOn", &UltimasDiezBolas::recuperarOn)
        .Field("pararFor", &UltimasDiezBolas::pararFor)
        .Field("texUltimas", &UltimasDiezBolas::texUltimas)
        .Field("mostradas", &UltimasDiezBolas::mostradas)
        .Field("panelDiez", [](const UltimasDiezBolas& u) -> reg::Value {
            // Without tableroImg this reads false, the same as a closed panel.
            return u.tableroImg && u.tableroImg->GetBool("panelDiez");
        });
}
