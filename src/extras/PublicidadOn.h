#pragma once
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

// The connection probe, the connection notice and the advert schedule.
class PublicidadOn : public eng::Behaviour<PublicidadOn> {
public:
    static constexpr float kTrasAviso = 25;     // seconds from a close of the notice to the probe
    static constexpr float kTrasConexion = 60;  // from a probe that reached the page to the next
    static constexpr float kBanner = 5;         // from a close to the banner step
    static constexpr float kInterti = 2;        // from the banner step to the interstitial step

    static inline PublicidadOn* instancia = nullptr;

    eng::Canvas* miCanva = nullptr;   // the notice: this object's own canvas
    eng::Text* texExplica = nullptr;  // found by the name "TexAviso"
    float tiempo = 0;                 // game time left before the next probe
    bool mostraOn = false;            // the countdown runs
    std::string urlWeb;               // the maker's web page that the probe asks for

    ~PublicidadOn() override;
    void Awake() override;
    void Update() override;

    void AvisoExit();
    void TextoInvitacion(std::string idioma);
    void RetardoBanner();
    void RetardoInterti();
    // The probe: a GET of urlWeb, polled once a frame until it ends.
    eng::Routine Sondeo();

    bool avisoVisible() const;
    static void Register(reg::Registry& r);

private:
    void MostrarAviso(bool visible);

    std::vector<eng::TaskId> banners_;   // banner steps pending
    std::vector<eng::TaskId> intertis_;  // interstitial steps pending
};
