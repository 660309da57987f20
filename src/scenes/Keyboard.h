#pragma once
// The game played from the keyboard, and the screen kept on while a game is played.

namespace eng {
class Scene;
}

namespace scenes {

// In the game scene: space or Enter draws, A switches automatic mode, R opens the restart panel
// and Esc closes the panel on top; each key presses the control a finger would. Tab and
// Enter reach every other control (the engine's KeySystem). The screen stays on from the pour
// to the end sign.
void BindKeys(eng::Scene& s);

}  // namespace scenes
