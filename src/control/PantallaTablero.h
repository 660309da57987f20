#pragma once
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/BoardModel.h"
#include "game/Partida.h"
#include "platform/scene/Component.h"
#include "platform/system/SecondWindow.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class SecondWindow;
}  // namespace eng
class TextoCartas;
namespace juego {
class Partida;
}

// The board on a second window, for a television: what it shows is a model of the game, made
// again each time the game's journal tells of a change, drawn by a view the scene gives it.
// Headless it keeps what it would show, and draws it only for a picture.
class PantallaTablero : public eng::Behaviour<PantallaTablero> {
public:
    static inline PantallaTablero* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static PantallaTablero& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }
    // The game it shows; a window opened without a game shows an empty board.
    juego::Partida* partida = nullptr;
    TextoCartas* scrTextoCartas = nullptr;  // the card captions; none in a scene without cards
    // Makes the view when the window opens.
    std::function<std::unique_ptr<BoardView>(eng::Engine&)> hacerVista;
    eng::Image* imgBtnPantalla = nullptr;  // the settings button: red closed, green open, yellow full screen

    bool abierta = false;
    bool completa = false;  // full screen
    bool verBombo = false;  // the balls still in the drum lit, rather than the drawn
    int cambios = 0;        // models shown since the window opened
    BoardModel modelo;
    std::string texto;  // the model as the other page would get it

    PantallaTablero() = default;
    PantallaTablero(const PantallaTablero& o);
    ~PantallaTablero() override;
    void Start() override;
    void Update() override;

    // The settings panel's button: opens the window (beside the game, or full screen on a display
    // of its own), puts it full screen, closes it. On the window itself F11 or a double click
    // switches full screen and Esc leaves full screen, or closes it.
    void BtnPantallaTablero();
    // Lights the balls still in the drum instead of the drawn ones, or the drawn again.
    void BtnVerBombo();
    // Draws what the window shows to a PNG (headless too); false and *error naming the file.
    bool Captura(const std::string& png, std::string* error);
    eng::SecondWindow* ventana() const { return ventana_.get(); }
    BoardView* vista() const { return vista_.get(); }

    static void Register(reg::Registry& r);

private:
    void Abrir();
    void Cerrar();
    void Seguir();
    bool Atender();  // false when the player closed the window
    void Completa(bool on);
    void ColorBoton();

    std::unique_ptr<eng::SecondWindow> ventana_;
    // The game has changed since the model was last made; the card captions it was made with.
    bool cambiada_ = true;
    std::vector<std::string> leyendas_;
    juego::Suscripcion diario_;
    double reenvio = 0;  // seconds to the next sending of an unchanged board to a page
    std::unique_ptr<BoardView> vista_;
};
