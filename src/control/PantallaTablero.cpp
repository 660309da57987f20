/*
 * Shows the game's board outside the main view, in a second window or, in a browser, on a page
 * that is sent the board as text. Game events only mark the board as changed; on the next Update,
 * Seguir builds a new model and publishes it if it differs from the last. cambios counts those
 * publications: Update compares it before and after Seguir to decide on a redraw, and Abrir sets
 * it to 0 to force the first one. Closing, by the button or from the window, goes through Cerrar.
 */
#include "control/PantallaTablero.h"

#include <cstdio>

#include "looks/TextoCartas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Time.h"
#include "platform/scene/Weak.h"
#include "platform/store/Store.h"
#include "platform/system/Page.h"
#include "platform/system/SecondWindow.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

// A copy takes only its references and the view maker. The window, the view, the subscription and
// the open state are not carried over; the copy subscribes in its own Start.
PantallaTablero::PantallaTablero(const PantallaTablero& o)
    : eng::Behaviour<PantallaTablero>(o),
      partida(o.partida),
      scrTextoCartas(o.scrTextoCartas),
      hacerVista(o.hacerVista),
      imgBtnPantalla(o.imgBtnPantalla) {}

PantallaTablero::~PantallaTablero() {
    // Only the published one withdraws itself, so destroying another leaves instancia as it is.
    if (instancia == this) instancia = nullptr;
    if (partida) partida->Baja(diario_);
}

void PantallaTablero::Start() {
    instancia = this;
    // The handler only sets a flag, so several events in one frame cost a single rebuild.
    if (partida)
        diario_ = partida->Suscribir([this](const juego::Evento&) { cambiada_ = true; }, eng::LifeOf(*this));
    const eng::Screens* screens = engine().Service<eng::Screens>();
    if (screens && screens->Asked("board")) Abrir();
}

void PantallaTablero::Update() {
    if (!abierta) return;
    // In a browser there is no window, and this check is passed over.
    if (ventana_ && (ventana_->closeAsked() || !Atender())) {
        Cerrar();
        return;
    }
    const int antes = cambios;
    Seguir();
    // A board page opened later, or reloaded, is sent the board again each second.
    if (eng::page::InBrowser() && cambios == antes && (reenvio -= time().deltaTime) <= 0) {
        // The wait runs down only in frames without a change, because the test stops before the
        // subtraction otherwise.
        eng::page::Broadcast(texto);
        reenvio = 1;
    }
    // A window keeps its picture until what it shows changes or the system uncovers it; headless
    // it is drawn only for a picture.
    eng::Screens* screens = engine().Service<eng::Screens>();
    if (screens && ventana_ && !ventana_->headless() && (cambios != antes || ventana_->stale()))
        screens->Draw(*ventana_, vista_->scene());
}

// Empties the window's queue of requests and returns false when it should close. Two Esc in one
// frame on a full screen window leave full screen first and then close it.
bool PantallaTablero::Atender() {
    using R = eng::SecondWindow::Request;
    for (R r = ventana_->TakeRequest(); r != R::None; r = ventana_->TakeRequest()) {
        if (r == R::ToggleFullscreen)
            Completa(!completa);
        else if (completa)
            Completa(false);
        else
            return false;  // Esc on a window closes it
    }
    // The system may have changed it by itself (a window manager's own keys).
    if (ventana_->fullscreen() != completa) {
        completa = ventana_->fullscreen();
        ColorBoton();
    }
    return true;
}

void PantallaTablero::Seguir() {
    const std::vector<std::string>* leyendas = scrTextoCartas ? &scrTextoCartas->texBolas : nullptr;
    // Captions can change without a game event, so they are compared with the copy kept from the
    // last build.
    const bool otrasLeyendas = leyendas && *leyendas != leyendas_;
    // With cambios at 0 the board has just opened and must be built whatever the flags say.
    if (cambios > 0 && !cambiada_ && !otrasLeyendas) return;
    cambiada_ = false;
    leyendas_ = leyendas ? *leyendas : std::vector<std::string>{};
    BoardModel m = partida ? BoardOf(*partida, store(), leyendas) : BoardModel{};
    // Set before the comparison below, so switching it counts as a change of the model.
    m.bombo = verBombo;
    // An event that alters nothing on the board ends here, with no redraw or broadcast.
    if (cambios > 0 && m == modelo) return;
    modelo = std::move(m);
    texto = BoardModelText(modelo);
    if (vista_) vista_->Show(modelo);
    if (eng::page::InBrowser()) eng::page::Broadcast(texto);
    ++cambios;
}

