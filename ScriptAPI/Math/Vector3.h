#pragma once
// OrvelEngine.Vector3: three floats laid out as the engine's Vector3f, read and written in place by
// internal calls. Single-precision arithmetic in the written order (sums of squares x, then y, then
// z); lengths at or below 1e-5 normalise to zero; == tolerates a squared distance below
// 9.9999994e-11, Equals is exact (NaN equal to NaN).
#include <cmath>
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Mathf.h"

namespace OrvelEngine
{
struct Vector3
{
    ORVEL_STRUCT(Vector3)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);

    Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    constexpr Vector3(float inX, float inY) : x(inX), y(inY), z(0.0f) {}

    float get_Item(int32_t index) const;  // IndexOutOfRangeException outside 0..2
    ORVEL_EXPOSE(get_Item);
    void set_Item(int32_t index, float value);
    ORVEL_EXPOSE(set_Item);
    void Set(float newX, float newY, float newZ);
    ORVEL_EXPOSE(Set);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
    ORVEL_EXPOSE(Lerp);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    ORVEL_EXPOSE(MoveTowards);
    static Vector3 Scale(Vector3 a, Vector3 b);
    ORVEL_EXPOSE_AS(Scale, Vector3 (*)(Vector3, Vector3));
    void Scale(Vector3 v);  // in place
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    ORVEL_EXPOSE(Cross);
    static Vector3 Normalize(Vector3 v);
    ORVEL_EXPOSE_AS(Normalize, Vector3 (*)(Vector3));
    void Normalize();
    Vector3 get_normalized() const;
    ORVEL_EXPOSE(get_normalized);
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    ORVEL_EXPOSE(Dot);
    static float Distance(Vector3 a, Vector3 b);
    ORVEL_EXPOSE(Distance);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    ORVEL_EXPOSE(ClampMagnitude);
    static float Magnitude(Vector3 v);
    ORVEL_EXPOSE(Magnitude);
    float get_magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    ORVEL_EXPOSE(get_magnitude);
    static float SqrMagnitude(Vector3 v);
    ORVEL_EXPOSE(SqrMagnitude);
    float get_sqrMagnitude() const { return x * x + y * y + z * z; }
    ORVEL_EXPOSE(get_sqrMagnitude);
    static Vector3 Min(Vector3 a, Vector3 b);
    ORVEL_EXPOSE(Min);
    static Vector3 Max(Vector3 a, Vector3 b);
    ORVEL_EXPOSE(Max);
    static constexpr Vector3 get_zero() { return {0.0f, 0.0f, 0.0f}; }
    ORVEL_EXPOSE(get_zero);
    static constexpr Vector3 get_one() { return {1.0f, 1.0f, 1.0f}; }
    ORVEL_EXPOSE(get_one);
    static constexpr Vector3 get_forward() { return {0.0f, 0.0f, 1.0f}; }
    ORVEL_EXPOSE(get_forward);
    static constexpr Vector3 get_back() { return {0.0f, 0.0f, -1.0f}; }
    ORVEL_EXPOSE(get_back);
    static constexpr Vector3 get_up() { return {0.0f, 1.0f, 0.0f}; }
    ORVEL_EXPOSE(get_up);
    static constexpr Vector3 get_down() { return {0.0f, -1.0f, 0.0f}; }
    ORVEL_EXPOSE(get_down);
    static constexpr Vector3 get_left() { return {-1.0f, 0.0f, 0.0f}; }
    ORVEL_EXPOSE(get_left);
    static constexpr Vector3 get_right() { return {1.0f, 0.0f, 0.0f}; }
    ORVEL_EXPOSE(get_right);

    managed::Ref<System::String> ToString() const;
    managed::Ref<System::String> ToString(System::String* format) const;  // each component with Single.ToString(format)
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

// The everyday operations are inline: they run in per-frame loops all over the scripts.
inline Vector3 operator+(Vector3 a, Vector3 b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3 operator-(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3 operator-(Vector3 a) { return Vector3(-a.x, -a.y, -a.z); }
inline Vector3 operator*(Vector3 v, float d) { return Vector3(v.x * d, v.y * d, v.z * d); }
inline Vector3 operator*(float d, Vector3 v) { return Vector3(d * v.x, d * v.y, d * v.z); }
inline Vector3 operator/(Vector3 v, float d) { return Vector3(v.x / d, v.y / d, v.z / d); }
bool operator==(Vector3 a, Vector3 b);
bool operator!=(Vector3 a, Vector3 b);

inline Vector3 Vector3::Normalize(Vector3 v)
{
    float length = v.get_magnitude();
    if (length > Mathf::kNormalizeEpsilon)
        return v / length;
    return get_zero();
}
inline Vector3 Vector3::get_normalized() const { return Normalize(*this); }
} // namespace OrvelEngine
