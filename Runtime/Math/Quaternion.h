#pragma once
// Rotation quaternion (x, y, z, w); unit length for rotations, identity (0, 0, 0, 1).
// Products are Hamilton products with the parent (the rotation applied last) on the left; q rotates v as
// q v q^-1.
#include <cmath>

#include "Runtime/Math/Vector3.h"

struct Quaternionf
{
    float x, y, z, w;

    constexpr Quaternionf() : x(0.0F), y(0.0F), z(0.0F), w(1.0F) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    constexpr float& operator[](int i) { return (&x)[i]; }
    constexpr const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    constexpr bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }

    static constexpr Quaternionf identity() { return Quaternionf(0.0F, 0.0F, 0.0F, 1.0F); }
};

constexpr Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
constexpr Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
constexpr Quaternionf operator-(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, -q.w); }
constexpr Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
constexpr Quaternionf operator*(float s, const Quaternionf& q) { return q * s; }
constexpr Quaternionf operator/(const Quaternionf& q, float s) { return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s); }

// Hamilton product: the rotation b followed by the rotation a.
constexpr Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

constexpr float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr float SqrMagnitude(const Quaternionf& q) { return Dot(q, q); }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(SqrMagnitude(q)); }
inline Quaternionf Normalize(const Quaternionf& q) { return q / Magnitude(q); }
// Normalised, or the identity when the length is below 1e-5.
inline Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float length = Magnitude(q);
    return length < 1e-5F ? Quaternionf::identity() : q / length;
}
constexpr Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
// Conjugate divided by the squared length: the inverse of any non-zero quaternion.
constexpr Quaternionf Inverse(const Quaternionf& q) { return Conjugate(q) / SqrMagnitude(q); }

// Rotates v by the unit quaternion q (the same result as QuaternionToMatrix3x3f(q) x v).
constexpr Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    const float x2 = q.x * 2.0F, y2 = q.y * 2.0F, z2 = q.z * 2.0F;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3f((1.0F - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0F - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0F - (xx + yy)) * v.z);
}

// Rotation by angle radians about the unit axis: (axis sin(angle / 2), cos(angle / 2)).
inline Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angle)
{
    const float s = std::sin(angle * 0.5F);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5F));
}

// Spherical interpolation along the shorter arc; nearly parallel inputs (cosine >= 0.95) are interpolated
// linearly and normalised.
Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t);
// Angle in radians between two rotations: 2 acos(min(|a . b|, 1)).
float QuaternionAngle(const Quaternionf& a, const Quaternionf& b);

// Euler angles are radians about x, y and z describing Ry(y) x Rx(x) x Rz(z): z applied first, then x, then y.
Quaternionf EulerToQuaternion(const Vector3f& euler);
// Angles in [-1e-4, 2 pi - 1e-4]; at the poles (x = +-pi/2) z is 0 and y carries the whole turn.
Vector3f QuaternionToEuler(const Quaternionf& q);

// Rotation whose z axis looks along view with y as close to up as possible. False when view is about zero or
// parallel to up; then outRotation is not written.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& outRotation);
