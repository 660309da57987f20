#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace reg {
class Registry;
}
namespace eng {
class Animator;
class Canvas;
}  // namespace eng

// The intro scene's ball show: the balls appear one by one, then the start canvas; the play
// button opens the lids they rest on and sends the camera after them.
class Inicio : public eng::Behaviour<Inicio> {
public:
    std::vector<eng::Object*> bolas;  // at least 11
    std::vector<eng::Object*> tapas;  // at least 6
    eng::Animator* camara = nullptr;
    eng::Canvas* canva = nullptr;
    eng::Object* btnExit = nullptr;

    static constexpr int kBolas = 11;
    static constexpr int kTapas = 6;
    static constexpr float kPaso = 0.2f;  // seconds between two balls or two lids

    void Start() override;

    eng::Routine ActivarBolas();
    void BtnInicio();
    eng::Routine ActivarTapas();

    static void Register(reg::Registry& r);
};
