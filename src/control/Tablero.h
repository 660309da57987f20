#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace reg {
class Registry;
}

class CantaNumeros;
class PanelBolas;

// The board of drawn balls; ball types and looks; the saved game.
class Tablero : public eng::Behaviour<Tablero> {
public:
    static inline Tablero* instancia = nullptr;

    CantaNumeros* scrCantaNumeros = nullptr;
    PanelBolas* scrPanelBolas = nullptr;
    int tipoBola = 0;
    int texturaBolas = 0;

    ~Tablero() override;
    void Awake() override;
    void RemapRefs(const eng::RefMap& m) override;

    void ActivarLuces();
    void BorraPartida();
    void BtnRepetirPartida();
    void BuscarLaImagen(std::string numero);
    void DesactivarLuces(std::string numero);
    void GuardarPartida();
    void InstaBolas();
    eng::Routine RetardoCambiarMaterialColor();

    static void Register(reg::Registry& r);
};
