#include "scenes/HistoryPanel.h"

#include <string>

#include "control/HistorialPartidas.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/Building.h"
#include "state/Registry.h"

namespace scenes {

namespace {

using namespace building;
using eng::Color;

constexpr int kOrden = 30;  // over the menu's controls, under the notices
constexpr Color kSombra{0, 0, 0, 0.6f};
constexpr Color kPanel{0.16f, 0.2f, 0.34f, 1};
constexpr Color kFila{0.12f, 0.16f, 0.3f, 1};
constexpr Color kTablero{0.08f, 0.1f, 0.2f, 1};
constexpr float kLado = 560;  // the replay board across
constexpr Color kTinta{0.85f, 0.95f, 1, 1};

}  // namespace

namespace {

// The list: a page of games, a button each, and the page turns under it.
void BuildHistoryList(eng::Scene& s, eng::Object& panel, HistorialPartidas& h) {
    const reg::Registry& registry = reg::Registry::Instance();
    eng::Object& lista = s.Create("vistaLista", &panel);
    Rect(lista, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    h.vistaLista = &lista;
    for (int i = 0; i < HistorialPartidas::kFilas; ++i) {
        eng::Object& fila = s.Create("fila" + std::to_string(i), &lista);
        Rect(fila, {0.04f, 1}, {0.96f, 1}, {0, -160.0f - 105 * i}, {0, 100});
        Picture(fila, kFila);
        Press(fila, registry.Bind(h, "BtnElegir", {i}));
        h.filas[i] = &fila;
        h.texFilas[i] = &MakeLabel(s, {.name = "texto", .parent = &fila, .fill = true, .fontSize = 32});
    }
    auto flecha = [&](const char* name, float x, const char* icon, const char* op) {
        MakeButton(s, {.name = name,
                       .parent = &lista,
                       .at = {.anchor = kBottom, .pos = {x, 80}, .size = {110, 110}},
                       .icon = icon,
                       .action = registry.Bind(h, op)});
    };
    flecha("btnAnterior", -260, "arrowLeft", "BtnPaginaAnterior");
    flecha("btnSiguiente", 260, "arrowRight", "BtnPaginaSiguiente");
    h.texPagina = &MakeLabel(s, {.name = "texPagina",
                                 .parent = &lista,
                                 .at = {.anchor = kBottom, .pos = {0, 80}, .size = {400, 70}},
                                 .fontSize = 40});
}

// The game's seal beside its replay, and the export of its record to check it with.
void BuildHistorySeal(eng::Scene& s, eng::Object& repeticion, HistorialPartidas& h) {
    const reg::Registry& registry = reg::Registry::Instance();
    h.texSello =
        &MakeLabel(s, {.name = "texSello",
                       .parent = &repeticion,
                       .at = {.anchor = kTop,
                              .pos = {320, -530},
                              .size = {460, 240},
                              .upright = Upright{.anchor = kTop, .pos = {0, -960}, .size = {900, 170}}},
                       .fontSize = 28,
                       .color = kTinta});
    h.texExportado =
        &MakeLabel(s, {.name = "texExportado",
                       .parent = &repeticion,
                       .at = {.anchor = kTop,
                              .pos = {320, -690},
                              .size = {460, 70},
                              .upright = Upright{.anchor = kTop, .pos = {0, -1085}, .size = {900, 60}}},
                       .fontSize = 22,
                       .color = kTinta});
    // Opposite the close button.
    MakeButton(s, {.name = "btnExportar",
                   .parent = &repeticion,
                   .at = {.anchor = kTopLeft, .pos = {65, -60}, .size = {90, 90}},
                   .icon = "arrowDown",
                   .action = registry.Bind(h, "BtnExportar")});
}

// The replay: a board of its own, so the game's board and its stored keys are never touched.
void BuildHistoryReplay(eng::Scene& s, eng::Object& panel, HistorialPartidas& h) {
    const reg::Registry& registry = reg::Registry::Instance();
    eng::Object& repeticion = s.Create("vistaRepeticion", &panel);
    Rect(repeticion, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    h.vistaRepeticion = &repeticion;
    eng::Object& tablero = s.Create("tablero", &repeticion);
    Lay(tablero, {.anchor = kTop,
                  .pos = {-230, -110 - kLado / 2},
                  .size = {kLado, kLado},
                  .upright = Upright{.anchor = kTop, .pos = {0, -130 - kLado / 2}}});
    Picture(tablero, kTablero);
    for (int n = 0; n < HistorialPartidas::kCasillas; ++n) {
        eng::Object& c = s.Create("T" + std::to_string(n + 1), &tablero);
        const float x0 = 0.1f * (n % 10), y1 = 1 - 0.1f * static_cast<float>(n / 10);
        Rect(c, {x0 + 0.005f, y1 - 0.095f}, {x0 + 0.095f, y1 - 0.005f}, {0, 0}, {0, 0});
        h.casillas[n] = &Picture(c, Color::White());
    }
    h.texRepeticion = &MakeLabel(
        s, {.name = "texRepeticion",
            .parent = &repeticion,
            .at = {.anchor = kTop,
                   .pos = {320, -300},
                   .size = {460, 200},
                   .upright = Upright{.anchor = kTop, .pos = {0, -130 - kLado - 100}, .size = {900, 160}}},
            .fontSize = 44});
    BuildHistorySeal(s, repeticion, h);
    auto control = [&](const char* name, float x, const char* icon, const char* op) {
        return &MakeButton(s, {.name = name,
                               .parent = &repeticion,
                               .at = {.anchor = kBottom,
                                      .pos = {x, 90},
                                      .size = {120, 120},
                                      .upright = Upright{.anchor = kBottom, .pos = {x, 120}}},
                               .icon = icon,
                               .action = registry.Bind(h, op)});
    };
    control("btnPasoAnterior", -330, "arrowLeft", "BtnPasoAnterior");
    h.imgAuto = control("btnAuto", -110, "play", "BtnAutoRepeticion")->Get<eng::Image>();
    control("btnPasoSiguiente", 110, "arrowRight", "BtnPasoSiguiente");
    control("btnVolver", 330, "arrowUp", "BtnVolver");
    repeticion.SetActive(false);
}

}  // namespace

HistorialPartidas& BuildHistoryPanel(eng::Scene& s, const HistoryPanelPlaces& at) {
    const reg::Registry& registry = reg::Registry::Instance();
    eng::Object& canvas = ScreenCanvas(s, "canvasHistorial", kOrden);
    auto& h = canvas.Add<HistorialPartidas>();
    h.scrTablero = at.tablero;

    // The shade keeps the menu below from being pressed while the panel is open; a tap on it closes.
    eng::Object& abierto = s.Create("panelHistorial", &canvas);
    Rect(abierto, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    eng::Object& sombra = Fill(s, "sombra", abierto);
    Picture(sombra, kSombra);
    Press(sombra, registry.Bind(h, "BtnHistorial"));
    eng::Object& panel = s.Create("panel", &abierto);
    // Below the advert banner's strip on a landscape screen.
    Lay(panel, {.anchor = kCentre,
                .pos = {0, -45},
                .size = {1160, 880},
                .upright = Upright{.anchor = kCentre, .pos = {0, 0}, .size = {1040, 1320}}});
    Picture(panel, kPanel);
    Press(panel, {});  // a tap on the panel itself is no tap on the shade
    h.panelHistorial = &abierto;
    MakeLabel(s, {.name = "titulo",
                  .parent = &panel,
                  .at = {.anchor = kTop, .pos = {0, -55}, .size = {700, 70}},
                  .clave = textos::Clave::HistorialTitulo,
                  .fontSize = 56});
    MakeButton(s, {.name = "btnCerrar",
                   .parent = &panel,
                   .at = {.anchor = kTopRight, .pos = {-65, -60}, .size = {90, 90}},
                   .icon = "close",
                   .action = registry.Bind(h, "BtnHistorial")});
    BuildHistoryList(s, panel, h);
    BuildHistoryReplay(s, panel, h);
    abierto.SetActive(false);

    // Beside the recover and repeat buttons held upright; on a landscape screen, where the board
    // lies in the row of those buttons, in the top corner right of the ball count, below the banner;
    // far enough in for the longest caption ("Historique") and clear above the presets.
    MakeButton(s, {.name = "btnHistorial",
                   .parent = at.menu,
                   .at = {.anchor = kTopRight,
                          .pos = {-112, -170},
                          .size = {150, 150},
                          .upright = Upright{.anchor = kBottomRight, .pos = {-660, 150}}},
                   .icon = "eye",
                   .action = registry.Bind(h, "BtnHistorial"),
                   .captionClave = textos::Clave::Historial});
    return h;
}

}  // namespace scenes
