#pragma once
#include <cassert>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Canvas;
class Text;
}  // namespace eng

class ControlAnuncios;

// The connection probe, the connection notice and the advert schedule. The notice never shows
// over a game in play: a failed probe's notice waits for the game's end sign or the menu, and it
// shows at most once for each game.
class PublicidadOn : public eng::Behaviour<PublicidadOn> {
public:
    static constexpr float kTrasAviso = 25;     // seconds from a close of the notice to the probe
    static constexpr float kTrasConexion = 60;  // from a probe that reached the page to the next
    static constexpr float kBanner = 5;         // from a close to the banner step
    static constexpr float kInterti = 2;        // from the banner step to the interstitial step

    // The scene's one of each, set from the registry's declaration.
    ControlAnuncios* scrControlAnuncios = nullptr;
    static inline PublicidadOn* instancia = nullptr;
    // The one published, where the game reaches it so; asking before it is there is a mistake.
    static PublicidadOn& Instancia() {
        assert(instancia && "the component is not in the scene");
        return *instancia;
    }

    eng::Canvas* miCanva = nullptr;   // the notice: this object's own canvas
    eng::Text* texExplica = nullptr;  // the notice's words, "TexAviso"
    float tiempo = 0;                 // game time left before the next probe
    bool mostraOn = false;            // the countdown runs
    std::string urlWeb;               // the maker's web page that the probe asks for
    // A game is in play from the menu's going away with balls to draw to the end sign or the
    // menu's return.
    eng::Object* canvasBolasUI = nullptr;
    eng::Object* texFinJuego = nullptr;
    bool avisoPendiente = false;  // a probe failed: the notice waits until it may show
    int partidas = 0;             // games that came into play since the scene started
    int partidaAviso = -1;        // the value of `partidas` when the notice last showed

    ~PublicidadOn() override;
    void Awake() override;
    void Update() override;

    void AvisoExit();
    // Points the probe at another page (a proxy's, a test's own), as BOMBO_CHECK_URL does.
    void CambiaUrlWeb(std::string valor);
    void TextoInvitacion(std::string idioma);
    void RetardoBanner();
    void RetardoInterti();
    // The probe: a GET of urlWeb, polled once a frame until it ends.
    eng::Routine Sondeo();

    bool avisoVisible() const;
    bool EnJuego() const;
    static void Register(reg::Registry& r);

private:
    void MostrarAviso(bool visible);
    // Hides the notice and counts down to the next probe; with the advert steps of a close.
    void Cerrar(bool conAnuncios);
    // Follows the game: the first game's start begins the probes, and one that starts while the
    // notice is shown puts it away.
    void SeguirPartida();

    bool enJuego_ = false;
    bool sondeando_ = false;  // a probe is waiting for its answer

    std::vector<eng::TaskId> banners_;   // banner steps pending
    std::vector<eng::TaskId> intertis_;  // interstitial steps pending
};
