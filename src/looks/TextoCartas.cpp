/*
 * Turns a card number into its caption and puts captions on screen. CambioDeTextos picks the set,
 * copies its table into texBolas and blanks the caption. SacarTextoCarta then parses the number,
 * looks it up and shows the result, while TextoDeCarta does the same lookup without touching the
 * screen. The stored type and language are read afresh at each lookup.
 */
#include "looks/TextoCartas.h"

#include <charconv>

#include "art/CardCaptions.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"

void TextoCartas::Start() {
    CambioDeTextos(0);
}

void TextoCartas::Mostrar(const std::string& texto) {
    if (texCartas) texCartas->text = texto;
}

void TextoCartas::CambioDeTextos(int valor) {
    oro_ = valor == 1;
    const Tabla* tabla = oro_ ? tablaOro : tablaNormal;
    // This is a copy, so a later change to the scene's table needs another call; a null table
    // leaves it empty and lookups then give no caption.
    texBolas = tabla ? *tabla : Tabla{};
    Mostrar("");
}

std::string TextoCartas::TextoDeCarta(const std::string& valor) const {
    int n = -1;
    const char* fin = valor.data() + valor.size();
    auto [p, ec] = std::from_chars(valor.data(), fin, n);
    // The whole text must be a number: "12" passes, while "12a" stops before the end and "" does
    // not parse.
    return ec == std::errc() && p == fin ? TextoDeCarta(n) : std::string();
}

std::string TextoCartas::TextoDeCarta(int n) const {
    if (keys::GetInt(store(), keys::TipoBolas) != static_cast<int>(keys::Tipo::Cartas)) return {};
    if (n < 0 || n >= static_cast<int>(texBolas.size())) return {};
    // The names are Spanish; another language shows their translation.
    const int idioma = keys::GetInt(store(), keys::IdiomaSelec);
    const Tabla& dicha = pictures::CardCaptions::In(oro_, idioma);
    // A translated table too short for n falls back to the Spanish name.
    if (idioma != 0 && n < static_cast<int>(dicha.size())) return dicha[static_cast<std::size_t>(n)];
    return texBolas[static_cast<std::size_t>(n)];
}

std::string TextoCartas::SacarTextoCarta(std::string valor) {
    std::string texto = TextoDeCarta(valor);
    Mostrar(texto);
    return texto;
}

void TextoCartas::Register(reg::Registry& r) {
    r.Class<TextoCartas>("TextoCartas")
        .OptionalRef("tablaNormal", &TextoCartas::tablaNormal,
                     "a scene without picture cards needs no captions")
        .OptionalRef("tablaOro", &TextoCartas::tablaOro, "a scene without picture cards needs no captions")
        .Ref("texCartas", &TextoCartas::texCartas)
        .Op("CambioDeTextos", &TextoCartas::CambioDeTextos)
        .Field("texCartas", [](const TextoCartas& c) -> reg::Value {
            return c.texCartas ? c.texCartas->text : std::string();
        });
}