void PantallaTablero::Abrir() {
    if (abierta || !hacerVista) return;
    // In a browser the board is a page of its own, sent each model on a channel.
    if (eng::page::InBrowser()) {
        if (!eng::page::OpenWindow("board.html", "bombo-board"))
            std::fprintf(stderr, "bombo: the browser did not open the board\n");
        // Set even when the browser refuses, so a board page opened later is still sent the board.
        abierta = true;
        cambios = 0;
        Seguir();
        ColorBoton();
        return;
    }
    eng::Screens* screens = engine().Service<eng::Screens>();
    if (!screens) return;
    eng::SecondWindowOptions o;
    o.title = textos::Texto(textos::Clave::TituloTablero, keys::GetInt(store(), keys::IdiomaSelec));
    std::string why;
    // A failed opening returns before any state changes, and the next press tries again.
    ventana_ = screens->Open(o, &why);
    if (!ventana_) {
        // The game goes on without it; the player sees the button stay off.
        std::fprintf(stderr, "bombo: no board window: %s\n", why.c_str());
        return;
    }
    vista_ = hacerVista(engine());
    abierta = true;
    completa = ventana_->fullscreen();  // at once on a display of its own
    // Makes Seguir publish to the new view even if the model is the same as before closing.
    cambios = 0;
    Seguir();
    ColorBoton();
}

// In a browser this stops the broadcasts; it does not close the page.
void PantallaTablero::Cerrar() {
    vista_.reset();
    ventana_.reset();
    abierta = false;
    completa = false;
    ColorBoton();
}

// Each press moves on one step: closed, open, full screen, closed. A window that opened in full
// screen by itself closes at the next press.
void PantallaTablero::BtnPantallaTablero() {
    if (!abierta)
        Abrir();
    else if (!completa)
        Completa(true);
    else
        Cerrar();
    ColorBoton();
}

void PantallaTablero::BtnVerBombo() {
    verBombo = !verBombo;
    // The game sends no event for this switch, so the flag is set by hand for Seguir.
    cambiada_ = true;
}

void PantallaTablero::Completa(bool on) {
    std::string why;
    if (ventana_ && !ventana_->SetFullscreen(on, -1, &why)) {
        std::fprintf(stderr, "bombo: board window: %s\n", why.c_str());
        // If the window refuses, its real state is kept instead of the one asked for. Without a
        // window only the flag and the button change.
        on = ventana_->fullscreen();
    }
    completa = on;
    ColorBoton();
}

// Red is closed, green is open in a window and yellow is full screen.
void PantallaTablero::ColorBoton() {
    if (imgBtnPantalla)
        imgBtnPantalla->color = !abierta   ? eng::Color::Red()
                                : completa ? eng::Color{1, 0.85f, 0.2f, 1}
                                           : eng::Color::Green();
}

// Saves the window's picture to a file. On failure it writes to error, which must not be null.
bool PantallaTablero::Captura(const std::string& png, std::string* error) {
    eng::Screens* screens = engine().Service<eng::Screens>();
    if (!abierta || !screens) {
        *error = "cannot draw the board window to " + png + ": it is not open";
        return false;
    }
    // Brings in changes made since the last Update, so the picture is not a frame behind.
    Seguir();
    return screens->Screenshot(*ventana_, vista_->scene(), png, error);
}

void PantallaTablero::Register(reg::Registry& r) {
    r.Class<PantallaTablero>("PantallaTablero")
        .Modelo("partida", &PantallaTablero::partida, false)
        .OptionalRef("scrTextoCartas", &PantallaTablero::scrTextoCartas, "a scene without picture cards")
        .Op("BtnPantallaTablero", &PantallaTablero::BtnPantallaTablero)
        .Op("BtnVerBombo", &PantallaTablero::BtnVerBombo)
        .Field("verBombo", &PantallaTablero::verBombo)
        .Field("abierta", &PantallaTablero::abierta)
        .Field("completa", &PantallaTablero::completa)
        .Field("cambios", &PantallaTablero::cambios)
        .Field("texto", &PantallaTablero::texto)
        .Field("ultima", [](const PantallaTablero& p) -> reg::Value { return p.modelo.ultima; })
        .Field("etiqueta", [](const PantallaTablero& p) -> reg::Value { return p.modelo.etiqueta; })
        .Field("sacadas", [](const PantallaTablero& p) -> reg::Value { return p.modelo.sacadas; })
        .Field("diez", [](const PantallaTablero& p) -> reg::Value {
            std::string s;
            // The model's last balls in its own order, such as "7 42 3".
            for (int n : p.modelo.diez) s += (s.empty() ? "" : " ") + std::to_string(n);
            return s;
        });
}
