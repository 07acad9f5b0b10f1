#pragma once
// OrvelEngine.Quaternion: a rotation, four floats laid out as the engine's Quaternionf (vector part,
// then scalar). Products, rotating a point and comparisons are computed here; Euler conversion,
// look rotation, interpolation and inversion go to the engine through internal calls. Nothing
// keeps a quaternion normalised.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct Quaternion
{
    ORVEL_STRUCT(Quaternion)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
    ORVEL_DECLARE_FIELD(w, float);

    Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    static constexpr Quaternion get_identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    ORVEL_EXPOSE(get_identity);
    static float Dot(Quaternion a, Quaternion b);
    ORVEL_EXPOSE(Dot);
    static Quaternion LookRotation(Vector3 forward);  // up is (0, 1, 0); a zero forward gives the identity
    ORVEL_EXPOSE(LookRotation);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped by the engine
    ORVEL_EXPOSE(Slerp);
    static Quaternion Inverse(Quaternion rotation);  // the conjugate: the inverse of a unit quaternion only
    ORVEL_EXPOSE(Inverse);
    Vector3 get_eulerAngles() const;  // degrees
    ORVEL_EXPOSE(get_eulerAngles);
    void set_eulerAngles(Vector3 value);
    ORVEL_EXPOSE(set_eulerAngles);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    ORVEL_EXPOSE_AS(Euler, Quaternion (*)(Vector3));
    static Quaternion Euler(Vector3 degrees);
    static Vector3 Internal_ToEulerRad(Quaternion rotation);
    ORVEL_EXPOSE(Internal_ToEulerRad);
    static Quaternion Internal_FromEulerRad(Vector3 euler);
    ORVEL_EXPOSE(Internal_FromEulerRad);

    managed::Ref<System::String> ToString() const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

Quaternion operator*(Quaternion lhs, Quaternion rhs);  // Hamilton product: rhs applied first
bool operator==(Quaternion a, Quaternion b);  // dot above 0.999999: q and -q differ
bool operator!=(Quaternion a, Quaternion b);
// Rotating a point is inline: it runs per vertex and per object in the scripts' loops. The formula
// assumes a unit quaternion and does not normalise.
inline Vector3 operator*(Quaternion q, Vector3 p)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3((1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
                   (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
                   (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z);
}
} // namespace OrvelEngine
