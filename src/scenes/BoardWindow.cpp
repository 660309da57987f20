/*
 * Draws the board window: a grid of balls on the left, and on the right the count, the last ball
 * with its letter or caption, and the last ten. The view builds the fixed parts once in its
 * constructor, and each Show then copies a BoardModel into them. The grid depends on the number of
 * slots, so Show rebuilds it when that number changes and otherwise reuses the same objects. Since
 * balls are reused, ShowSlot and ShowBall must set again whatever an earlier state may have left
 * on them. Every ball drawn in full, in the grid or the column, goes through ShowBall.
 */
#include "scenes/BoardWindow.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "art/IconArt.h"
#include "art/LookColours.h"
#include "art/WoodGrain.h"
#include "control/PantallaTablero.h"
#include "platform/render/Painter.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"

namespace scenes {

using namespace building;
using eng::Color;
using eng::Vec2;
using pictures::BallArt;
using pictures::Look;

namespace {

constexpr Color kFondo{0.03f, 0.05f, 0.12f, 1};
constexpr Color kFueraDeJuego{1, 1, 1, 0.18f};  // a number not in this game
constexpr Color kEnBombo{0.80f, 0.84f, 0.92f, 1};
constexpr Color kHueco{1, 1, 1, 0.07f};  // the dark disc of a ball still in the drum
// The widths fit the 1920 reference: the board spans 20 to 1350 and the column 1360 to 1900, which
// leaves 10 units between them. Widening either one makes them overlap.
constexpr Vec2 kTablero{1330, 1040};     // left: the board
constexpr float kColumna = 540;          // right: count, last ball, last ten
constexpr float kBolaGrande = 460;
constexpr float kBolaDiez = 100;

// A ball as the board window draws it: its picture in the game's look, a print and its label.
struct Bola {
    // These point at objects the scene owns, so a Bola is useless once its root has been
    // destroyed.
    eng::Object* raiz = nullptr;
    eng::Image* foto = nullptr;
    eng::Image* impresion = nullptr;
    eng::Text* texto = nullptr;
};

// The label may be wider than the ball ("100" on a board slot), never wrapped.
Bola MakeBola(eng::Scene& s, const std::string& name, eng::Object& parent, const Layout& at, int fontSize,
              float labelWidth = 0) {
    Bola b;
    b.raiz = &s.Create(name, &parent);
    Lay(*b.raiz, at);
    b.foto = &Picture(Fill(s, "foto", *b.raiz), Color::White());
    b.foto->preserveAspect = true;
    // The print is a band across the ball, so two digits of a readable size fit on it.
    eng::Object& impresion = s.Create("impresion", b.raiz);
    Lay(impresion, {.size = {at.size.x * 0.94f, at.size.y * 0.62f}});
    b.impresion = &Picture(impresion, Color::White(), "button", false);
    b.texto = &MakeLabel(s, {.name = "num",
                             .parent = b.raiz,
                             .at = {.size = {std::max(labelWidth, at.size.x), at.size.y}},
                             .fontSize = fontSize});
    b.texto->bold = true;
    return b;
}

// Members are initialised before the constructor's body runs, so Build can already create objects
// in scene_.
class BoardWindowView : public BoardView {
public:
    explicit BoardWindowView(eng::Engine& e) : scene_(e, "pantallaTablero") { Build(); }
    eng::Scene& scene() override { return scene_; }

