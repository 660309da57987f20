#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

// Held upright, the board stands larger: right of the stand across a share of the screen's width,
// its foot just above the HUD's bottom row, as the game's view frames it; on a landscape screen
// where the scene built it. It follows the screen as it turns, and the ball count over the board
// moves and grows with it. The menu's view sees it where it was built: it glides between the two
// places as the camera flies between the menu and the game.
class TableroAlto : public eng::Behaviour<TableroAlto> {
public:
    eng::Camera* lente = nullptr;
    eng::Transform* vista = nullptr;  // where the camera stands for the game's view
    eng::Transform* mira = nullptr;   // the point it looks at from there
    eng::Transform* menu = nullptr;   // where the camera stands for the menu's view
    eng::Transform* tablero = nullptr;
    eng::Transform* cuenta = nullptr;  // the ball count over the board; none: only the board
    // Upright, the board spans from `izquierda` to `derecha` of the screen's width, its foot `pie`
    // canvas units (of a 1080-unit short side) over the screen's foot.
    float izquierda = 0.5f;  // right of the ball on show beside the stand
    float derecha = 0.98f;
    float pie = 265;
    float techo = 1e9f;  // the world height its top stays under (the drum's foot)

    void Start() override;
    void Update() override;

private:
    // The board's place held upright at the game's view; false on a landscape screen.
    bool Alto(eng::Vec2 pantalla, eng::Vec3* centro, float* k) const;
    void Colocar(float hecho);

    eng::Vec3 posTablero_, escTablero_, posCuenta_, escCuenta_;
    float ancho_ = 1;  // the board's width across its frame as built, in world units
    eng::Vec2 visto_;  // the screen it was placed for
    bool alto_ = false;
    eng::Vec3 centroAlto_;
    float kAlto_ = 1;
    float hecho_ = -1;  // how far it stands at its upright place, 0 to 1
};
