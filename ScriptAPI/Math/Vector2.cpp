#include "ScriptAPI/Math/Vector2.h"

#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueSupport.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector2, "OrvelEngine.dll", "OrvelEngine", "Vector2")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
Vector2::operator Vector3() const { return Vector3(x, y, 0.0f); }

float Vector2::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    default: mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Vector2 index must be 0 or 1."));
    }
}

void Vector2::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    default: mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Vector2 index must be 0 or 1."));
    }
}

void Vector2::Set(float newX, float newY)
{
    x = newX;
    y = newY;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    t = Mathf::Clamp01(t);
    return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

Vector2 Vector2::Scale(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }

void Vector2::Normalize() { *this = get_normalized(); }

Vector2 Vector2::get_normalized() const
{
    float length = get_magnitude();
    if (length > Mathf::kNormalizeEpsilon)
        return *this / length;
    return get_zero();
}

float Vector2::Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Vector2::get_magnitude() const { return std::sqrt(x * x + y * y); }
float Vector2::get_sqrMagnitude() const { return x * x + y * y; }
float Vector2::SqrMagnitude(Vector2 v) { return v.get_sqrMagnitude(); }
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).get_magnitude(); }

managed::Ref<System::String> Vector2::ToString() const
{
    return bcl::Format(ORVEL_STR("({0:F2}, {1:F2})"), x, y);
}

int32_t Vector2::GetHashCode() const
{
    return mathvalues::CombineHashes(mathvalues::SingleHash(x), mathvalues::SingleHash(y));
}

bool Vector2::Equals(System::Object* other) const
{
    const Vector2* v = mathvalues::SameClassPayload<Vector2>(other);
    return v != nullptr && mathvalues::SingleEquals(x, v->x) && mathvalues::SingleEquals(y, v->y);
}

Vector2 operator+(Vector2 a, Vector2 b) { return Vector2(a.x + b.x, a.y + b.y); }
Vector2 operator-(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y); }
Vector2 operator-(Vector2 a) { return Vector2(-a.x, -a.y); }
Vector2 operator*(Vector2 v, float d) { return Vector2(v.x * d, v.y * d); }
Vector2 operator*(float d, Vector2 v) { return Vector2(d * v.x, d * v.y); }
Vector2 operator/(Vector2 v, float d) { return Vector2(v.x / d, v.y / d); }
bool operator==(Vector2 a, Vector2 b) { return (a - b).get_sqrMagnitude() < Mathf::kEqualityEpsilon; }
bool operator!=(Vector2 a, Vector2 b) { return (a - b).get_sqrMagnitude() >= Mathf::kEqualityEpsilon; }
} // namespace OrvelEngine
