/*
 * Writes the text of a label's key into its object's Text, in the row Start works out from the
 * store and the device language or the row Escribir is handed.
 */
#include "extras/Rotulo.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

void Rotulo::Start() {
    Escribir(textos::FilaElegida(store(), eng::DeviceLanguage::Of(engine())));
}

void Rotulo::Escribir(int idioma) {
    // An object without a Text is left as it is.
    if (eng::Text* t = object().Get<eng::Text>()) t->text = textos::Texto(clave, idioma);
}

void Rotulo::Register(reg::Registry& r) {
    r.Class<Rotulo>("Rotulo").Field("clave",
                                    [](const Rotulo& o) -> reg::Value { return static_cast<int>(o.clave); });
}
