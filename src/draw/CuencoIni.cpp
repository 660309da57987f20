/*
 * Counts balls by their first touch and uses a full count or a button to switch to the game scene,
 * with RetardoCargaJuego serving the routes that wait.
 */
#include "draw/CuencoIni.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "state/Registry.h"

namespace {
constexpr const char* kEscenaJuego = "juego";
}

void CuencoIni::OnCollisionEnter(const eng::Collision& c) {
    eng::Object* bola = c.object;
    // A ball counts once: it leaves its parent on its first touch.
    if (!bola || bola->tag() != "audBola" || !bola->parent()) return;
    // Losing the parent is the mark that a ball was counted. Without it, one ball bouncing ten
    // times would start the game alone.
    bola->Detach();
    ++contador;
    if (contador >= kBolasParaJugar) StartRoutine(RetardoCargaJuego(kEsperaUltimaBola));
}

void CuencoIni::BtnRetardoPlay() {
    StartRoutine(RetardoCargaJuego(kEsperaPlay));
}

void CuencoIni::BtnExitDemo() {
    // Loads at once, unlike the play button.
    engine().LoadScene(kEscenaJuego);
}

eng::Routine CuencoIni::RetardoCargaJuego(float segundos) {
    co_await eng::Wait(segundos);
    engine().LoadScene(kEscenaJuego);
}

void CuencoIni::Register(reg::Registry& r) {
    r.Class<CuencoIni>("CuencoIni")
        .Op("BtnRetardoPlay", &CuencoIni::BtnRetardoPlay)
        .Op("BtnExitDemo", &CuencoIni::BtnExitDemo)
        .Op("RetardoCargaJuego", &CuencoIni::RetardoCargaJuego)
        .Field("contador", &CuencoIni::contador);
}
