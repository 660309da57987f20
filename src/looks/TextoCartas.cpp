#include "looks/TextoCartas.h"

#include "platform/ui/Graphic.h"
#include "state/Registry.h"

void TextoCartas::CambioDeTextos(int) {}
std::string TextoCartas::SacarTextoCarta(std::string) {
    return {};
}

void TextoCartas::Register(reg::Registry& r) {
    r.Class<TextoCartas>("TextoCartas")
        .Ref("texCartas", &TextoCartas::texCartas)
        .Op("CambioDeTextos", &TextoCartas::CambioDeTextos)
        .Field("texCartas", [](const TextoCartas& c) -> reg::Value {
            return c.texCartas ? c.texCartas->text : std::string();
        });
}
