#include "control/Tablero.h"

#include <cstdlib>

#include "ballset/BotonesEdit.h"
#include "ballset/DestruirBolas.h"
#include "ballset/PanelBolas.h"
#include "ballset/TodosBtnPanelLetras.h"
#include "caller/AudioBolas.h"
#include "caller/CantaNumeros.h"
#include "control/CanvasUI.h"
#include "control/UltimasDiezBolas.h"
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

std::shared_ptr<eng::Sprite> Foto(const Tablero::Fotos& fotos, int n) {
    return n >= 0 && n < static_cast<int>(fotos.size()) ? fotos[static_cast<std::size_t>(n)] : nullptr;
}

void Vestir(const std::shared_ptr<eng::Material>& m, const std::shared_ptr<eng::Texture>& t) {
    if (!m) return;
    m->mainTexture = t;
    m->color = eng::Color::White();
}

eng::Image* ImagenDe(eng::Object* o) {
    return o ? o->Get<eng::Image>() : nullptr;
}

}  // namespace

Tablero::~Tablero() {
    if (instancia == this) instancia = nullptr;
}

void Tablero::Awake() {
    instancia = this;
}

void Tablero::Start() {
    tipoBola = keys::GetInt(store(), keys::TipoBolas);
    texturaBolas = keys::GetInt(store(), keys::TexturaBolas);
    if (tipoBola == 1) PanelIzquierdo(false);
    InstaBolas();
}

eng::Object* Tablero::Ranura(const std::string& numero) const {
    return object().Child("T" + numero);
}

bool Tablero::Letras() const {
    return tipoBola == 1 || tipoBola == 4;
}

void Tablero::PanelIzquierdo(bool on) {
    panIzqNumBolas->SetActive(on);
}

eng::Color Tablero::ColorPropio() const {
    ColorCuston* mezcla = ColorCuston::instancia;
    return mezcla ? mezcla->imgBtnCuston->color : eng::Color::White();
}

// --- building and dressing the ball set --------------------------------------------------------

void Tablero::InstaBolas() {
    tableroABC->SetActive(false);
    const eng::Object* plantilla = nullptr;
    switch (tipoBola) {
        case 0:
            plantilla = instBolaColor;
            break;
        case 1:
            plantilla = instBolaABC;
            break;
        case 2:
            plantilla = instBolaCarta;
            break;
        case 3:
            plantilla = instBolaCus;
            break;
        case 4:
            plantilla = instBolaABCcus;
            break;
        default:
            break;
    }
    // Where the template stands in the scene.
    eng::Object* set = plantilla ? &scene().Instantiate(*plantilla) : nullptr;
    switch (tipoBola) {
        case 0:
        case 3:
            TexturaBolas();
            break;
        case 1:
            tableroABC->SetActive(true);
            TexturaBolas();
            break;
        case 2:
            if (CambioCartas* cartas = CambioCartas::instancia)
                if (keys::GetInt(store(), keys::SaveCambiCartas) == 1 || cartas->btnOroToque)
                    StartRoutine(cartas->RetardoRecuperaMaterialOro());
            break;
        case 4:
            PanelIzquierdo(false);
            texturaBolas = 2;
            TexturaBolas();
            if (TodosBtnPanelLetras::instancia) TodosBtnPanelLetras::instancia->BtnAjusteAbc();
            break;
        default:
            break;
    }
    if (!set) return;
    for (eng::Object* bola : set->children())
        if (auto* cuerpo = bola->Get<eng::Rigidbody>()) cuerpo->SetMass(random().Range(1.0f, 3.0f));
}

void Tablero::TexturaBolas() {
    if (texturaBolas == 0 || texturaBolas == 1) {
        const bool madera = texturaBolas == 1;
        if (tipoBola == 0) Vestir(matBolasColor, madera ? textuColorMadera : textuColor);
        if (tipoBola == 1) Vestir(matBolasABC, madera ? textuMaderaABC : textuColorABC);
    }
    StartRoutine(RetardoCambiarMaterialColor());
}

