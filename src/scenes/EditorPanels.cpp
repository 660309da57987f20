#include "scenes/EditorPanels.h"

#include <string>

#include "ballset/BotonesEdit.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Building.h"
#include "scenes/SlidingPanel.h"
#include "scenes/SobreObjetos.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;

constexpr Color kTinta{0.07f, 0.07f, 0.1f, 1};
// The column of a panel: the edit button on top, the close control under it, then the circles
// in two columns of five, wider than the tube's column so that each takes a finger.
constexpr float kBajoEditar = 0.88f;
constexpr float kBajoSalir = 0.755f;
constexpr float kArribaCirculos = 0.75f;
constexpr float kAnchoCirculos = 80;  // beyond the column's width
constexpr float kBajoTapa = 30;       // from a tube's lid down to its pencil, past the funnel's rim
// Held upright the column is shorter: its buttons take a larger share of it.
constexpr float kBajoEditarAlto = 0.87f;
constexpr float kBajoSalirAlto = 0.735f;
constexpr float kArribaCirculosAlto = 0.73f;

eng::Placement Alto(eng::Vec2 min, eng::Vec2 max, eng::Vec2 size = {0, 0}) {
    return {min, max, {0, 0}, size};
}

}  // namespace

// `first`, then what the control did before.
void Antes(std::function<void()>& action, std::function<void()> first) {
    // The old action is moved into the new closure before the assignment overwrites it. It may be
    // empty, and calling an empty std::function throws, hence the test; `first` is called untested
    // and must hold a function.
    action = [first = std::move(first), then = std::move(action)] {
        first();
        if (then) then();
    };
}

void Antes(eng::Object* control, std::function<void()> first) {
    if (!control) return;
    if (auto* b = control->Get<eng::Button>()) Antes(b->onClick, first);
    if (auto* t = control->Get<eng::Tappable>()) Antes(t->onTap, std::move(first));
}

void BuildEditorPanels(eng::Scene& s, BotonesEdit& editor, const EditorPlaces& at) {
    const reg::Registry& registry = reg::Registry::Instance();
    // A column under each tube (placed by SobreObjetos once the tubes are known), never lower
    // than this zone: held upright, clear above the start button.
    eng::Object& zona = s.Create("zonaEditor", at.menu);
    Lay(zona, {.anchor = kCentre,
               .pos = {0, -220},
               .size = {860, 600},
               .upright = Upright{.anchor = kBottom, .pos = {0, kFilaComenzar + 362}, .size = {1020, 502}}});
    for (int p = 0; p < BotonesEdit::kPaneles; ++p) {
        eng::Object& panel = s.Create("panelBtnEdit" + std::to_string(p), &zona);
        const float x0 = 0.1f * p, x1 = x0 + 0.1f;
        Rect(panel, {x0, 0}, {x1, 1}, {0, 0}, {-6, 0});
        eng::Object& editar = s.Create("btnEditar", &panel);
        Rect(editar, {0, kBajoEditar}, {1, 1}, {0, 0}, {0, 0}).portrait = Alto({0, kBajoEditarAlto}, {1, 1});
        Picture(editar, Color::White(), "edit");
        Press(editar,
              [limpio = registry.Bind(editor, "PanelLimpio"), abrir = registry.Bind(editor, "BtnEdit", {p})] {
                  limpio();
                  abrir();
              });
        eng::Object& salir = s.Create("BtnExit", &panel);
        Rect(salir, {0.05f, kBajoSalir}, {0.95f, kBajoEditar - 0.005f}, {0, 0}, {0, 0}).portrait =
            Alto({0.05f, kBajoSalirAlto}, {0.95f, kBajoEditarAlto - 0.005f});
        Picture(salir, {0.9f, 0.3f, 0.3f, 1}, "close");
        Press(salir, registry.Bind(editor, "Borrar", {p}));
        eng::Object& circulos = s.Create("PanelBtn", &panel);
        Rect(circulos, {0, 0}, {1, kArribaCirculos}, {0, 0}, {kAnchoCirculos, 0}).portrait =
            Alto({0, 0}, {1, kArribaCirculosAlto}, {kAnchoCirculos, 0});
        Picture(circulos, kFondoPanel);
        for (int i = 0; i < 10; ++i) {
            const int bola = 10 * p + i + 1;
            eng::Object& c = s.Create(std::to_string(bola), &circulos);
            const float x0 = 0.5f * static_cast<float>(i / 5), y1 = 1 - 0.2f * static_cast<float>(i % 5);
            Rect(c, {x0 + 0.02f, y1 - 0.19f}, {x0 + 0.48f, y1 - 0.01f}, {0, 0}, {0, 0});
            Picture(c, Color::White(), "buttonRound");
            MakeLabel(s, {.name = "texto",
                          .parent = &c,
                          .fill = true,
                          .text = std::to_string(bola),
                          .fontSize = 30,
                          .color = kTinta});
            Press(c, registry.Bind(editor, "BtnEditBola", {bola}));
        }
        editor.panelBtnEdit[p] = &panel;
    }
    // The count of the game's balls, under the restart button: the advert banner takes the top.
    editor.texNuBolas = &MakeLabel(s, {.name = "texNuBolas",
                                       .parent = at.hud,
                                       .at = {.anchor = kTopLeft, .pos = {160, -322}, .size = {200, 90}},
                                       .fontSize = 64,
                                       .color = {1, 0.85f, 0.2f, 1}});
    editor.btnRepiteArriba = &Press(*at.btnRepiteArriba, registry.Bind(editor, "BtnRepetirPartidaArriba"));
}

void BindEditorControls(BotonesEdit& editor, const EditorControls& c) {
    const reg::Registry& registry = reg::Registry::Instance();
    for (eng::Object* preset : c.presets) Antes(preset, registry.Bind(editor, "DesActivarDeBtnPredefi"));
    for (eng::Object* tubo : c.tubos) Antes(tubo, registry.Bind(editor, "ActivarDeBoton00"));
    // Each tube's pencil and its column under the tube's lid, wherever the screen's shape puts it.
    if (c.tubos.size() == static_cast<std::size_t>(BotonesEdit::kPaneles)) {
        auto& fila = editor.panelBtnEdit[0]->parent()->Add<SobreObjetos>();
        fila.bajo = kBajoTapa;
        fila.alcance = 1020.0f / BotonesEdit::kPaneles + kAnchoCirculos;  // the ten balls' column
        for (int p = 0; p < BotonesEdit::kPaneles; ++p) {
            eng::Object* tubo = c.tubos[static_cast<std::size_t>(p)];
            eng::Object* tapa =
                tubo->parent() ? tubo->parent()->Child("tapaTubo" + std::to_string(p)) : nullptr;
            fila.objetos.push_back(tapa ? tapa : tubo);
            fila.piezas.push_back(editor.panelBtnEdit[p]->Get<eng::RectTransform>());
        }
    }
    Antes(c.teclado, registry.Bind(editor, "LimpiaDeBtn0"));
    Antes(c.letras, registry.Bind(editor, "CerrarPaneles"));
    Antes(c.repiteUp, registry.Bind(editor, "BorradoDeCirculosRepetirDeInicio"));
    Antes(c.nuevaPartida, registry.Bind(editor, "BtnNuevo"));
}

}  // namespace scenes
