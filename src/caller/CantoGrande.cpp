#include "caller/CantoGrande.h"

#include <cstdlib>

#include "caller/AudioBolas.h"
#include "caller/NumberWords.h"
#include "control/BoardModel.h"
#include "draw/CuentaVueltas.h"
#include "looks/TextoCartas.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {
constexpr int kDibujada = 2;  // "NumerosBombo": drawn
constexpr int kTipoCartas = 2;
}  // namespace

void CantoGrande::Start() {
    if (keys::GetInt(store(), keys::SaveCantoGrande) == 0)
        keys::SetInt(store(), keys::SaveCantoGrande, kEncendido);
    cantoOn = keys::GetInt(store(), keys::SaveCantoGrande) == kEncendido ? 1 : 0;
    // A game taken up again is not called again.
    contadas = keys::GetInt(store(), keys::BolasAnSalido);
    Ocultar();
    ColorBoton();
}

void CantoGrande::Update() {
    const int cuenta = keys::GetInt(store(), keys::BolasAnSalido);
    if (cuenta != contadas) {
        // A ball drawn now has just been stored as the last; a new game counts from 0 again.
        const bool nueva = cuenta > contadas;
        contadas = cuenta;
        const std::string nombre = keys::GetText(store(), keys::UltimaPosi);
        if (nueva && cantoOn == 1 && keys::GetInt(store(), keys::NumerosBombo, nombre) == kDibujada)
            Mostrar(static_cast<int>(std::strtol(nombre.c_str(), nullptr, 10)), nombre);
        else if (!nueva)
            Ocultar();
    }
    // Up until the next draw begins, so a player who looks away meanwhile still finds it.
    if (mostrando && scrCuentaVueltas && scrCuentaVueltas->tiradas != tiradas) Ocultar();
}

void CantoGrande::Mostrar(int numero, const std::string& nombre) {
    const int tipo = keys::GetInt(store(), keys::TipoBolas);
    const bool letras = tipo == 0 && keys::GetInt(store(), keys::IdiomaLetras) == 1;
    const std::string letra = letras ? ColumnLetter(numero) : "";
    const int idioma = scrAudioBolas ? scrAudioBolas->idiomaSelec : 0;

    // When the call ends, as the caller's voice will say it (in real time, while the game's clock
    // may run faster): noted for the board window and the tests; the call stays up longer.
    const eng::Audio* audio = engine().Service<eng::Audio>();
    const bool oida = audio && audio->listenerVolume() > 0 && tipo != kTipoCartas;
    double largo = kSinVoz;
    if (oida && scrAudioBolas && scrAudioBolas->Hablando())
        largo = (scrAudioBolas->FinLlamada() - time().realTime) * engine().timeScale() + kMas;

    std::string palabras;
    if (tipo == kTipoCartas) {
        if (scrTextoCartas && numero >= 0 && numero < static_cast<int>(scrTextoCartas->texBolas.size()))
            palabras = scrTextoCartas->texBolas[static_cast<std::size_t>(numero)];
    } else if (tipo == 0 || tipo == 3) {
        palabras = NumberWords(numero, idioma);
    }
    const std::string etiqueta = BoardLabel(tipo, numero);
    if (texCanto)
        texCanto->text = letra.empty() ? (etiqueta.empty() ? nombre : etiqueta) : letra + " " + etiqueta;
    if (texPalabras) texPalabras->text = palabras;
    if (panelCanto) panelCanto->SetActive(true);
    mostrando = true;
    tiradas = scrCuentaVueltas ? scrCuentaVueltas->tiradas : 0;
    desde = time().time;
    hasta = desde + largo;
}

void CantoGrande::Ocultar() {
    mostrando = false;
    if (panelCanto) panelCanto->SetActive(false);
}

void CantoGrande::ColorBoton() {
    if (imgBtnCanto) imgBtnCanto->color = cantoOn == 1 ? eng::Color::Green() : eng::Color::Red();
}

void CantoGrande::BtnCantoGrande() {
    cantoOn = cantoOn == 1 ? 0 : 1;
    keys::SetInt(store(), keys::SaveCantoGrande, cantoOn == 1 ? kEncendido : kApagado);
    if (cantoOn == 0) Ocultar();
    ColorBoton();
}

void CantoGrande::Register(reg::Registry& r) {
    r.Class<CantoGrande>("CantoGrande")
        .Ref("scrAudioBolas", &CantoGrande::scrAudioBolas)
        .OptionalRef("scrTextoCartas", &CantoGrande::scrTextoCartas)
        .OptionalRef("scrCuentaVueltas", &CantoGrande::scrCuentaVueltas)
        .Op("BtnCantoGrande", &CantoGrande::BtnCantoGrande)
        .Field("cantoOn", &CantoGrande::cantoOn)
        .Field("mostrando", &CantoGrande::mostrando)
        .Field("desde", [](const CantoGrande& c) -> reg::Value { return static_cast<float>(c.desde); })
        .Field("hasta", [](const CantoGrande& c) -> reg::Value { return static_cast<float>(c.hasta); })
        .Field("texCanto",
               [](const CantoGrande& c) -> reg::Value { return c.texCanto ? c.texCanto->text : ""; })
        .Field("texPalabras",
               [](const CantoGrande& c) -> reg::Value { return c.texPalabras ? c.texPalabras->text : ""; });
}
