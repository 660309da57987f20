#pragma once

namespace eng {
class Scene;
}
class CantoGrande;

namespace scenes {

// The call shown big: its own canvas over the HUD, clear of the HUD's controls, and the
// component that shows it.
CantoGrande& BuildBigCall(eng::Scene& s);

}  // namespace scenes
