#pragma once
// The players' room hooked to the game: every event of the game's journal handed to the room as it
// happens, the whole game told to a room that opens mid-game, the phones' claims judged by the
// check panel and told back, and the players panel with the room's QR code, address and phones.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Partida.h"
#include "platform/net/RoomJson.h"
#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class Object;
class RoomHost;
class Text;
struct RoomClaim;
struct Sprite;
}  // namespace eng

class CompruebaCarton;
class PantallaTablero;

class SalaJugadores : public eng::Behaviour<SalaJugadores> {
public:
    juego::Partida* partida = nullptr;     // the game the phones follow
    CompruebaCarton* comprobar = nullptr;  // judges a phone's "Bingo!"
    eng::Object* panelSala = nullptr;      // the players panel: its QR code, address and phones
    eng::Image* imgQr = nullptr;           // the room's address as a QR code
    eng::Text* texDireccion = nullptr;     // the address as text, or why there is none
    eng::Text* texTelefonos = nullptr;     // the phones in the room
    eng::Image* imgBtnSala = nullptr;      // the settings switch: green while the room is open
    eng::Object* btnJugadores = nullptr;   // the HUD's players button, there while the room is open
    eng::Text* texBingo = nullptr;         // "Bingo! — NAME" on its plate until the next ball
    // The board window, whose view shows the QR code and the banner too (its "salaQr" image and
    // "salaBingo" plate with its "texto", under "canvasPantalla").
    PantallaTablero* pantalla = nullptr;

    bool abierta = false;   // the room is open
    std::string linea;      // where phones find the room, as printed
    std::string direccion;  // what its QR code says
    int telefonos = 0;      // phones following, -1 when the room cannot tell
    int cantos = 0;         // claims judged
    std::string veredicto;  // the last one's verdict
    std::string bingo;      // the banner's words, empty when none shows
    std::string error;      // why the room did not open

    ~SalaJugadores() override;
    void Start() override;
    void Update() override;

    // The settings switch: opens the room, or closes it.
    void BtnSala();
    // The HUD's players button: shows the players panel, or hides it.
    void BtnJugadores();

    static void Register(reg::Registry& r);

private:
    void Oir(const juego::Evento& e);
    // The game in play told to a room that has just opened: its journal from its start.
    void Contar();
    void Juzgar(const eng::RoomClaim& c);
    void Mostrar();
    void MostrarEnPantalla();
    int Idioma() const;
    std::string Json(const juego::Evento& e) const;
    std::string JsonPartida() const;
    void Sellada(eng::RoomJson::Writer& w) const;
    std::string JsonBola(const juego::Evento& e) const;

    eng::RoomHost* host_ = nullptr;
    int abiertas_ = 0;  // rooms the host had opened when this last told one
    juego::Suscripcion diario_;
    std::vector<std::int64_t> bolas_;  // the room's ids of the game's balls, in draw order
    std::string qr_;                   // the address the QR code shows
    std::shared_ptr<eng::Sprite> dibujoQr_;
    // What the board window's view was last given, and which view.
    const void* vistaDada_ = nullptr;
    std::shared_ptr<eng::Sprite> qrDado_;
    std::string bingoDado_;
};
