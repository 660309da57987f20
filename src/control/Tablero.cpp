#include "control/Tablero.h"

#include <cstdlib>

#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "control/CanvasUI.h"
#include "control/UltimasDiezBolas.h"
#include "draw/NumeroBola.h"
#include "game/Partida.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "state/Historial.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

namespace {

using juego::Textura;
using juego::TipoBolas;

// A number outside the list gives an empty pointer instead of reading past its end, and the slot
// then gets no picture.
std::shared_ptr<eng::Sprite> Foto(const Tablero::Fotos& fotos, int n) {
    return n >= 0 && n < static_cast<int>(fotos.size()) ? fotos[static_cast<std::size_t>(n)] : nullptr;
}

// The material is shared, so the change shows at once on the balls that wear it. White takes away
// a tint left by a custom colour, which would otherwise darken the new texture.
void Vestir(const std::shared_ptr<eng::Material>& m, const std::shared_ptr<eng::Texture>& t) {
    if (!m) return;
    m->mainTexture = t;
    m->color = eng::Color::White();
}

// Lets null through, so a slot lookup can be chained into it without a test in between.
eng::Image* ImagenDe(eng::Object* o) {
    return o ? o->Get<eng::Image>() : nullptr;
}

}  // namespace

Tablero::~Tablero() {
    // An instance that has registered itself since must not be wiped out by the old one going
    // away.
    if (instancia == this) instancia = nullptr;
}

void Tablero::Awake() {
    instancia = this;
}

void Tablero::Start() {
    partida->LeerTipo();
    if (tipoBola() == TipoBolas::Letras) PanelIzquierdo(false);
    InstaBolas();
}

TipoBolas Tablero::tipoBola() const {
    return partida->tipo();
}

Textura Tablero::texturaBolas() const {
    return partida->textura();
}

void Tablero::PonerTipo(TipoBolas t) {
    partida->PonerTipo(t);
}

void Tablero::PonerTextura(Textura t) {
    partida->PonerTextura(t);
}

eng::Object* Tablero::Ranura(int n) const {
    return n >= 1 && n <= Ranuras() ? ranuras[static_cast<std::size_t>(n - 1)] : nullptr;
}

namespace {
// The operations take the ball's number as text, as a control or a script gives it.
int Numero(const std::string& numero) {
    return static_cast<int>(std::strtol(numero.c_str(), nullptr, 10));
}
}  // namespace

bool Tablero::Letras() const {
    return partida->letras();
}

void Tablero::PanelIzquierdo(bool on) {
    panIzqNumBolas->SetActive(on);
}

eng::Color Tablero::ColorPropio() const {
    ColorCuston* mezcla = scrColorCuston;
    return mezcla ? mezcla->imgBtnCuston->color : eng::Color::White();
}

// --- building and dressing the ball set --------------------------------------------------------

void Tablero::InstaBolas() {
    tableroABC->SetActive(false);
    const eng::Object* plantilla = nullptr;
    switch (tipoBola()) {
        case TipoBolas::Numeros:
            plantilla = instBolaColor;
            break;
        case TipoBolas::Letras:
            plantilla = instBolaABC;
            break;
        case TipoBolas::Cartas:
            plantilla = instBolaCarta;
            break;
        case TipoBolas::NumerosPropio:
            plantilla = instBolaCus;
            break;
        case TipoBolas::LetrasPropio:
            plantilla = instBolaABCcus;
            break;
    }
    // Where the template stands in the scene.
    eng::Object* set = plantilla ? &scene().Instantiate(*plantilla) : nullptr;
    switch (tipoBola()) {
        case TipoBolas::Numeros:
        case TipoBolas::NumerosPropio:
            TexturaBolas();
            break;
        case TipoBolas::Letras:
            tableroABC->SetActive(true);
            TexturaBolas();
            break;
        case TipoBolas::Cartas:
            if (CambioCartas* cartas = scrCambioCartas)
                if (keys::GetInt(store(), keys::SaveCambiCartas) == 1 || cartas->btnOroToque)
                    StartRoutine(cartas->RetardoRecuperaMaterialOro());
            break;
        case TipoBolas::LetrasPropio:
            PanelIzquierdo(false);
            PonerTextura(Textura::Propio);
            TexturaBolas();
            if (scrPanelBolas) scrPanelBolas->AjusteLetras();
            break;
    }
    if (!set) return;
    for (eng::Object* bola : set->children())
        if (auto* cuerpo = bola->Get<eng::Rigidbody>()) cuerpo->SetMass(random().Range(1.0f, 3.0f));
}

