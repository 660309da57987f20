#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "draw/Cuenco.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
struct Material;
class Texture;
struct Sprite;
class Image;
class Text;
}  // namespace eng

namespace juego {
class Partida;
}
namespace keys {
enum class Tipo;
enum class Textura;
}  // namespace keys

class CantaNumeros;

class AudioBolas;
class CambioCartas;
class CanvasUI;
class ColorCuston;
class UltimasDiezBolas;

// The board of drawn balls; ball types and looks; the saved game.
class Tablero : public eng::Behaviour<Tablero>, public Cuenco::Oyente {
public:
    // The scene's one of each, set from the registry's declaration.
    AudioBolas* scrAudioBolas = nullptr;
    CambioCartas* scrCambioCartas = nullptr;
    CanvasUI* scrCanvasUI = nullptr;
    ColorCuston* scrColorCuston = nullptr;
    UltimasDiezBolas* scrUltimasDiezBolas = nullptr;
    // What the board and the HUD ask of the ball-set menu above them: the set chosen follows a
    // change of type (and the letter panel and the editor with it), and the range keypad opens
    // or closes.
    struct Menu {
        virtual void Ninguna() = 0;
        virtual void BolasABC() = 0;
        virtual void SeleccionNumeros() = 0;
        virtual void SeleccionLetras(bool recordar) = 0;
        virtual void AjusteLetras() = 0;
        virtual void EditarOn() = 0;
        virtual bool TecladoAbierto() const = 0;
        virtual void CerrarTeclado() = 0;
        virtual void AbrirTeclado() = 0;

    protected:
        ~Menu() = default;
    };

    using Fotos = std::vector<std::shared_ptr<eng::Sprite>>;  // entry n is ball n

    static inline Tablero* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static Tablero& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }
    // Says, after the first of the two presses, what the next one does; empty otherwise.
    eng::Text* texOtraVez = nullptr;

    juego::Partida* partida = nullptr;  // the game whose type and look the board dresses
    CantaNumeros* scrCantaNumeros = nullptr;
    Menu* scrPanelBolas = nullptr;
    Fotos imgCartas;
    Fotos imgCartasOro;
    Fotos imgBolasColor;
    Fotos imgBolasMadera;
    Fotos imgCuston;
    Fotos imgBolasColorABC;
    Fotos imgBolasMaderaABC;
    Fotos imgCustonABC;
    eng::Object* tableroABC = nullptr;
    eng::Object* panIzqNumBolas = nullptr;
    // The board's slots: entry n - 1 is ball n's, with its lights "luces", its frame "imgF" and
    // the picture "imgF/foto".
    std::vector<eng::Object*> ranuras;
    const eng::Object* instBolaCarta = nullptr;
    const eng::Object* instBolaCartaR = nullptr;
    const eng::Object* instBolaColor = nullptr;
    const eng::Object* instBolaColorR = nullptr;
    const eng::Object* instBolaCus = nullptr;
    const eng::Object* instBolaCusR = nullptr;
    const eng::Object* instBolaABCcus = nullptr;
    std::shared_ptr<eng::Material> matBolasColor;
    std::shared_ptr<eng::Material> matBolasColorEmi;
    const eng::Object* instBolaABC = nullptr;
    const eng::Object* instBolaABCR = nullptr;
    std::shared_ptr<eng::Material> matBolasABC;
    std::shared_ptr<eng::Material> matBolasABCemi;
    std::shared_ptr<eng::Texture> textuColor;
    std::shared_ptr<eng::Texture> textuColorMadera;
    std::shared_ptr<eng::Texture> textuColorCus;
    std::shared_ptr<eng::Texture> textuColorABC;
    std::shared_ptr<eng::Texture> textuMaderaABC;
    std::shared_ptr<eng::Texture> textuCusABC;

    // Views of the game's type and look.
    keys::Tipo tipoBola() const;
    keys::Textura texturaBolas() const;

    ~Tablero() override;
    void Awake() override;
    void Start() override;

    // Building and dressing the ball set.
    void InstaBolas();
    void TexturaBolas();
    eng::Routine RetardoCambiarMaterialColor();
    void CambiarMaterialColor();

    // Slots.
    void ActivarLuces();
    void DesactivarLuces(std::string numero);
    void DesactivarLucesR(std::string numero);
    void BuscarLaImagen(std::string numero);
    // The drawn ball has landed in its slot.
    void EnTablero(const juego::Bola& bola) override;
    // The same by the ball's number: in the drum (stored so), in play again after a recovery, drawn.
    void EnBombo(int n);
    void EnJuego(int n);
    void Imagen(int n);
    // Slot n's object, ball n's; nullptr outside the board.
    eng::Object* Ranura(int n) const;

    // The type and look buttons.
    void CompruebaTipoBolas(int valor);
    void BolasColores();
    void BolasABC();
    void BolasCartas();
    void BolasMadera();
    void BolasCuston();

    // The saved game and its recovery; the repeat of a game.
    void BorraPartida();
    void GuardarPartida();
    void BtnRecuperarPartida();
    eng::Routine RecuperarPartida();
    void InstaBolasRecupera();
    void TexturaBolasRecupera();
    eng::Routine BtnRepetirPartida();

    static void Register(reg::Registry& r);

private:
    int Ranuras() const { return static_cast<int>(ranuras.size()); }
    void Reconstruir(keys::Tipo tipo);
    void PanelIzquierdo(bool on);
    bool Letras() const;  // a lettered type
    void PonerTipo(keys::Tipo t);
    void PonerTextura(keys::Textura t);
    eng::Color ColorPropio() const;
};
