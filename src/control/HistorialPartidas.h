#pragma once
#include <array>
#include <vector>

#include "game/Partida.h"
#include "platform/scene/Component.h"
#include "state/Historial.h"

namespace reg {
class Registry;
}
namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng

class Tablero;

// The history panel of the menu: the past games a page at a time, and the replay of one on a
// board of its own, ball by ball or by itself. It only reads the store: the game in progress and
// its keys stay as they were.
class HistorialPartidas : public eng::Behaviour<HistorialPartidas> {
public:
    juego::Partida* partida = nullptr;     // the game whose end adds to the history
    static constexpr int kFilas = 6;       // games on a page
    static constexpr int kCasillas = 100;  // the replay board's slots, ball n in slot n - 1
    static constexpr float kPasoAuto = 2;  // game seconds between two balls of an automatic replay

    Tablero* scrTablero = nullptr;  // the board's ball pictures
    eng::Object* panelHistorial = nullptr;
    eng::Object* vistaLista = nullptr;
    eng::Object* vistaRepeticion = nullptr;
    std::array<eng::Object*, kFilas> filas{};  // a game's button
    std::array<eng::Text*, kFilas> texFilas{};
    eng::Text* texPagina = nullptr;
    std::array<eng::Image*, kCasillas> casillas{};
    eng::Text* texRepeticion = nullptr;
    // The replayed game's seal: its commitment's fingerprint, its seed once opened, its restarts
    // and recoveries; and where its record was exported.
    eng::Text* texSello = nullptr;
    eng::Text* texExportado = nullptr;
    eng::Image* imgAuto = nullptr;

    std::vector<historia::Partida> partidas;  // as read when the panel opened, newest first
    int pagina = 0;
    int elegida = -1;  // the game replayed, or -1 while the list shows
    int paso = 0;      // balls of its draw shown
    bool autoOn = false;
    std::string exportado;  // the file the last record went to ("" before one)

    ~HistorialPartidas() override;
    void Start() override;

    void BtnHistorial();
    void BtnPaginaAnterior();
    void BtnPaginaSiguiente();
    void BtnElegir(int fila);
    void BtnPasoAnterior();
    void BtnPasoSiguiente();
    void BtnAutoRepeticion();
    void BtnVolver();
    // The replayed game's record as JSON, what `bombo --verify` reads: a file beside the store, or
    // in a browser a download.
    void BtnExportar();
    eng::Routine RetardoRepeticion();

    static void Register(reg::Registry& r);

private:
    juego::Suscripcion diario_;
    // The language row the player reads the history in.
    int Idioma() const;
    int Paginas() const;
    void MostrarLista();
    void MostrarPaso();
    void MostrarSello(const historia::Partida& p);
    void Auto(bool on);
    const historia::Partida* Elegida() const;
};
