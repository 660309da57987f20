#pragma once
#include <array>
#include <cassert>
#include <memory>

#include "game/Partida.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class Image;
class Text;
struct Sprite;
}  // namespace eng

class TextoCartas;
class CantaNumeros;

// The list of the last ten balls drawn: a row of pictures, the oldest first, on a sliding panel.
class UltimasDiezBolas : public eng::Behaviour<UltimasDiezBolas> {
public:
    juego::Partida* partida = nullptr;  // the game whose type says how a ball shows
    static constexpr int kFilas = 10;
    static constexpr float kVacia = -144;  // x of an empty slot's picture, out of sight

    static inline UltimasDiezBolas* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static UltimasDiezBolas& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    TextoCartas* scrTextoCartas = nullptr;
    CantaNumeros* scrCantaNumeros = nullptr;
    std::array<eng::Image*, kFilas> diezUltima{};     // per slot, the overlay of a tinted ball
    std::array<eng::Image*, kFilas> diezUltimaImg{};  // per slot, the ball's picture
    eng::Image* imgBtnColor = nullptr;                // the captions button
    std::array<eng::Text*, kFilas> texUltima{};       // per slot, the card caption
    eng::Object* diezUltimaTex = nullptr;
    eng::Animator* tableroImg = nullptr;  // the sliding panel, parameter "panelDiez"
    bool recuperarOn = true;
    int texUltimas = 0;
    int pararFor = 0;
    // Slots whose picture shows. The stored numbers run ahead of the pictures: a ball is stored
    // when it is drawn, its picture comes when it lands on the board.
    int mostradas = 0;

    ~UltimasDiezBolas() override;
    void Start() override;

    void SacarBola(std::shared_ptr<eng::Sprite> foto, int n, eng::Color col);
    void SubirUnNivel(std::shared_ptr<eng::Sprite> foto, eng::Color col, int n);
    void Recuperar(std::shared_ptr<eng::Sprite> foto, int n, eng::Color col);
    void BorrarNumeros();
    void BorrarTextos();
    void ActivaDesactivaTexto();
    void DesactivaTextoTipoBola();
    void BtnTexCartasOnOff();
    void BtnTextoUltmasBolasOnOff();
    void AnimaPanel();

    // Ball n has been drawn: it joins the stored row at once, so a game closed before the ball
    // lands on the board keeps it.
    void Anotar(int n);
    // Before a recovery refills the row: the stored row made whole again after a close that cut
    // its writes short, so it holds every drawn ball of the last ten once, in order.
    void RepararLista();

    static void Register(reg::Registry& r);

private:
    bool Anotada(int n) const;
    juego::Suscripcion diario_;
    void Llenar(int i, const std::shared_ptr<eng::Sprite>& foto, eng::Color col);
    void Vaciar(int i);
    bool Cartas() const;  // a picture-card game
    void Leyendas();      // every caption shown or hidden by the stored choice
    void ColorBoton();
};
