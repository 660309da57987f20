#pragma once
#include <string>

namespace eng {

// The lit program meshes are drawn with: one key light, a sky/ground ambient, glossy highlights.
struct LitProgram {
    unsigned id = 0;
    int mvp = -1, model = -1, normalMat = -1, color = -1, tex = -1, emissive = -1, gloss = -1, lightDir = -1,
        lightColor = -1, sky = -1, ground = -1, eye = -1, transparent = -1;

    // False and *error with the compiler's log when it does not build.
    bool Build(std::string* error);
    void Destroy();
};

// The program interface geometry is drawn with: textured, tinted per vertex, unlit.
struct UiProgram {
    unsigned id = 0;
    int mvp = -1, tex = -1, whiteAlpha = -1;

    bool Build(std::string* error);
    void Destroy();
};

}  // namespace eng
