#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace reg {
class Registry;
}

// Click sounds of the balls, played on the object's own audio source: muted for the first half
// second, one click per burst of contacts, retired for good after the first touch of the drum.
class AudGolpeBolas : public eng::Behaviour<AudGolpeBolas> {
public:
    bool audOn = false;  // a click may play now
    bool audOff = true;  // the source has not been retired

    static constexpr double kSilencioInicial = 0.5;  // seconds muted after start-up
    static constexpr double kPausaClic = 0.3;        // seconds between two clicks
    static constexpr double kMargenRetiro = 0.3;     // after the last click, before the source goes

    void Start() override;
    void OnCollisionEnter(const eng::Collision& c) override;

    // The throttled click at the stored effects volume.
    void Audio();
    // Plays a last click and removes the source once it has sounded.
    void DestruirAud();
    eng::Routine RetardoAudOn(float segundos);
    eng::Routine RetardoQuitarAudio(float segundos);

    static void Register(reg::Registry& r);

private:
    bool Listo() const;
};
