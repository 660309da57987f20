#include "control/UltimasDiezBolas.h"

#include "caller/CantaNumeros.h"
#include "looks/TextoCartas.h"
#include "state/Registry.h"

UltimasDiezBolas::~UltimasDiezBolas() {
    if (instancia == this) instancia = nullptr;
}

void UltimasDiezBolas::Start() {
    instancia = this;
}

void UltimasDiezBolas::BorrarNumeros() {}
void UltimasDiezBolas::BorrarTextos() {}
void UltimasDiezBolas::BtnTexCartasOnOff() {}
void UltimasDiezBolas::Recuperar(std::shared_ptr<eng::Sprite>, int, eng::Color) {}
void UltimasDiezBolas::SacarBola(std::shared_ptr<eng::Sprite>, int, eng::Color) {}

void UltimasDiezBolas::Register(reg::Registry& r) {
    r.Class<UltimasDiezBolas>("UltimasDiezBolas")
        .OptionalRef("scrTextoCartas", &UltimasDiezBolas::scrTextoCartas)
        .Ref("scrCantaNumeros", &UltimasDiezBolas::scrCantaNumeros)
        .Op("BorrarNumeros", &UltimasDiezBolas::BorrarNumeros)
        .Op("BorrarTextos", &UltimasDiezBolas::BorrarTextos)
        .Op("BtnTexCartasOnOff", &UltimasDiezBolas::BtnTexCartasOnOff)
        .Field("recuperarOn", &UltimasDiezBolas::recuperarOn)
        .Field("pararFor", &UltimasDiezBolas::pararFor);
}
