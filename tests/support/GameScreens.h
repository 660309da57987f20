#pragma once
// The presses that bring up the game's screens, shared by the tests that walk them (the layout and
// the language tests), and how those tests name what they find.
#include <string>

#include "platform/scene/Object.h"

namespace testing_support {

// A 75-ball game poured and ready to draw: what an in-game screen is opened from.
inline constexpr const char* kGamePrologue =
    "press canvasBolas/panIzqNumBolas/btn75\n"
    "press canvasBolas/btnComenZar\n"
    "until store.Publicidad == 2 within 0.1\n"
    "press canvasBolas/btnComenZar\n"
    "until PanelBolas.numeroBolasSalen == 75 within 90\n"
    "until CanvasUI.btnAjusteOn == 1 within 30\n"
    "wait 2\n";

// A keypad game of five balls: up to the advert its enter asks for, then played by itself to its
// end sign.
inline constexpr const char* kFiveBallGameToItsEnd =
    "press canvasBolas/btnTeclado\nwait 0.5\npress canvasBolasUI/zonaTeclado/teclado/btnHasta\n"
    "press canvasBolasUI/zonaTeclado/teclado/btn5\npress canvasBolasUI/zonaTeclado/teclado/btnIntro\n"
    "until store.Publicidad == 2 within 0.1\n";
inline constexpr const char* kFiveBallGameDraws =
    "press canvasBolasUI/zonaTeclado/teclado/btnIntro\n"
    "until PanelBolas.numeroBolasSalen == 5 within 90\nwait 6\npress canvasUI/btnAuto\n"
    "until CanvasUI.cuentaBolas == 5 within 200\nuntil CanvasUI.btnAutoOn == 0 within 30\nwait 2\n";

inline constexpr const char* kEditorOpen =
    "tap tubos/frente2\ntap tubos/frente5\nwait 1\npress canvasBolasUI/zonaEditor/panelBtnEdit2/btnEditar\n";
inline constexpr const char* kLettersOpen =
    "press canvasBolasUI/btnBolasABC\nwait 1.5\npress canvasBolas/btnAjusteAbc\n";

// "canvasUI/zonaAjustes/ajustes": an object's path from the scene's root.
inline std::string PathOf(const eng::Object& o) {
    std::string path = o.name();
    for (const eng::Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace testing_support
