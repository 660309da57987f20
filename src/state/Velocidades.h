#pragma once
// The game speeds by the stored "SaveSpeed": how fast game time runs, and the factor by which the
// HUD and the stand slow their own turning so it looks the same at every speed.
namespace velocidades {

struct Velocidad {
    float escala;  // time scale of the whole game
    float factor;  // speed factor of the HUD's and the stand's animations
};

// nullptr for a stored value outside 0 to 2: such a value changes nothing.
inline const Velocidad* Para(int saveSpeed) {
    static const Velocidad kTabla[] = {{1, 1}, {1.5f, 0.6f}, {2, 0.5f}};
    return saveSpeed >= 0 && saveSpeed <= 2 ? &kTabla[saveSpeed] : nullptr;
}

}  // namespace velocidades
