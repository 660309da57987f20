#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
class Text;
}

// The invitation to the sister game: a panel that shows on every start until it is answered once.
class UrlPelmar : public eng::Behaviour<UrlPelmar> {
public:
    eng::Text* texExplica = nullptr;  // the invitation text
    std::string urlJuego;             // the sister game's page in the app store

    void Start() override;

    void BtnUrlPelmar();
    void Cerrar();
    void TextoInvitacion(std::string idioma);

    static void Register(reg::Registry& r);
};
