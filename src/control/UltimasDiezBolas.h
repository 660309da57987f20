#pragma once
#include <memory>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}
namespace eng {
struct Sprite;
}

class TextoCartas;
class CantaNumeros;

// The list of the last ten balls drawn.
class UltimasDiezBolas : public eng::Behaviour<UltimasDiezBolas> {
public:
    static inline UltimasDiezBolas* instancia = nullptr;

    TextoCartas* scrTextoCartas = nullptr;
    CantaNumeros* scrCantaNumeros = nullptr;
    bool recuperarOn = true;
    int pararFor = 0;

    ~UltimasDiezBolas() override;
    void Start() override;

    void BorrarNumeros();
    void BorrarTextos();
    void BtnTexCartasOnOff();
    void Recuperar(std::shared_ptr<eng::Sprite> foto, int n, eng::Color col);
    void SacarBola(std::shared_ptr<eng::Sprite> foto, int n, eng::Color col);

    static void Register(reg::Registry& r);
};
