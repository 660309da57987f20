#include "scenes/Board.h"
#include "scenes/Building.h"

#include <string>

#include "art/IconArt.h"
#include "control/BoardModel.h"
#include "control/RotulosTablero.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace scenes {

namespace {

using namespace building;

using eng::Color;
using eng::Vec2;
using eng::Vec3;
using namespace board;

// Beside the drum, low and close to the stand, so a ball's shrinking flight ends in its slot;
// large enough that a slot's number stands 14 px high on a 1280 x 720 screen, under the count
// and clear of the stand.
constexpr Vec3 kBoardCentre{2.35f, -2.0f, -1.6f};
constexpr float kSize = 2.2f;  // world units across the slots

constexpr float kMarco = 30;  // the wooden frame round the slots, in canvas units
constexpr float kTotal = kCanvas + 2 * kMarco;

constexpr Color kMadera{0.5f, 0.3f, 0.15f, 1};
constexpr Color kFondo{0.1f, 0.14f, 0.34f, 1};
constexpr Color kHueco{0.05f, 0.07f, 0.18f, 1};
// Out of play: a dim cover, nothing like a lit lamp.
constexpr Color kLuz{0.02f, 0.03f, 0.08f, 0.7f};
// Slot labels, in canvas units: two digits or a letter, and the one label of three digits.
constexpr int kRotulo = 64;
constexpr int kRotuloLargo = 54;  // "100" in the last column: a little into the frame

Vec2 SlotCentre(int n) {
    const int row = (n - 1) / 10, col = (n - 1) % 10;
    return {kMarco + kSlot * (col + 0.5f), kMarco + kCanvas - kSlot * (row + 0.5f)};
}

// The slot's printed number, over its lights and its picture: a band like the ball's print, and
// the label on it.
RotulosTablero::Rotulo Rotulo(eng::Scene& s, eng::Object& slot, int n, eng::Image& foto) {
    RotulosTablero::Rotulo r;
    r.luces = slot.Child("luces");
    r.foto = &foto;
    eng::Object& banda = s.Create("impresion", &slot);
    Rect(banda, {0.5f, 0.5f}, {0, 0}, {kSlot * 0.84f, kSlot * 0.56f});
    r.banda = &Picture(banda, Color::White(), "button", false);
    r.banda->raycastTarget = false;
    r.banda->SetEnabled(false);
    const std::string etiqueta = BoardLabel(0, n);
    const bool largo = etiqueta.size() > 2;
    // Never wrapped: "100" is a little wider than its slot.
    r.texto = &MakeLabel(s, {.name = "num",
                             .parent = &slot,
                             .at = {.size = {largo ? kSlot * 1.3f : kSlot, kSlot}},
                             .text = etiqueta,
                             .fontSize = largo ? kRotuloLargo : kRotulo,
                             .color = RotulosTablero::kEspera});
    r.texto->bold = true;
    r.texto->raycastTarget = false;
    return r;
}

}  // namespace

BoardParts BuildBoard(eng::Scene& s) {
    BoardParts b;
    eng::Object& board = s.Create("tablero");
    b.tablero = &board;
    board.transform().SetLocalPosition(kBoardCentre);
    board.transform().SetLocalScale(kSize / kCanvas);
    auto& rotulos = board.Add<RotulosTablero>();
    rotulos.rotulos.resize(101);
    auto& canvas = board.Add<eng::Canvas>();
    canvas.mode = eng::Canvas::Mode::World;
    canvas.worldSize = {kTotal, kTotal};
    eng::Object& marco = Fill(s, "marco", board);
    Picture(marco, kMadera).raycastTarget = false;
    Picture(Fill(s, "fondo", marco, 2 * (kMarco - 8)), kFondo).raycastTarget = false;
    for (int n = 1; n <= 100; ++n) {
        const Vec2 centre = SlotCentre(n);
        eng::Object& slot = s.Create("T" + std::to_string(n), &board);
        b.ranuras.push_back(&slot);
        Rect(slot, {0, 0}, {0, 0}, centre, {kSlot * 0.92f, kSlot * 0.92f});
        // The slot's transform stands where it is drawn, for the ball flying into it.
        slot.transform().SetLocalPosition({centre.x - kTotal * 0.5f, centre.y - kTotal * 0.5f, 0});
        Picture(slot, kHueco, "button", false).raycastTarget = false;
        Picture(Fill(s, "luces", slot, 6), kLuz, "button", false).raycastTarget = false;
        // The frame and the picture are off until the ball is drawn.
        eng::Object& frame = Fill(s, "imgF", slot);
        eng::Image& marco = Picture(frame, Color::White(), "slotFrame", false);
        marco.raycastTarget = false;
        marco.SetEnabled(false);
        eng::Object& photo = Fill(s, "foto", frame, 10);
        eng::Image& foto = Picture(photo, Color::White());
        foto.preserveAspect = true;
        foto.raycastTarget = false;
        foto.SetEnabled(false);
        rotulos.rotulos[static_cast<std::size_t>(n)] = Rotulo(s, slot, n, foto);
    }

    // The letter set fills slots 1 to 27: the rest of the board is covered while it is chosen.
    eng::Object& abc = s.Create("tableroABC", &board);
    b.tableroABC = &abc;
    Rect(abc, {0, 0}, {1, 1}, {0, 0}, {-2 * kMarco, -2 * kMarco});
    const Color cover{0.03f, 0.04f, 0.1f, 0.92f};
    eng::Object& resto = s.Create("filas", &abc);
    Rect(resto, {0, 0}, {0, 0}, {kCanvas * 0.5f, (kCanvas - 3 * kSlot) * 0.5f},
         {kCanvas, kCanvas - 3 * kSlot});
    Picture(resto, cover).raycastTarget = false;
    eng::Object& fila3 = s.Create("fila3", &abc);
    Rect(fila3, {0, 0}, {0, 0}, {kCanvas - 1.5f * kSlot, kCanvas - 2.5f * kSlot}, {3 * kSlot, kSlot});
    Picture(fila3, cover).raycastTarget = false;
    abc.SetActive(false);
    return b;
}

}  // namespace scenes
