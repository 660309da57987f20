#pragma once
// The last-ten panel of the main HUD: a strip down the left edge with the ten pictures, the
// oldest at the top, their card captions beside them and the captions button at its foot, and a
// tab with the panel's title that slides the strip in and out.

namespace eng {
class Object;
class Scene;
class Text;
}  // namespace eng

class UltimasDiezBolas;

namespace scenes {

struct LastTenLinks {
    eng::Object* hud = nullptr;           // required: the main HUD canvas
    UltimasDiezBolas* ultimas = nullptr;  // required: its references are set here
};

struct LastTenPanel {
    eng::Object* panel = nullptr;  // the sliding strip
    // The labels the caller's language rewrites: the tab's title and the captions button's.
    eng::Text* ultimasDiez = nullptr;
    eng::Text* texBtnCartas = nullptr;
};

LastTenPanel BuildLastTenPanel(eng::Scene& scene, const LastTenLinks& links);

}  // namespace scenes