void Tablero::TexturaBolas() {
    if (texturaBolas() != Textura::Propio) {
        const bool madera = texturaBolas() == Textura::Madera;
        if (tipoBola() == TipoBolas::Numeros) Vestir(matBolasColor, madera ? textuColorMadera : textuColor);
        if (tipoBola() == TipoBolas::Letras) Vestir(matBolasABC, madera ? textuMaderaABC : textuColorABC);
    }
    StartRoutine(RetardoCambiarMaterialColor());
}

eng::Routine Tablero::RetardoCambiarMaterialColor() {
    co_await eng::Wait(0.05);
    eng::Object* set = scene().FindWithTag("bolaPadre");
    if (!set) co_return;
    std::shared_ptr<eng::Material> material;
    const bool propio = texturaBolas() == Textura::Propio;
    if (tipoBola() == TipoBolas::Letras)
        material = propio ? matBolasABCemi : matBolasABC;
    else if (tipoBola() == TipoBolas::Numeros)
        material = propio ? matBolasColorEmi : matBolasColor;
    else
        co_return;
    for (eng::Object* bola : set->children())
        if (auto* r = bola->Get<eng::MeshRenderer>()) r->material = material;
}

void Tablero::CambiarMaterialColor() {
    StartRoutine(RetardoCambiarMaterialColor());
}

// --- slots -------------------------------------------------------------------------------------

void Tablero::ActivarLuces() {
    for (eng::Object* ranura : ranuras) {
        if (eng::Object* luces = ranura->Child("luces")) luces->SetActive(true);
        if (eng::Image* marco = ImagenDe(ranura->Child("imgF"))) marco->SetEnabled(false);
        if (eng::Image* foto = ImagenDe(ranura->Find("imgF/foto"))) foto->SetEnabled(false);
    }
}

void Tablero::DesactivarLuces(std::string numero) {
    EnBombo(Numero(numero));
}

void Tablero::DesactivarLucesR(std::string numero) {
    EnJuego(Numero(numero));
}

void Tablero::BuscarLaImagen(std::string numero) {
    Imagen(Numero(numero));
}

void Tablero::EnBombo(int n) {
    if (eng::Object* ranura = Ranura(n))
        if (eng::Object* luces = ranura->Child("luces")) luces->SetActive(false);
    partida->EnBombo(n);
}

void Tablero::EnJuego(int n) {
    eng::Object* ranura = Ranura(n);
    if (!ranura) return;
    if (eng::Object* luces = ranura->Child("luces")) luces->SetActive(false);
    if (keys::GetTextura(store()) == Textura::Propio)
        if (eng::Image* marco = ImagenDe(ranura->Child("imgF"))) marco->SetEnabled(false);
}

void Tablero::Imagen(int n) {
    eng::Object* ranura = Ranura(n);
    eng::Image* foto = ranura ? ImagenDe(ranura->Find("imgF/foto")) : nullptr;
    if (!foto) return;
    if (keys::GetTextura(store()) == Textura::Propio)
        if (eng::Image* marco = ImagenDe(ranura->Child("imgF"))) marco->SetEnabled(true);
    foto->SetEnabled(true);

    const bool numeradas = tipoBola() == TipoBolas::Numeros;
    if (tipoBola() == TipoBolas::Cartas) {
        const bool oro = scrCambioCartas && scrCambioCartas->btnOroOn;
        foto->sprite = Foto(oro ? imgCartasOro : imgCartas, n);
    } else {
        foto->color = eng::Color::White();
        switch (texturaBolas()) {
            case Textura::Propio:
                foto->sprite = Foto(Letras() ? imgCustonABC : imgCuston, n);
                foto->color = ColorPropio();
                break;
            case Textura::Madera:
                foto->sprite = Foto(numeradas ? imgBolasMadera : imgBolasMaderaABC, n);
                break;
            case Textura::Color:
                foto->sprite = Foto(numeradas ? imgBolasColor : imgBolasColorABC, n);
                break;
        }
    }
    const eng::Color tinte = texturaBolas() == Textura::Propio ? ColorPropio() : eng::Color::White();
    if (UltimasDiezBolas* ultimas = scrUltimasDiezBolas) {
        if (ultimas->recuperarOn)
            ultimas->SacarBola(foto->sprite, n, tinte);
        else
            ultimas->Recuperar(foto->sprite, n, tinte);
    }
}