    // Expects m.estados to be indexed by ball number, with entries up to m.slots(). Layout has to
    // run before the slots are shown, because it sizes celdas_.
    void Show(const BoardModel& m) override {
        if (m.slots() != slots_) Layout(m.slots());
        for (int n = 1; n <= m.slots(); ++n) ShowSlot(m, n);
        ShowBall(grande_, m, m.ultima);
        letra_->text = m.letra;
        letra_->object().SetActive(!m.letra.empty());
        // Stands in the same place as letra_, so a model should not fill both texts at once.
        leyenda_->text = m.leyenda;
        // A game with balls left and none drawn shows "Nº 0"; the text is blank only when both
        // counts are zero.
        cuenta_->text = m.sacadas > 0 || m.quedan > 0 ? "Nº " + std::to_string(m.sacadas) : "";
        for (std::size_t i = 0; i < diez_.size(); ++i) {
            // The newest of the last ten first, where the eye lands after the big ball.
            const int n = i < m.diez.size() ? m.diez[m.diez.size() - 1 - i] : 0;
            // m.diez ends with the newest ball. With {5, 9, 12}, the first place shows 12, the
            // third shows 5, and the fourth onward get 0, which hides them.
            ShowBall(diez_[i], m, n);
        }
    }

private:
    void Build() {
        eng::Object& canvas = ScreenCanvas(scene_, "canvasPantalla", 0);
        Picture(Fill(scene_, "fondo", canvas), kFondo);
        tablero_ = &scene_.Create("tablero", &canvas);
        Rect(*tablero_, kLeft, {kTablero.x * 0.5f + 20, 0}, kTablero);
        eng::Object& columna = scene_.Create("columna", &canvas);
        Rect(columna, kRight, {-kColumna * 0.5f - 20, 0}, {kColumna, 1040});
        cuenta_ = &MakeLabel(scene_, {.name = "cuenta",
                                      .parent = &columna,
                                      .at = {.anchor = kTop, .pos = {0, -60}, .size = {kColumna, 110}},
                                      .fontSize = BoardWindowSizes::kCountFont});
        cuenta_->bold = true;
        // The ball's top edge is 130 below the column's top and its bottom edge 590 below. That
        // clears the count, which ends at 115, and the caption, which starts at 600.
        grande_ = MakeBola(
            scene_, "ultima", columna,
            {.anchor = kTop, .pos = {0, -130 - kBolaGrande * 0.5f}, .size = {kBolaGrande, kBolaGrande}},
            BoardWindowSizes::kLastFont);
        letra_ = &MakeLabel(scene_, {.name = "letra",
                                     .parent = &columna,
                                     .at = {.anchor = kTop, .pos = {0, -660}, .size = {kColumna, 130}},
                                     .fontSize = BoardWindowSizes::kColumnFont,
                                     .color = Color::White()});
        letra_->bold = true;
        leyenda_ = &MakeLabel(scene_, {.name = "leyenda",
                                       .parent = &columna,
                                       .at = {.anchor = kTop, .pos = {0, -660}, .size = {kColumna, 120}},
                                       .fontSize = BoardWindowSizes::kCaptionFont});
        for (std::size_t i = 0; i < diez_.size(); ++i) {
            // Five balls at a pitch of 108 have centres from -216 to 216. The first five form the
            // upper row, centred at 226, and the rest the lower one, at 110, leaving a gap of 16
            // between rows.
            const float x = (static_cast<float>(i % 5) - 2) * (kBolaDiez + 8);
            const float y = i < 5 ? 60 + kBolaDiez * 1.5f + 16 : 60 + kBolaDiez * 0.5f;
            diez_[i] = MakeBola(scene_, "diez" + std::to_string(i), columna,
                                {.anchor = kBottom, .pos = {x, y}, .size = {kBolaDiez, kBolaDiez}},
                                BoardWindowSizes::kTenFont, kBolaDiez + 8);
        }
        // The players' room, while open: its QR code in the board's lower left corner and a
        // confirmed claim across the board's top; the room's component fills them.
        eng::Object& qr = scene_.Create("salaQr", &canvas);
        // No pointer to this object or to the claim banner is kept here, so other code has to find
        // them by their names.
        Rect(qr, kBottomLeft, {170, 170}, {280, 280});
        Picture(qr, Color::White()).preserveAspect = true;
        qr.SetActive(false);
        eng::Object& bingo = scene_.Create("salaBingo", &canvas);
        Rect(bingo, kTopLeft, {kTablero.x * 0.5f + 20, -100}, {kTablero.x, 170});
        Picture(bingo, {0.02f, 0.03f, 0.08f, 0.94f});
        MakeLabel(
            scene_,
            {.name = "texto", .parent = &bingo, .fill = true, .fontSize = 100, .color = {1, 0.85f, 0.2f, 1}})
            .bold = true;
        bingo.SetActive(false);
        scene_.FinishBuilding();
    }

    // Ten columns of ten numbers, or the letters in rows of seven.
    void Layout(int slots) {
        // Loops over a copy, since destroying a child can change the list being walked.
        for (eng::Object* o : std::vector<eng::Object*>(tablero_->children())) scene_.Destroy(*o);
        celdas_.clear();
        slots_ = slots;
        const int columnas = slots > 27 ? 10 : 7;
        // Rounds up, so a part-filled last row still gets its height. 27 letters make 4 rows of
        // 190 x 260 cells and balls 178.6 across; 75 numbers make 8 rows of 133 x 130 and balls
        // 122.2 across.
        const int filas = (slots + columnas - 1) / columnas;
        const Vec2 celda{kTablero.x / columnas, kTablero.y / filas};
        const float lado = std::min(celda.x, celda.y) * 0.94f;
        // One extra entry lets ball n sit at index n. Entry 0 keeps null pointers and must not be
        // shown.
        celdas_.resize(static_cast<std::size_t>(slots) + 1);
        for (int n = 1; n <= slots; ++n) {
            const int c = (n - 1) % columnas, f = (n - 1) / columnas;
            celdas_[static_cast<std::size_t>(n)] =
                MakeBola(scene_, "T" + std::to_string(n), *tablero_,
                         {.anchor = kTopLeft,
                          .pos = {celda.x * (c + 0.5f), -celda.y * (f + 0.5f)},
                          .size = {lado, lado}},
                         slots > 27 ? BoardWindowSizes::kNumberFont : BoardWindowSizes::kLetterFont, celda.x);
        }
    }

