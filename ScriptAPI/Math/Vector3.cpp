#include "ScriptAPI/Math/Vector3.h"

#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector3, "OrvelEngine.dll", "OrvelEngine", "Vector3")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

float Vector3::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Vector3 index must be 0, 1 or 2."));
    }
}

void Vector3::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    case 2: z = value; break;
    default: mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Vector3 index must be 0, 1 or 2."));
    }
}

void Vector3::Set(float newX, float newY, float newZ)
{
    x = newX;
    y = newY;
    z = newZ;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    t = Mathf::Clamp01(t);
    return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    Vector3 diff = target - current;
    float distance = diff.get_magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f)
        return target;
    return current + diff / distance * maxDistanceDelta;
}

Vector3 Vector3::Scale(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }

void Vector3::Scale(Vector3 v)
{
    x *= v.x;
    y *= v.y;
    z *= v.z;
}

void Vector3::Normalize() { *this = Normalize(*this); }
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).get_magnitude(); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    if (v.get_sqrMagnitude() > maxLength * maxLength)
        return Normalize(v) * maxLength;
    return v;
}

float Vector3::Magnitude(Vector3 v) { return v.get_magnitude(); }
float Vector3::SqrMagnitude(Vector3 v) { return v.get_sqrMagnitude(); }

Vector3 Vector3::Min(Vector3 a, Vector3 b)
{
    return Vector3(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z));
}

Vector3 Vector3::Max(Vector3 a, Vector3 b)
{
    return Vector3(Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z));
}

managed::Ref<System::String> Vector3::ToString() const
{
    return bcl::Format(ORVEL_STR("({0:F2}, {1:F2}, {2:F2})"), x, y, z);
}

managed::Ref<System::String> Vector3::ToString(System::String* format) const
{
    return bcl::Format(ORVEL_STR("({0}, {1}, {2})"), bcl::SingleToString(x, format), bcl::SingleToString(y, format),
                       bcl::SingleToString(z, format));
}

int32_t Vector3::GetHashCode() const
{
    return mathvalues::CombineHashes(mathvalues::SingleHash(x), mathvalues::SingleHash(y), mathvalues::SingleHash(z));
}

bool Vector3::Equals(System::Object* other) const
{
    const Vector3* v = mathvalues::SameClassPayload<Vector3>(other);
    return v != nullptr && mathvalues::SingleEquals(x, v->x) && mathvalues::SingleEquals(y, v->y) &&
           mathvalues::SingleEquals(z, v->z);
}

bool operator==(Vector3 a, Vector3 b) { return (a - b).get_sqrMagnitude() < Mathf::kEqualityEpsilon; }
bool operator!=(Vector3 a, Vector3 b) { return (a - b).get_sqrMagnitude() >= Mathf::kEqualityEpsilon; }
} // namespace OrvelEngine
