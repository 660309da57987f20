#include "scenes/Keyboard.h"

#include <cassert>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Weak.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeySystem.h"
#include "platform/ui/UiSystem.h"

namespace scenes {

namespace {

using eng::Key;
using eng::KeyOf;

struct KeyDef {
    Key key;
    const char* control;
    const char* whileShown = nullptr;  // a button that opens as well as closes: only while open
};

// The first of a key's controls that a tap could reach is pressed. Esc's come topmost first: a
// panel opened over another closes before it.
const KeyDef kKeys[] = {
    {Key::Space, "canvasUI/btnGoo"},
    {Key::Enter, "canvasUI/btnGoo"},
    {KeyOf('a'), "canvasUI/btnAuto"},
    {KeyOf('a'), "canvasUIbola/btnAuto1"},
    {KeyOf('r'), "canvasUI/btnReinicio"},
    {Key::Escape, "advertCard/card/close"},
    {Key::Escape, "canvasDireccion/panel/btnCerrarDireccion"},
    {Key::Escape, "publicidadOn/panel/btnCerrarAviso"},
    {Key::Escape, "canvasHistorial/panelHistorial/panel/btnCerrar"},
    {Key::Escape, "canvasCarton/zonaCarton/panelCarton/teclas/botones/btnCerrar"},
    {Key::Escape, "canvasUI/zonaAjustes/ajustes/sonido/btnVolver"},
    {Key::Escape, "canvasUI/btnAjustes", "canvasUI/zonaAjustes/ajustes"},
    {Key::Escape, "canvasUI/panelrepetir/btnCerrar"},
    {Key::Escape, "canvasUI/zonaAyuda/ayuda/btnCerrarAyuda"},
    {Key::Escape, "canvasBolasUI/zonaLetras/panelLetras/btnCerrarAbc"},
    {Key::Escape, "canvasBolasUI/btnBolasCuston", "canvasBolasUI/zonaColores/colores"},
    {Key::Escape, "canvasBolasUI/urlPelmar/panel/btnCerrar"},
};
constexpr int kEditores = 10;  // the ball editor's columns, each with its close

eng::Object* Found(eng::Scene& s, const char* path) {
    eng::Object* o = s.Find(path);
    assert(o && "the screen-on check's object is not in the scene");
    return o;
}

eng::Canvas* CanvasAt(eng::Scene& s, const char* path) {
    eng::Object* o = Found(s, path);
    return o ? o->Get<eng::Canvas>() : nullptr;
}

}  // namespace

void BindKeys(eng::Scene& s) {
    eng::KeySystem& keys = s.System<eng::KeySystem>();
    for (const KeyDef& k : kKeys) keys.Bind(k.key, k.control, k.whileShown ? k.whileShown : "");
    for (int i = 0; i < kEditores; ++i)
        keys.Bind(Key::Escape, "canvasBolasUI/zonaEditor/panelBtnEdit" + std::to_string(i) + "/BtnExit");

    // From the pour to the end sign the HUD or the bowl's view is up: a player in automatic mode
    // may not touch the screen for the whole game.
    eng::Weak<eng::Canvas> hud(CanvasAt(s, "canvasUI"));
    eng::Weak<eng::Canvas> bowl(CanvasAt(s, "canvasUIbola"));
    eng::Weak<eng::Object> end(Found(s, "canvasUI/texFinJuego"));
    s.System<eng::UiSystem>().KeepScreenOnWhile([hud, bowl, end] {
        const bool up = (hud && hud->visible()) || (bowl && bowl->visible());
        return up && !(end && end->activeSelf());
    });
}

}  // namespace scenes
