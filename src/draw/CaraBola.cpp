/*
 * Turns a ball's print towards an eye in limited steps: HaciaOjo gives the goal, Girar takes one
 * step to it and AnguloAlOjo measures what is left. Nothing is stored here, so the caller keeps
 * the rotation between frames.
 */
#include "draw/CaraBola.h"

#include <algorithm>
#include <cmath>

namespace cara {

namespace {
float Dot4(eng::Quat a, eng::Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
}  // namespace

eng::Quat HaciaOjo(eng::Quat actual, eng::Vec3 bola, eng::Vec3 ojo, eng::Vec3 arriba, eng::Quat sosten) {
    const eng::Vec3 alOjo = ojo - bola;
    // An eye at the ball's centre gives no direction to face.
    if (eng::Dot(alOjo, alOjo) < 1e-12f) return actual;
    const eng::Vec3 d = alOjo.Normalized();
    const eng::Quat frente = eng::Quat::LookRotation(d, arriba) * sosten;
    const eng::Quat dorso = eng::Quat::LookRotation(d * -1.0f, arriba) * sosten;
    return eng::Angle(actual, frente) <= eng::Angle(actual, dorso) ? frente : dorso;
}

eng::Quat Girar(eng::Quat desde, eng::Quat hasta, float grados) {
    float c = Dot4(desde, hasta);
    // q and -q are the same rotation; flipping the sign picks the shorter arc.
    if (c < 0) {
        hasta = {-hasta.x, -hasta.y, -hasta.z, -hasta.w};
        c = -c;
    }
    const float angulo = eng::Angle(desde, hasta);
    if (angulo <= grados || angulo < 1e-4f) return hasta;
    // For 90 degrees apart and a limit of 30, t is 1/3 and theta 45 degrees, giving weights of
    // about 0.707 and 0.366.
    const float t = grados / angulo;
    const float theta = std::acos(std::min(1.0f, c));
    const float s = std::sin(theta);
    if (s < 1e-6f) return hasta;
    const float a = std::sin((1 - t) * theta) / s, b = std::sin(t * theta) / s;
    return eng::Quat{a * desde.x + b * hasta.x, a * desde.y + b * hasta.y, a * desde.z + b * hasta.z,
                     a * desde.w + b * hasta.w}
        .Normalized();
}

float AnguloAlOjo(eng::Quat rotacion, eng::Vec3 bola, eng::Vec3 ojo, eng::Quat sosten) {
    const eng::Vec3 d = (ojo - bola).Normalized();
    // The absolute value lets either face count, so the result stays within 0 to 90.
    const float c = std::abs(eng::Dot((rotacion * sosten.Inverse()) * eng::Vec3::Forward(), d));
    return std::acos(std::min(1.0f, c)) * eng::kRad2Deg;
}

}  // namespace cara