// --- the type and look buttons -----------------------------------------------------------------

void Tablero::Reconstruir(TipoBolas tipo) {
    PonerTipo(tipo);
    if (eng::Object* set = scene().FindWithTag("bolaPadre")) scene().Destroy(*set);
    InstaBolas();
}

void Tablero::CompruebaTipoBolas(int valor) {
    const TipoBolas t = tipoBola();
    bool panel = true;
    switch (valor) {
        case static_cast<int>(TipoBolas::Numeros):
            if (t != TipoBolas::Numeros) Reconstruir(TipoBolas::Numeros);
            break;
        case static_cast<int>(TipoBolas::Letras):
            if (t != TipoBolas::Letras) Reconstruir(TipoBolas::Letras);
            panel = false;
            break;
        case static_cast<int>(TipoBolas::Cartas):
            if (t != TipoBolas::Cartas && t != TipoBolas::LetrasPropio) Reconstruir(TipoBolas::Cartas);
            break;
        case static_cast<int>(TipoBolas::NumerosPropio):
            if (t == TipoBolas::Letras) {
                if (scrPanelBolas) scrPanelBolas->Ninguna();
                Reconstruir(TipoBolas::NumerosPropio);
            } else if (t == TipoBolas::Numeros || t == TipoBolas::Cartas) {
                Reconstruir(TipoBolas::NumerosPropio);
            }
            break;
        case static_cast<int>(TipoBolas::LetrasPropio):
            if (t == TipoBolas::LetrasPropio) {
                if (scrPanelBolas) scrPanelBolas->BolasABC();
                Reconstruir(TipoBolas::Letras);
            } else if (t == TipoBolas::Letras) {
                Reconstruir(TipoBolas::LetrasPropio);
            }
            panel = false;
            break;
        default:
            break;
    }
    PanelIzquierdo(panel);
}

void Tablero::BolasColores() {
    const bool deLetras = Letras();
    if (deLetras && scrPanelBolas) scrPanelBolas->EditarOn();
    CompruebaTipoBolas(static_cast<int>(TipoBolas::Numeros));
    PonerTipo(TipoBolas::Numeros);
    if (deLetras && scrPanelBolas) scrPanelBolas->SeleccionNumeros();
    PonerTextura(Textura::Color);
    if (scrColorCuston) scrColorCuston->ResetColor();
    TexturaBolas();
    if (scrUltimasDiezBolas) scrUltimasDiezBolas->BtnTexCartasOnOff();
}

void Tablero::BolasABC() {
    const bool deNumeros = !Letras();
    CompruebaTipoBolas(static_cast<int>(TipoBolas::Letras));
    PonerTipo(TipoBolas::Letras);
    // The lettered set is the letters' own: a numbered choice left in the panel would start a
    // game that waits for balls the set has not got.
    if (scrPanelBolas) scrPanelBolas->SeleccionLetras(deNumeros);
    PonerTextura(Textura::Color);
    if (scrColorCuston) scrColorCuston->ResetColor();
    if (scrUltimasDiezBolas) scrUltimasDiezBolas->BtnTexCartasOnOff();
    TexturaBolas();
}

