#pragma once
// OrvelEngine.Vector4: four floats laid out as the engine's Vector4f. Same rules as the other
// vectors: single precision in the written order, == tolerant, Equals exact.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
struct Vector2;

struct Vector4
{
    ORVEL_STRUCT(Vector4)
    ORVEL_DECLARE_FIELD(x, float);
    ORVEL_DECLARE_FIELD(y, float);
    ORVEL_DECLARE_FIELD(z, float);
    ORVEL_DECLARE_FIELD(w, float);

    Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    Vector4(const Vector2& v);  // implicit: (x, y, 0, 0)
    operator Vector2() const;   // implicit: z and w dropped

    float get_Item(int32_t index) const;  // IndexOutOfRangeException outside 0..3
    ORVEL_EXPOSE(get_Item);
    void set_Item(int32_t index, float value);
    ORVEL_EXPOSE(set_Item);
    static float Dot(Vector4 a, Vector4 b);
    ORVEL_EXPOSE(Dot);
    float get_magnitude() const;
    ORVEL_EXPOSE(get_magnitude);
    static float SqrMagnitude(Vector4 v);
    ORVEL_EXPOSE(SqrMagnitude);
    float get_sqrMagnitude() const;
    ORVEL_EXPOSE(get_sqrMagnitude);
    static constexpr Vector4 get_zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    ORVEL_EXPOSE(get_zero);

    managed::Ref<System::String> ToString() const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

Vector4 operator+(Vector4 a, Vector4 b);
Vector4 operator-(Vector4 a, Vector4 b);
Vector4 operator*(Vector4 v, float d);
Vector4 operator/(Vector4 v, float d);
bool operator==(Vector4 a, Vector4 b);
bool operator!=(Vector4 a, Vector4 b);
} // namespace OrvelEngine
