/*
 * Does the heavier work behind the engine's vector, quaternion and matrix types. Rotations are
 * composed so that the right factor acts first, matrices multiply column vectors, and angles cross
 * the quaternion interface in degrees while the trigonometry runs in radians. Euler and
 * EulerAngles are a pair that must keep the same axis order, and TRS must agree with the
 * quaternion's own rotation of a vector. Directions and quaternions of nearly zero length are
 * caught before a division, and cosines are limited before acos, because rounding could otherwise
 * produce NaN.
 */
#include "platform/scene/Math.h"

#include <algorithm>

namespace eng {

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Length();
    // From (0,0,0) to (10,0,0) a maxDelta of 3 gives (3,0,0), and a maxDelta of 10 or more returns
    // target itself, free of rounding. The zero test also covers a negative maxDelta, where the
    // division below would be 0/0.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians) {
    float lenC = current.Length();
    float lenT = target.Length();
    // A vector of almost no length has no direction to turn from or to, so current comes back as
    // it is.
    if (lenC < 1e-12f || lenT < 1e-12f) return current;
    Vec3 a = current / lenC;
    Vec3 b = target / lenT;
    // Rounding can make the dot product of two unit vectors slightly more than 1, for which acos
    // returns NaN.
    float cosAng = std::clamp(Dot(a, b), -1.0f, 1.0f);
    float ang = std::acos(cosAng);
    if (ang <= maxRadians) return b * lenC;
    Vec3 axis = Cross(a, b);
    if (axis.LengthSq() < 1e-12f) {
        // Opposite directions: any perpendicular axis will do.
        axis = Cross(a, std::fabs(a.y) < 0.9f ? Vec3::Up() : Vec3::Right());
    }
    // Cross products of unit vectors shrink with the sine of the angle, so the axis needs its
    // length restored.
    axis = axis.Normalized();
    Quat q = Quat::AngleAxis(maxRadians * kRad2Deg, axis);
    // Normalizing before scaling keeps rounding from slowly changing the length when the turn is
    // repeated each frame.
    return (q * a).Normalized() * lenC;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion stores the half angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

// Expands q * v * inverse(q) into two cross products, which is cheaper than two quaternion
// products. The shortcut holds for unit quaternions only.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.LengthSq() < 1e-12f) return Identity();
    // Up cross forward gives right in this axis convention: (0,1,0) cross (0,0,1) is (1,0,0).
    Vec3 r = Cross(up, f);
    if (r.LengthSq() < 1e-12f) r = Cross(Vec3::Forward(), f);  // looking straight up or down
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so a positive value means w is large enough to divide by.
    // Otherwise the largest of x, y and z is found first. Facing (0,0,-1) gives the diagonal -1,
    // 1, -1: the trace is -1, the m11 case is taken, s is 4 and y becomes 1, whereas w is 0 and
    // could not be a divisor.
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z.
    Vec3 fwd = *this * Vec3::Forward();
    Vec3 up = *this * Vec3::Up();
    Vec3 right = *this * Vec3::Right();
    // With the y, x, z product, forward.y is minus the sine of the x angle.
    float xr = std::asin(std::clamp(-fwd.y, -1.0f, 1.0f));
    float yr, zr;
    // Within about 0.8 degrees of straight up or down, the y and z angles turn about nearly the
    // same axis and can't be told apart. The other case gives the whole turn to y and sets z to 0.
    if (std::fabs(fwd.y) < 0.9999f) {
        yr = std::atan2(fwd.x, fwd.z);
        zr = std::atan2(right.y, up.y);
    } else {
        yr = std::atan2(-right.z, right.x);
        zr = 0;
    }
    // asin and atan2 return signed angles, so looking 30 degrees up comes out as -30 and is
    // reported as 330.
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(xr * kRad2Deg), wrap(yr * kRad2Deg), wrap(zr * kRad2Deg)};
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value, which also keeps the result within
    // 0 to 180. For identity against a 90 degree turn, d is about 0.707, acos gives 45 degrees and
    // doubling gives 90.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

// Scales first, then rotates, then translates: each rotation column is multiplied by its own axis
// scale. The formulas expect a unit quaternion, and the bottom row keeps its identity default.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The camera looks along -z, and the near and far planes map to -1 and 1 after the divide by w.
// With n = 1 and f = 3 the two depth terms are -2 and -3, so z = -1 gives -1/1 and z = -3 gives
// 3/3.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = -(f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = -1;
    // Mat4 starts as identity, so this 1 must be cleared for w to be exactly -z.
    r.at(3, 3) = 0;
    return r;
}

// Maps the given box to -1..1 on each axis with w staying 1. For l = 0 and rr = 800, x = 800
// becomes 2 - 1 = 1.
Mat4 Mat4::Ortho(float l, float rr, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2 / (rr - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = -2 / (f - n);
    r.at(0, 3) = -(rr + l) / (rr - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// The product applies o first and this matrix second.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

// The bottom row is not read and nothing is divided by w, so this fits TRS and Ortho matrices but
// not the projected result of Perspective.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as a direction has no position.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Builds the transposed cofactors, then divides them by the determinant. The index pattern works
// for row or column storage alike, since transposing a matrix transposes its inverse.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four cofactors already computed instead of expanding the determinant afresh.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that can't be inverted, such as one with a zero scale on an axis, yields identity.
    if (std::fabs(det) < 1e-30f) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

}  // namespace eng
