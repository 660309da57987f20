/*
 * Hands a nonzero stored gate straight back to the caller; 0 is moved to 1 and the hint written,
 * yet this press still gets 0.
 */
#include "ballset/Publicidad.h"

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"

namespace publicidad {

int Pasa(const eng::Component& c, eng::Text* texOtraVez, textos::Clave otraVez) {
    const int gate = keys::GetInt(c.store(), keys::Publicidad);
    if (gate != 0) return gate;
    keys::SetInt(c.store(), keys::Publicidad, 1);
    if (texOtraVez) texOtraVez->text = textos::Texto(otraVez, keys::GetInt(c.store(), keys::IdiomaSelec));
    return gate;
}

}  // namespace publicidad
