#pragma once
// What the board window shows, as plain data: filled from the game, drawn by a view, and turned
// into short text lines that another page can be sent to show the same.
#include <string>
#include <vector>

#include "caller/NumberWords.h"
#include "platform/scene/Math.h"

namespace eng {
class Scene;
class Store;
}  // namespace eng
namespace juego {
class Partida;
}

struct BoardModel {
    int tipo = 0;      // "TipoBolas": 0 numbers, 1 letters, 2 picture cards, 3 and 4 in the custom colour
    int textura = 0;   // "TexturaBolas": 0 colour, 1 wood, 2 custom colour
    bool oro = false;  // gold picture cards
    eng::Color propio{1, 1, 1, 1};  // the custom colour
    // Entry n is ball n (entry 0 unused): 0 out of play, 1 in the drum, 2 drawn.
    std::vector<int> estados;
    int ultima = 0;         // the last drawn ball, 0 before the first
    std::string etiqueta;   // what that ball reads: "12", "Ñ"
    std::string letra;      // its column letter when the caller says letters: "B"
    std::string leyenda;    // a picture card's caption
    int sacadas = 0;        // balls drawn
    int quedan = 0;         // balls left in the drum
    std::vector<int> diez;  // the last ten, oldest first
    // The game's commitment once its drum is filled, and its seed once it is over; "" before.
    std::string sello;
    std::string semilla;
    // The view asked for: the balls still in the drum lit, rather than the drawn. Before the first
    // ball every view lights the whole set, for anyone to check that none is missing or doubled.
    bool bombo = false;

    int slots() const { return static_cast<int>(estados.size()) - 1; }
    bool operator==(const BoardModel&) const = default;
};

// The model of the game as it stands, in the look the store keeps (gold cards, the custom colour);
// `leyendas` gives the caption of card n, when known.
BoardModel BoardOf(const juego::Partida& partida, const eng::Store& store,
                   const std::vector<std::string>* leyendas);

// Before the first ball the whole set is open to inspection.
bool Inspeccion(const BoardModel& m);
// Whether ball n is lit, as a ball, in the view the model asks for: the drawn; the balls in the
// drum in the drum's view; every ball of the set before the first is drawn.
bool Lit(const BoardModel& m, int n);
// The count over the board: "Nº 12" drawn; "0 / 75", the set before its first ball; and in the
// drum's view the balls lit, those left of the set, "63 / 75". "" before a set is poured.
std::string BoardCount(const BoardModel& m);

// One "key: value" line per field, values in JSON (numbers, strings, arrays), in a fixed order;
// "sello" and "semilla" only once the game has them.
std::string BoardModelText(const BoardModel& m);

// Draws models; made by the scene builder when the window opens.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void Show(const BoardModel& m) = 0;
    // The canvases to draw.
    virtual eng::Scene& scene() = 0;
};
