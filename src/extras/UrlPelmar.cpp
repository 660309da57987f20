/*
 * Shows an invitation panel until the player has answered it, with the answer kept in the store
 * under SavePanelURL. Start reads it and either destroys the panel or writes its text; both
 * buttons store 1 and destroy the panel, and one of them opens the page as well.
 */
#include "extras/UrlPelmar.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/Opener.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "state/Textos.h"

void UrlPelmar::Start() {
    const int respuesta = keys::GetInt(store(), keys::SavePanelURL);
    if (respuesta > 0) {
        scene().Destroy(object());
        if (respuesta > 1) SetEnabled(false);
    }
    // A negative value gets this far too: the panel stays, with the text it already had.
    if (respuesta != 0) return;
    if (texExplica)
        texExplica->text = textos::Texto(textos::Clave::Invitacion,
                                         textos::FilaElegida(store(), eng::DeviceLanguage::Of(engine())));
}

void UrlPelmar::TextoInvitacion(std::string idioma) {
    if (texExplica) texExplica->text = textos::Texto(textos::Clave::Invitacion, textos::FilaDe(idioma));
}

void UrlPelmar::BtnUrlPelmar() {
    // Stored before the page is opened, so the invitation counts as answered even where there is
    // no Opener service.
    keys::SetInt(store(), keys::SavePanelURL, 1);
    if (eng::Opener* opener = engine().Service<eng::Opener>()) opener->Open(urlJuego);
    scene().Destroy(object());
}

void UrlPelmar::Cerrar() {
    keys::SetInt(store(), keys::SavePanelURL, 1);
    scene().Destroy(object());
}

void UrlPelmar::Register(reg::Registry& r) {
    r.Class<UrlPelmar>("UrlPelmar")
        .Ref("texExplica", &UrlPelmar::texExplica)
        .Op("BtnUrlPelmar", &UrlPelmar::BtnUrlPelmar)
        .Op("Cerrar", &UrlPelmar::Cerrar)
        .Op("TextoInvitacion", &UrlPelmar::TextoInvitacion)
        .Field("urlJuego", &UrlPelmar::urlJuego)
        .Field("texExplica",
               [](const UrlPelmar& u) -> reg::Value { return u.texExplica ? u.texExplica->text : ""; });
}