void Tablero::BolasCartas() {
    const bool deLetras = Letras();
    if (deLetras && scrPanelBolas) scrPanelBolas->EditarOn();
    CompruebaTipoBolas(static_cast<int>(TipoBolas::Cartas));
    PonerTipo(TipoBolas::Cartas);
    if (deLetras && scrPanelBolas) scrPanelBolas->SeleccionNumeros();
    // The cards take no colour: a mixer left open would stand over the drum with nothing to mix.
    if (scrColorCuston) scrColorCuston->EsconderColores();
    if (scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
    if (scrCambioCartas) StartRoutine(scrCambioCartas->RetardoRecuperaMaterialOro());
    if (scrUltimasDiezBolas) scrUltimasDiezBolas->BtnTexCartasOnOff();
}

void Tablero::BolasMadera() {
    switch (tipoBola()) {
        case TipoBolas::Numeros:
        case TipoBolas::Letras:
            break;
        case TipoBolas::NumerosPropio:
            CompruebaTipoBolas(static_cast<int>(TipoBolas::Numeros));
            PonerTipo(TipoBolas::Numeros);
            break;
        case TipoBolas::LetrasPropio:
            CompruebaTipoBolas(static_cast<int>(TipoBolas::Letras));
            PonerTipo(TipoBolas::Letras);
            break;
        case TipoBolas::Cartas:
            // Picture cards have no wood look.
            if (scrColorCuston) scrColorCuston->EsconderColores();
            return;
    }
    PonerTextura(Textura::Madera);
    if (scrColorCuston) scrColorCuston->ResetColor();
    if (scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
    TexturaBolas();
}

void Tablero::BolasCuston() {
    switch (tipoBola()) {
        case TipoBolas::Numeros:
        case TipoBolas::NumerosPropio:
            if (scrAudioBolas) scrAudioBolas->DesactibarBtnLetras();
            CompruebaTipoBolas(static_cast<int>(TipoBolas::NumerosPropio));
            PonerTipo(TipoBolas::NumerosPropio);
            PonerTextura(Textura::Propio);
            break;
        case TipoBolas::Letras:
            CompruebaTipoBolas(static_cast<int>(TipoBolas::LetrasPropio));
            PonerTipo(TipoBolas::LetrasPropio);
            break;
        case TipoBolas::LetrasPropio:
            CompruebaTipoBolas(static_cast<int>(TipoBolas::Letras));
            PonerTipo(TipoBolas::Letras);
            PonerTextura(Textura::Propio);
            break;
        case TipoBolas::Cartas:
            break;
    }
    TexturaBolas();
    if (tipoBola() != TipoBolas::Numeros && tipoBola() != TipoBolas::Cartas)
        if (scrColorCuston) scrColorCuston->AnimaOnOff();
}

// --- the saved game and its recovery; the repeat of a game -------------------------------------

void Tablero::BorraPartida() {
    partida->Nueva(Ranuras());
}

void Tablero::GuardarPartida() {
    CambioCartas* cartas = scrCambioCartas;
    if (tipoBola() != TipoBolas::Cartas) {
        keys::SetInt(store(), keys::SaveCambiCartas, 0);
        if (cartas) cartas->btnOroOn = false;
    }
    keys::SetInt(store(), keys::SaveCambiCartas, cartas && cartas->btnOroOn ? 1 : 0);
    partida->GuardarTipo();
}

void Tablero::BtnRecuperarPartida() {
    if (texturaBolas() != Textura::Propio && matBolasColor) matBolasColor->color = eng::Color::White();
    if (scrPanelBolas && scrPanelBolas->TecladoAbierto()) {
        scrPanelBolas->CerrarTeclado();
        return;
    }
    if (keys::GetInt(store(), keys::GuardarPartida) != 1) return;
    if (keys::GetInt(store(), keys::Publicidad) == 2) {
        if (UltimasDiezBolas* ultimas = scrUltimasDiezBolas) {
            ultimas->recuperarOn = false;
            ultimas->pararFor = 0;
        }
        if (keys::GetInt(store(), keys::HastaMax) > 75 && keys::GetInt(store(), keys::IdiomaLetras) == 1 &&
            scrAudioBolas)
            scrAudioBolas->BtnLetras();
        if (scrColorCuston) scrColorCuston->EsconderColores();
        if (texOtraVez) texOtraVez->text.clear();
        StartRoutine(RecuperarPartida());
        keys::SetInt(store(), keys::Publicidad, 3);
    }
    if (keys::GetInt(store(), keys::Publicidad) == 0) {
        keys::SetInt(store(), keys::Publicidad, 1);
        if (texOtraVez)
            texOtraVez->text =
                textos::Texto(textos::Clave::OtraVezRecuperar, keys::GetInt(store(), keys::IdiomaSelec));
    }
}

eng::Routine Tablero::RecuperarPartida() {
    if (eng::Object* menu = scene().FindWithTag("bolaPadre")) scene().Destroy(*menu);
    InstaBolasRecupera();
    co_await eng::Wait(0.05);
    CambiarMaterialColor();
    co_await eng::Wait(0.05);
    UltimasDiezBolas* ultimas = scrUltimasDiezBolas;
    if (ultimas) ultimas->RepararLista();
    if (scrCanvasUI) scrCanvasUI->RecuperarPartida();

    eng::Object* set = scene().FindWithTag("bolaPadre");
    std::vector<eng::Object*> bolas(static_cast<std::size_t>(Ranuras()) + 1, nullptr);
    if (set)
        for (eng::Object* bola : set->children())
            if (const int n = NumeroBola::De(*bola); n >= 1 && n <= Ranuras())
                bolas[static_cast<std::size_t>(n)] = bola;
    for (int i = 1; i <= Ranuras(); ++i) {
        eng::Object* bola = bolas[static_cast<std::size_t>(i)];
        switch (keys::GetEstado(store(), i)) {
            case keys::Estado::Fuera:
                if (bola) scene().Destroy(*bola);
                break;
            case keys::Estado::Sacada:
                if (bola) scene().Destroy(*bola);
                EnJuego(i);
                Imagen(i);
                break;
            case keys::Estado::EnBombo:
                EnJuego(i);
                // A free ball: the set's root goes next, the ball stays in the drum.
                if (bola) bola->Detach();
                break;
        }
    }
    if (set) scene().Destroy(*set);
    if (scrCantaNumeros) scrCantaNumeros->RecuperraPartida(keys::GetInt(store(), keys::IdiomaSelec));
    keys::SetInt(store(), keys::Publicidad, 3);
    if (ultimas) ultimas->recuperarOn = true;
}

void Tablero::InstaBolasRecupera() {
    partida->LeerTipo();
    if (tableroABC) tableroABC->SetActive(false);
    const eng::Object* plantilla = nullptr;
    switch (tipoBola()) {
        case TipoBolas::Numeros:
            plantilla = instBolaColorR;
            break;
        case TipoBolas::Letras:
            plantilla = instBolaABCR;
            if (tableroABC) tableroABC->SetActive(true);
            break;
        case TipoBolas::Cartas:
            plantilla = instBolaCartaR;
            break;
        case TipoBolas::NumerosPropio:
            plantilla = instBolaCusR;
            break;
        case TipoBolas::LetrasPropio:
            // The custom-colour letters have no recovery set of their own: the lettered one, in
            // the custom colour.
            plantilla = instBolaABCR;
            break;
    }
    eng::Object* set = plantilla ? &scene().Instantiate(*plantilla) : nullptr;
    if (set)
        for (eng::Object* bola : set->children()) {
            if (auto* cuerpo = bola->Get<eng::Rigidbody>()) cuerpo->SetMass(random().Range(1.0f, 3.0f));
            if (tipoBola() == TipoBolas::LetrasPropio)
                if (auto* r = bola->Get<eng::MeshRenderer>()) r->material = matBolasABCemi;
        }
    TexturaBolasRecupera();
}

void Tablero::TexturaBolasRecupera() {
    const bool letras = Letras();
    const bool numeros = tipoBola() == TipoBolas::Numeros;
    switch (keys::GetTextura(store())) {
        case Textura::Color:
            if (letras) Vestir(matBolasABC, textuColorABC);
            if (numeros) Vestir(matBolasColor, textuColor);
            break;
        case Textura::Madera:
            if (letras) Vestir(matBolasABC, textuMaderaABC);
            if (numeros) Vestir(matBolasColor, textuColorMadera);
            break;
        case Textura::Propio:
            if (letras && matBolasABCemi) matBolasABCemi->mainTexture = textuCusABC;
            if (numeros && matBolasColorEmi) matBolasColorEmi->mainTexture = textuColorCus;
            if ((letras || numeros) && scrColorCuston) scrColorCuston->Mezcla();
            break;
    }
    if (tipoBola() == TipoBolas::Cartas && keys::GetInt(store(), keys::SaveCambiCartas) == 1 &&
        scrCambioCartas)
        StartRoutine(scrCambioCartas->RetardoRecuperaMaterialOro());
}

eng::Routine Tablero::BtnRepetirPartida() {
    partida->LeerTipo();
    if (eng::Object* set = scene().FindWithTag("bolaPadre")) scene().Destroy(*set);
    InstaBolas();
    co_await eng::Wait(0.05);
    if (keys::GetInt(store(), keys::TecladoActivo) != 1) co_return;
    co_await eng::Wait(0.05);
    if (scrPanelBolas) scrPanelBolas->AbrirTeclado();
}

void Tablero::EnTablero(const juego::Bola& bola) {
    Imagen(bola.numero);
}

void Tablero::Register(reg::Registry& r) {
    r.Class<Tablero>("Tablero")
        .Modelo("partida", &Tablero::partida)
        .Unica("scrAudioBolas", &Tablero::scrAudioBolas, "a board shown without the caller")
        .Unica("scrCambioCartas", &Tablero::scrCambioCartas, "a board shown without picture cards")
        .Unica("scrCanvasUI", &Tablero::scrCanvasUI, "a board shown without the HUD")
        .Unica("scrColorCuston", &Tablero::scrColorCuston, "a board shown without the custom colour")
        .Unica("scrUltimasDiezBolas", &Tablero::scrUltimasDiezBolas, "a board shown without the last ten")
        .Unica("scrCantaNumeros", &Tablero::scrCantaNumeros, "a board without the caller panel")
        .Unica("scrPanelBolas", &Tablero::scrPanelBolas, "a board shown without the ball-set menu")
        .OptionalRef("texOtraVez", &Tablero::texOtraVez, "a board without the recover hint")
        .OptionalRef("ranuras", &Tablero::ranuras, "a board built without its slots, as a test's")
        .Ref("tableroABC", &Tablero::tableroABC)
        .Ref("panIzqNumBolas", &Tablero::panIzqNumBolas)
        .Ref("instBolaCarta", &Tablero::instBolaCarta)
        .OptionalRef("instBolaCartaR", &Tablero::instBolaCartaR,
                     "the recovery's sets, which a board may be built without")
        .Ref("instBolaColor", &Tablero::instBolaColor)
        .OptionalRef("instBolaColorR", &Tablero::instBolaColorR,
                     "the recovery's sets, which a board may be built without")
        .Ref("instBolaCus", &Tablero::instBolaCus)
        .OptionalRef("instBolaCusR", &Tablero::instBolaCusR,
                     "the recovery's sets, which a board may be built without")
        .Ref("instBolaABCcus", &Tablero::instBolaABCcus)
        .Ref("instBolaABC", &Tablero::instBolaABC)
        .OptionalRef("instBolaABCR", &Tablero::instBolaABCR,
                     "the recovery's sets, which a board may be built without")
        .Op("ActivarLuces", &Tablero::ActivarLuces)
        .Op("BorraPartida", &Tablero::BorraPartida)
        .Op("BtnRepetirPartida", &Tablero::BtnRepetirPartida)
        .Op("BuscarLaImagen", &Tablero::BuscarLaImagen)
        .Op("DesactivarLuces", &Tablero::DesactivarLuces)
        .Op("GuardarPartida", &Tablero::GuardarPartida)
        .Op("InstaBolas", &Tablero::InstaBolas)
        .Op("RetardoCambiarMaterialColor", &Tablero::RetardoCambiarMaterialColor)
        .Op("TexturaBolas", &Tablero::TexturaBolas)
        .Op("CambiarMaterialColor", &Tablero::CambiarMaterialColor)
        .Op("DesactivarLucesR", &Tablero::DesactivarLucesR)
        .Op("CompruebaTipoBolas", &Tablero::CompruebaTipoBolas)
        .Op("BolasColores", &Tablero::BolasColores)
        .Op("BolasABC", &Tablero::BolasABC)
        .Op("BolasCartas", &Tablero::BolasCartas)
        .Op("BolasMadera", &Tablero::BolasMadera)
        .Op("BolasCuston", &Tablero::BolasCuston)
        .Op("BtnRecuperarPartida", &Tablero::BtnRecuperarPartida)
        .Op("RecuperarPartida", &Tablero::RecuperarPartida)
        .Op("InstaBolasRecupera", &Tablero::InstaBolasRecupera)
        .Op("TexturaBolasRecupera", &Tablero::TexturaBolasRecupera)
        .Field("tipoBola", [](const Tablero& t) -> reg::Value { return static_cast<int>(t.tipoBola()); })
        .Field("texturaBolas",
               [](const Tablero& t) -> reg::Value { return static_cast<int>(t.texturaBolas()); });
}
