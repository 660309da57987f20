#pragma once
// The advert gate a game passes before it starts (stored as keys::Publicidad): the first press
// only asks for the advert, which the advert controller shows before it opens the gate, and tells
// the player to press again.
#include "state/Textos.h"

namespace eng {
class Component;
class Text;
}  // namespace eng

namespace publicidad {

// The gate as the press found it. At 0 this press asked for the advert and wrote the hint
// `otraVez` on `texOtraVez` (when there is one); the caller goes on only at a value it allows.
int Pasa(const eng::Component& c, eng::Text* texOtraVez, textos::Clave otraVez);

}  // namespace publicidad
