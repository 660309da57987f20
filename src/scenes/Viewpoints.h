#pragma once
// The camera's viewpoints, the banner shown while it travels, and the camera itself.

namespace eng {
class Scene;
class Object;
class Canvas;
}  // namespace eng

class CamaraMove;

namespace scenes {

struct Viewpoints {
    eng::Canvas* canvasBanner = nullptr;
    eng::Object* targetMenu = nullptr;
    eng::Object* targetBolaCae = nullptr;
    eng::Object* targetDefault = nullptr;
    eng::Object* targetDefaultRotar = nullptr;
    eng::Object* targetBolaCuenco = nullptr;
    eng::Object* targetBolaCuencoMirar = nullptr;
};
// The banner and the five viewpoints; the menu's and the tubes' face straight ahead (+z), as the
// camera's moves leave it there.
Viewpoints BuildViewpoints(eng::Scene& scene);

// The camera, waiting at the menu view; sets its references and those the draw holds to it.
CamaraMove& BuildCamera(eng::Scene& scene, const Viewpoints& views);

}  // namespace scenes
