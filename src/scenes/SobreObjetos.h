#pragma once
#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {
class Object;
class RectTransform;
}  // namespace eng

// A row of interface pieces, each kept under the point of the screen where its own 3D object
// stands (the ball editor's columns under their tubes), whatever the screen's shape. The pieces
// share their parent's width: each shown piece takes its share at its object, and pieces closer
// than that are spread evenly about the middle of their group, so each stays wide enough for a
// finger and the row stays within its parent. Each piece is as tall as the parent and hangs right
// under its object's point, never lower than the parent's own place; where the objects stand too
// low for that, a piece's head (its first child) stays under its object and the rest of it stands
// beside the objects, on the side with more room. The other children are laid out at no offset.
class SobreObjetos : public eng::Behaviour<SobreObjetos> {
public:
    std::vector<eng::Object*> objetos;
    std::vector<eng::RectTransform*> piezas;  // children of one parent, one per object
    float hueco = 6;                          // canvas units between two pieces side by side
    float bajo = 0;                           // canvas units from an object's point to its piece's top
    float alcance = 0;                        // how far across a piece reaches; 0: its share

    void Update() override;

    // Where pieces wanted at `x` (sorted) stand, `paso` apart at least, within [0, ancho].
    static std::vector<float> Repartir(std::vector<float> x, float paso, float ancho);

private:
    // Where object i stands on the screen, from the parent's bottom-left corner in canvas units.
    bool Punto(std::size_t i, eng::Vec2* punto) const;
    // Moves a piece's children after its head by `cuanto`.
    static void Apartar(eng::RectTransform& pieza, eng::Vec2 cuanto);
};
