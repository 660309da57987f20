/*
 * Switches the drum's look by the rows of kModelos. Start loads the saved index and applies it
 * half a second later; BtnCambioBombo steps to the next row, applies it and saves it. Aplicar sets
 * the hidden parts as well as the shown ones, so the result does not depend on the model before.
 */
#include "draw/TipoBombo.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

namespace {

struct Modelo {
    // Pointers to members, not to objects: the constant table holds no instance, and Aplicar
    // resolves them against its own.
    std::shared_ptr<eng::Sprite> TipoBombo::*boton;
    eng::Object* DrumLooks::*visible;
    bool madera;     // the glass model's wooden nozzle, rim and trim
    bool cristales;  // the back glass, nozzle lid and back lid renderers
    float alfa;      // of texColorNuBolas
};

constexpr float kAlfaTenue = 0.3568628f;

// Indexed by counBombo.
const Modelo kModelos[] = {
    {&TipoBombo::imgBtnNormal, &DrumLooks::cristal, true, true, kAlfaTenue},
    {&TipoBombo::imgBtnReja, &DrumLooks::reja, false, false, 1},
    {&TipoBombo::imgBtnBrasil, &DrumLooks::brasil, false, false, kAlfaTenue},
};

void Mostrar(eng::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void TipoBombo::Start() {
    StartRoutine(RetradoBombos());
}

eng::Routine TipoBombo::RetradoBombos() {
    // Read before the wait, so a press during it is not undone: with 1 saved, the press gives 2
    // and the late Aplicar shows 2 again.
    counBombo = keys::GetInt(store(), keys::SaveBombo);
    co_await eng::Wait(0.5);
    Aplicar();
}

void TipoBombo::BtnCambioBombo() {
    counBombo = counBombo >= 2 ? 0 : counBombo + 1;
    Aplicar();
    keys::SetInt(store(), keys::SaveBombo, counBombo);
}

void TipoBombo::Aplicar() {
    if (counBombo < 0 || counBombo > 2) return;
    const Modelo& m = kModelos[counBombo];
    btnImg->sprite = this->*m.boton;
    // One of the three matches: for counBombo 1, reja goes on and the other two go off.
    for (eng::Object* DrumLooks::*parte : {&DrumLooks::reja, &DrumLooks::cristal, &DrumLooks::brasil})
        Mostrar(looks.*parte, parte == m.visible);
    for (eng::Object* o : {looks.toberaMadera, looks.bordeMadera, looks.adornoMaderaTras,
                           looks.adorMadeCuenUp, looks.adorMadeCuen})
        Mostrar(o, m.madera);
    for (eng::MeshRenderer* r : {looks.cristalTras, looks.toberaTapa, looks.cristalTapaTras})
        if (r) r->SetEnabled(m.cristales);
    texColorNuBolas->color = {1, 0, 0.948657f, m.alfa};
}

void TipoBombo::Register(reg::Registry& r) {
    r.Class<TipoBombo>("TipoBombo")
        .Ref("btnImg", &TipoBombo::btnImg)
        .Ref("texColorNuBolas", &TipoBombo::texColorNuBolas)
        .Op("RetradoBombos", &TipoBombo::RetradoBombos)
        .Op("BtnCambioBombo", &TipoBombo::BtnCambioBombo)
        .Field("counBombo", &TipoBombo::counBombo);
}