eng::Routine Tablero::RetardoCambiarMaterialColor() {
    co_await eng::Wait(0.05);
    eng::Object* set = scene().FindWithTag("bolaPadre");
    if (!set) co_return;
    std::shared_ptr<eng::Material> material;
    if (tipoBola == 1)
        material = texturaBolas == 2 ? matBolasABCemi : matBolasABC;
    else if (tipoBola == 0)
        material = texturaBolas == 2 ? matBolasColorEmi : matBolasColor;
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
    for (eng::Object* ranura : object().children()) {
        if (eng::Object* luces = ranura->Child("luces")) luces->SetActive(true);
        if (eng::Image* marco = ImagenDe(ranura->Child("imgF"))) marco->SetEnabled(false);
        if (eng::Image* foto = ImagenDe(ranura->Find("imgF/foto"))) foto->SetEnabled(false);
    }
}

void Tablero::DesactivarLuces(std::string numero) {
    if (eng::Object* ranura = Ranura(numero))
        if (eng::Object* luces = ranura->Child("luces")) luces->SetActive(false);
    keys::SetInt(store(), keys::NumerosBombo, numero, 1);
}

void Tablero::DesactivarLucesR(std::string numero) {
    eng::Object* ranura = Ranura(numero);
    if (!ranura) return;
    if (eng::Object* luces = ranura->Child("luces")) luces->SetActive(false);
    if (keys::GetInt(store(), keys::TexturaBolas) == 2)
        if (eng::Image* marco = ImagenDe(ranura->Child("imgF"))) marco->SetEnabled(false);
}

void Tablero::BuscarLaImagen(std::string numero) {
    const int n = static_cast<int>(std::strtol(numero.c_str(), nullptr, 10));
    eng::Object* ranura = Ranura(numero);
    eng::Image* foto = ranura ? ImagenDe(ranura->Find("imgF/foto")) : nullptr;
    if (!foto) return;
    if (keys::GetInt(store(), keys::TexturaBolas) == 2)
        if (eng::Image* marco = ImagenDe(ranura->Child("imgF"))) marco->SetEnabled(true);
    foto->SetEnabled(true);

    const bool numeradas = tipoBola == 0;
    if (tipoBola == 2) {
        const bool oro = CambioCartas::instancia && CambioCartas::instancia->btnOroOn;
        foto->sprite = Foto(oro ? imgCartasOro : imgCartas, n);
    } else {
        foto->color = eng::Color::White();
        if (texturaBolas == 2) {
            foto->sprite = Foto(tipoBola == 0 || tipoBola == 3 ? imgCuston : imgCustonABC, n);
            foto->color = ColorPropio();
        } else if (texturaBolas == 1) {
            foto->sprite = Foto(numeradas ? imgBolasMadera : imgBolasMaderaABC, n);
        } else if (texturaBolas == 0) {
            foto->sprite = Foto(numeradas ? imgBolasColor : imgBolasColorABC, n);
        }
    }
    const eng::Color tinte = texturaBolas == 2 ? ColorPropio() : eng::Color::White();
    if (UltimasDiezBolas* ultimas = UltimasDiezBolas::instancia) {
        if (ultimas->recuperarOn)
            ultimas->SacarBola(foto->sprite, n, tinte);
        else
            ultimas->Recuperar(foto->sprite, n, tinte);
    }
}

// --- the type and look buttons -----------------------------------------------------------------

void Tablero::Reconstruir(int tipo) {
    tipoBola = tipo;
    if (eng::Object* set = scene().FindWithTag("bolaPadre")) scene().Destroy(*set);
    InstaBolas();
}