    // State 2 is a drawn ball, 1 one still in the drum, and anything else a number outside this
    // game.
    void ShowSlot(const BoardModel& m, int n) {
        Bola& b = celdas_[static_cast<std::size_t>(n)];
        const int estado = m.estados[static_cast<std::size_t>(n)];
        if (estado == 2) {
            ShowBall(b, m, n);
            return;
        }
        // The cell may have shown a drawn ball in the previous game, so its picture is switched
        // off again.
        b.foto->SetEnabled(false);
        b.impresion->SetEnabled(estado == 1);
        b.impresion->color = kHueco;
        b.texto->text = BoardLabel(m.tipo, n);
        b.texto->color = estado == 1 ? kEnBombo : kFueraDeJuego;
    }

    // Ball n in the game's look, or nothing for 0. Picture cards show their picture, which has
    // its number; the last card's caption stands under it.
    void ShowBall(Bola& b, const BoardModel& m, int n) {
        // Runs both ways: a ball hidden by an earlier 0 comes back when it gets a number.
        b.raiz->SetActive(n > 0);
        if (n <= 0) return;
        b.foto->SetEnabled(true);
        // Clears the tint that the custom look may have left on this picture.
        b.foto->color = Color::White();
        if (m.tipo == 2) {
            const auto& fotos = pictures::CardArt::Get(m.oro).Pictures();
            b.foto->sprite =
                n < static_cast<int>(fotos.size()) ? fotos[static_cast<std::size_t>(n)] : nullptr;
            b.impresion->SetEnabled(false);
            b.texto->text.clear();
            return;
        }
        // Types 1 and 4 are the lettered sets. Type 2 has already returned, and any other type
        // uses the numbered pictures.
        const bool letras = m.tipo == 1 || m.tipo == 4;
        // Clamped before the cast, so a stored value of 5 gives look 2 and a negative one gives
        // look 0.
        const Look look = static_cast<Look>(std::clamp(m.textura, 0, 2));
        const auto& fotos =
            BallArt::Get(letras ? pictures::BallSet::Letters : pictures::BallSet::Numbers).Pictures(look);
        b.foto->sprite = n < static_cast<int>(fotos.size()) ? fotos[static_cast<std::size_t>(n)] : nullptr;
        // The print under the big number: the look's own, in the player's colour for the custom look.
        Color papel = Color::White(), tinta = BallArt::kInk;
        if (look == Look::Wood) {
            papel = eng::Mix(pictures::WoodGrain::kDark, pictures::kPlaned, pictures::kPlanedAlpha);
            tinta = pictures::WoodGrain::kBurnt;
        } else if (look == Look::Custom) {
            // The custom look tints the picture and the print alike, and the ink is picked to suit
            // that colour.
            b.foto->color = m.propio;
            papel = m.propio;
            tinta = pictures::InkOn(m.propio);
        }
        b.impresion->SetEnabled(true);
        b.impresion->color = papel;
        b.texto->text = BoardLabel(m.tipo, n);
        b.texto->color = tinta;
    }

    eng::Scene scene_;
    eng::Object* tablero_ = nullptr;
    std::vector<Bola> celdas_;
    // Starts at 0, so the first model with any slots triggers Layout.
    int slots_ = 0;
    Bola grande_;
    eng::Text* letra_ = nullptr;
    eng::Text* leyenda_ = nullptr;
    eng::Text* cuenta_ = nullptr;
    std::array<Bola, 10> diez_;
};

}  // namespace

std::unique_ptr<BoardView> MakeBoardWindowView(eng::Engine& engine) {
    return std::make_unique<BoardWindowView>(engine);
}

PantallaTablero& BuildBoardWindow(eng::Scene& s, [[maybe_unused]] eng::Object* tablero,
                                  TextoCartas* textoCartas) {
    PantallaTablero& p = s.Create("pantallaTablero").Add<PantallaTablero>();
    p.scrTextoCartas = textoCartas;
    // Only the factory is stored: building the scene creates no view until this is called.
    p.hacerVista = MakeBoardWindowView;
    return p;
}

}  // namespace scenes
