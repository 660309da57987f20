#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/BoardModel.h"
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

// The board on a second window, for a television: what it shows is a model read from the store
// every frame, drawn by a view the scene gives it. Headless it keeps what it would show, and
// draws it only for a picture.
class PantallaTablero : public eng::Behaviour<PantallaTablero> {
public:
    static inline PantallaTablero* instancia = nullptr;
    TextoCartas* scrTextoCartas = nullptr;  // the card captions; none in a scene without cards
    // The game's board, whose lit slots are out of play whatever the store still holds (a
    // restarted game stays stored for the recover button).
    eng::Object* tablero = nullptr;
    // Makes the view when the window opens.
    std::function<std::unique_ptr<BoardView>(eng::Engine&)> hacerVista;
    eng::Image* imgBtnPantalla = nullptr;  // the settings button: red closed, green open, yellow full screen

    bool abierta = false;
    bool completa = false;  // full screen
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
    // The board as last read from the store, with the store's write count and the card captions
    // then: reading it is a hundred lookups, too many for every frame of a phone's browser.
    BoardModel leido_;
    int64_t escrituras_ = -1;
    std::vector<std::string> leyendas_;
    double reenvio = 0;  // seconds to the next sending of an unchanged board to a page
    std::unique_ptr<BoardView> vista_;
};