void Tablero::CompruebaTipoBolas(int valor) {
    const int t = tipoBola;
    bool panel = true;
    switch (valor) {
        case 0:
            if (t != 0) Reconstruir(0);
            break;
        case 1:
            if (t != 1) Reconstruir(1);
            panel = false;
            break;
        case 2:
            if (t == 0 || t == 1 || t == 3) Reconstruir(2);
            break;
        case 3:
            if (t == 1) {
                if (scrPanelBolas) scrPanelBolas->Ninguna();
                Reconstruir(3);
            } else if (t == 0 || t == 2) {
                Reconstruir(3);
            }
            break;
        case 4:
            if (t == 4) {
                if (scrPanelBolas) scrPanelBolas->BolasABC();
                Reconstruir(1);
            } else if (t == 1) {
                Reconstruir(4);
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
    if (deLetras && BotonesEdit::instancia) BotonesEdit::instancia->editarOn = true;
    CompruebaTipoBolas(0);
    tipoBola = 0;
    if (deLetras && scrPanelBolas) scrPanelBolas->SeleccionNumeros();
    texturaBolas = 0;
    if (ColorCuston::instancia) ColorCuston::instancia->ResetColor();
    TexturaBolas();
    if (UltimasDiezBolas::instancia) UltimasDiezBolas::instancia->BtnTexCartasOnOff();
}

void Tablero::BolasABC() {
    const bool deNumeros = !Letras();
    CompruebaTipoBolas(1);
    tipoBola = 1;
    // The lettered set is the letters' own: a numbered choice left in the panel would start a
    // game that waits for balls the set has not got.
    if (scrPanelBolas) scrPanelBolas->SeleccionLetras(deNumeros);
    texturaBolas = 0;
    if (ColorCuston::instancia) ColorCuston::instancia->ResetColor();
    if (UltimasDiezBolas::instancia) UltimasDiezBolas::instancia->BtnTexCartasOnOff();
    TexturaBolas();
}

void Tablero::BolasCartas() {
    const bool deLetras = Letras();
    if (deLetras && BotonesEdit::instancia) BotonesEdit::instancia->editarOn = true;
    CompruebaTipoBolas(2);
    tipoBola = 2;
    if (deLetras && scrPanelBolas) scrPanelBolas->SeleccionNumeros();
    // The cards take no colour: a mixer left open would stand over the drum with nothing to mix.
    if (ColorCuston::instancia) ColorCuston::instancia->EsconderColores();
    if (AudioBolas::instancia) AudioBolas::instancia->DesactibarBtnLetras();
    if (CambioCartas::instancia) StartRoutine(CambioCartas::instancia->RetardoRecuperaMaterialOro());
    if (UltimasDiezBolas::instancia) UltimasDiezBolas::instancia->BtnTexCartasOnOff();
}

void Tablero::BolasMadera() {
    switch (tipoBola) {
        case 0:
        case 1:
            texturaBolas = 1;
            break;
        case 3:
            CompruebaTipoBolas(0);
            tipoBola = 0;
            texturaBolas = 1;
            break;
        case 4:
            CompruebaTipoBolas(1);
            tipoBola = 1;
            texturaBolas = 1;
            break;
        default:
            // Picture cards have no wood look.
            if (ColorCuston::instancia) ColorCuston::instancia->EsconderColores();
            return;
    }
    if (ColorCuston::instancia) ColorCuston::instancia->ResetColor();
    if (AudioBolas::instancia) AudioBolas::instancia->DesactibarBtnLetras();
    TexturaBolas();
}

void Tablero::BolasCuston() {
    switch (tipoBola) {
        case 0:
        case 3:
            if (AudioBolas::instancia) AudioBolas::instancia->DesactibarBtnLetras();
            CompruebaTipoBolas(3);
            tipoBola = 3;
            texturaBolas = 2;
            break;
        case 1:
            CompruebaTipoBolas(4);
            tipoBola = 4;
            break;
        case 4:
            CompruebaTipoBolas(1);
            tipoBola = 1;
            texturaBolas = 2;
            break;
        default:
            break;
    }
    TexturaBolas();
    if (tipoBola == 1 || tipoBola == 3 || tipoBola == 4)
        if (ColorCuston::instancia) ColorCuston::instancia->AnimaOnOff();
}

// --- the saved game and its recovery; the repeat of a game -------------------------------------

int Tablero::Ranuras() const {
    int n = 0;
    while (n < keys::NumerosBombo.last && Ranura(std::to_string(n + 1))) ++n;
    return n;
}

void Tablero::BorraPartida() {
    historia::Cierra(store());
    keys::SetInt(store(), keys::GuardarPartida, 0);
    for (int i = 0, ranuras = Ranuras(); i <= ranuras; ++i) keys::SetInt(store(), keys::NumerosBombo, i, 0);
    keys::SetInt(store(), keys::BolasAnSalido, 0);
    keys::SetInt(store(), keys::BolasParaterminar, 1);
    keys::SetInt(store(), keys::TipoBolas, tipoBola);
    keys::SetInt(store(), keys::TexturaBolas, texturaBolas);
}

void Tablero::GuardarPartida() {
    CambioCartas* cartas = CambioCartas::instancia;
    if (tipoBola != 2) {
        keys::SetInt(store(), keys::SaveCambiCartas, 0);
        if (cartas) cartas->btnOroOn = false;
    }
    keys::SetInt(store(), keys::SaveCambiCartas, cartas && cartas->btnOroOn ? 1 : 0);
    keys::SetInt(store(), keys::TipoBolas, tipoBola);
    keys::SetInt(store(), keys::TexturaBolas, texturaBolas);
}

void Tablero::BtnRecuperarPartida() {
    if (texturaBolas != 2 && matBolasColor) matBolasColor->color = eng::Color::White();
    DestruirBolas* teclado = DestruirBolas::instancia;
    if (teclado && teclado->aniTeclado && teclado->aniTeclado->GetBool("teclado")) {
        teclado->OcultarTecladoNoIntro();
        return;
    }
    if (keys::GetInt(store(), keys::GuardarPartida) != 1) return;
    if (keys::GetInt(store(), keys::Publicidad) == 2) {
        if (UltimasDiezBolas* ultimas = UltimasDiezBolas::instancia) {
            ultimas->recuperarOn = false;
            ultimas->pararFor = 0;
        }
        if (keys::GetInt(store(), keys::HastaMax) > 75 && keys::GetInt(store(), keys::IdiomaLetras) == 1 &&
            AudioBolas::instancia)
            AudioBolas::instancia->BtnLetras();
        if (ColorCuston::instancia) ColorCuston::instancia->EsconderColores();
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
    UltimasDiezBolas* ultimas = UltimasDiezBolas::instancia;
    if (ultimas) ultimas->RepararLista();
    if (CanvasUI::instancia) CanvasUI::instancia->RecuperarPartida();

    eng::Object* set = scene().FindWithTag("bolaPadre");
    for (int i = 1, ranuras = Ranuras(); i <= ranuras; ++i) {
        const std::string nombre = std::to_string(i);
        eng::Object* bola = set ? set->Child(nombre) : nullptr;
        const int estado = keys::GetInt(store(), keys::NumerosBombo, i);
        if (estado == 0) {
            if (bola) scene().Destroy(*bola);
        } else if (estado == 2) {
            if (bola) scene().Destroy(*bola);
            DesactivarLucesR(nombre);
            BuscarLaImagen(nombre);
        } else {
            DesactivarLucesR(nombre);
            // A free ball: the set's root goes next, the ball stays in the drum.
            if (bola) bola->Detach();
        }
    }
    if (set) scene().Destroy(*set);
    if (scrCantaNumeros) scrCantaNumeros->RecuperraPartida(keys::GetInt(store(), keys::IdiomaSelec));
    keys::SetInt(store(), keys::Publicidad, 3);
    if (ultimas) ultimas->recuperarOn = true;
}

void Tablero::InstaBolasRecupera() {
    texturaBolas = keys::GetInt(store(), keys::TexturaBolas);
    tipoBola = keys::GetInt(store(), keys::TipoBolas);
    if (tableroABC) tableroABC->SetActive(false);
    const eng::Object* plantilla = nullptr;
    switch (tipoBola) {
        case 0:
            plantilla = instBolaColorR;
            break;
        case 1:
            plantilla = instBolaABCR;
            if (tableroABC) tableroABC->SetActive(true);
            break;
        case 2:
            plantilla = instBolaCartaR;
            break;
        case 3:
            plantilla = instBolaCusR;
            break;
        case 4:
            // The custom-colour letters have no recovery set of their own: the lettered one, in
            // the custom colour.
            plantilla = instBolaABCR;
            break;
        default:
            break;
    }
    eng::Object* set = plantilla ? &scene().Instantiate(*plantilla) : nullptr;
    if (set)
        for (eng::Object* bola : set->children()) {
            if (auto* cuerpo = bola->Get<eng::Rigidbody>()) cuerpo->SetMass(random().Range(1.0f, 3.0f));
            if (tipoBola == 4)
                if (auto* r = bola->Get<eng::MeshRenderer>()) r->material = matBolasABCemi;
        }
    TexturaBolasRecupera();
}

void Tablero::TexturaBolasRecupera() {
    const bool letras = tipoBola == 1 || tipoBola == 4;
    switch (keys::GetInt(store(), keys::TexturaBolas)) {
        case 0:
            if (letras) Vestir(matBolasABC, textuColorABC);
            if (tipoBola == 0) Vestir(matBolasColor, textuColor);
            break;
        case 1:
            if (letras) Vestir(matBolasABC, textuMaderaABC);
            if (tipoBola == 0) Vestir(matBolasColor, textuColorMadera);
            break;
        case 2:
            if (letras && matBolasABCemi) matBolasABCemi->mainTexture = textuCusABC;
            if (tipoBola == 0 && matBolasColorEmi) matBolasColorEmi->mainTexture = textuColorCus;
            if ((letras || tipoBola == 0) && ColorCuston::instancia) ColorCuston::instancia->Mezcla();
            break;
        default:
            break;
    }
    if (tipoBola == 2 && keys::GetInt(store(), keys::SaveCambiCartas) == 1 && CambioCartas::instancia)
        StartRoutine(CambioCartas::instancia->RetardoRecuperaMaterialOro());
}

eng::Routine Tablero::BtnRepetirPartida() {
    tipoBola = keys::GetInt(store(), keys::TipoBolas);
    texturaBolas = keys::GetInt(store(), keys::TexturaBolas);
    if (eng::Object* set = scene().FindWithTag("bolaPadre")) scene().Destroy(*set);
    InstaBolas();
    co_await eng::Wait(0.05);
    if (keys::GetInt(store(), keys::TecladoActivo) != 1) co_return;
    co_await eng::Wait(0.05);
    if (DestruirBolas* teclado = DestruirBolas::instancia) {
        teclado->aniTeclado->SetBool("teclado", true);
        teclado->SacarTeclado();
    }
}

void Tablero::Register(reg::Registry& r) {
    r.Class<Tablero>("Tablero")
        .OptionalRef("scrCantaNumeros", &Tablero::scrCantaNumeros)
        .OptionalRef("scrPanelBolas", &Tablero::scrPanelBolas)
        .OptionalRef("texOtraVez", &Tablero::texOtraVez)
        .Ref("tableroABC", &Tablero::tableroABC)
        .Ref("panIzqNumBolas", &Tablero::panIzqNumBolas)
        .Ref("instBolaCarta", &Tablero::instBolaCarta)
        // The ...R templates are for the recovery of a saved game, which does not use them yet.
        .OptionalRef("instBolaCartaR", &Tablero::instBolaCartaR)
        .Ref("instBolaColor", &Tablero::instBolaColor)
        .OptionalRef("instBolaColorR", &Tablero::instBolaColorR)
        .Ref("instBolaCus", &Tablero::instBolaCus)
        .OptionalRef("instBolaCusR", &Tablero::instBolaCusR)
        .Ref("instBolaABCcus", &Tablero::instBolaABCcus)
        .Ref("instBolaABC", &Tablero::instBolaABC)
        .OptionalRef("instBolaABCR", &Tablero::instBolaABCR)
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
        .Field("tipoBola", &Tablero::tipoBola)
        .Field("texturaBolas", &Tablero::texturaBolas);
}
