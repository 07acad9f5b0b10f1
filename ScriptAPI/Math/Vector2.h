#pragma once
// OrvelEngine.Vector2: two floats laid out as the engine's Vector2f, read and written in place by
// internal calls. Single-precision arithmetic in the written order; lengths at or below 1e-5
// normalise to zero; == tolerates a squared distance below 9.9999994e-11.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
struct Vector3;

struct Vector2
{
    ORVEL_STRUCT(Vector2)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);

    Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}
    Vector2(const Vector3& v);  // implicit: z dropped
    operator Vector3() const;   // implicit: z = 0

    float get_Item(int32_t index) const;  // IndexOutOfRangeException outside 0..1
    ORVEL_EXPOSE(get_Item);
    void set_Item(int32_t index, float value);
    ORVEL_EXPOSE(set_Item);
    void Set(float newX, float newY);
    ORVEL_EXPOSE(Set);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0, 1]
    ORVEL_EXPOSE(Lerp);
    static Vector2 Scale(Vector2 a, Vector2 b);
    ORVEL_EXPOSE(Scale);
    void Normalize();
    ORVEL_EXPOSE(Normalize);
    Vector2 get_normalized() const;
    ORVEL_EXPOSE(get_normalized);
    static float Dot(Vector2 a, Vector2 b);
    ORVEL_EXPOSE(Dot);
    float get_magnitude() const;
    ORVEL_EXPOSE(get_magnitude);
    float get_sqrMagnitude() const;
    ORVEL_EXPOSE(get_sqrMagnitude);
    static float SqrMagnitude(Vector2 v);
    ORVEL_EXPOSE(SqrMagnitude);
    static float Distance(Vector2 a, Vector2 b);
    ORVEL_EXPOSE(Distance);
    static constexpr Vector2 get_zero() { return {0.0f, 0.0f}; }
    ORVEL_EXPOSE(get_zero);
    static constexpr Vector2 get_one() { return {1.0f, 1.0f}; }
    ORVEL_EXPOSE(get_one);
    static constexpr Vector2 get_up() { return {0.0f, 1.0f}; }
    ORVEL_EXPOSE(get_up);

    managed::Ref<System::String> ToString() const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

Vector2 operator+(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a, Vector2 b);
Vector2 operator-(Vector2 a);
Vector2 operator*(Vector2 v, float d);
Vector2 operator*(float d, Vector2 v);
Vector2 operator/(Vector2 v, float d);
bool operator==(Vector2 a, Vector2 b);
bool operator!=(Vector2 a, Vector2 b);
} // namespace OrvelEngine
