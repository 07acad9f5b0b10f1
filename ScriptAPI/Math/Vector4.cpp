#include "ScriptAPI/Math/Vector4.h"

#include <cmath>

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueSupport.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector4, "OrvelEngine.dll", "OrvelEngine", "Vector4")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

Vector4::Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
Vector4::operator Vector2() const { return Vector2(x, y); }

float Vector4::get_Item(int32_t index) const
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Vector4 index must be 0, 1, 2 or 3."));
    }
}

void Vector4::set_Item(int32_t index, float value)
{
    switch (index)
    {
    case 0: x = value; break;
    case 1: y = value; break;
    case 2: z = value; break;
    case 3: w = value; break;
    default: mathvalues::RaiseIndexOutOfRange(ORVEL_STR("Vector4 index must be 0, 1, 2 or 3."));
    }
}

float Vector4::Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float Vector4::get_magnitude() const { return std::sqrt(get_sqrMagnitude()); }
float Vector4::SqrMagnitude(Vector4 v) { return v.get_sqrMagnitude(); }
float Vector4::get_sqrMagnitude() const { return x * x + y * y + z * z + w * w; }

managed::Ref<System::String> Vector4::ToString() const
{
    return bcl::Format(ORVEL_STR("({0:F2}, {1:F2}, {2:F2}, {3:F2})"), x, y, z, w);
}

int32_t Vector4::GetHashCode() const
{
    using namespace mathvalues;
    return CombineHashes(SingleHash(x), SingleHash(y), SingleHash(z), SingleHash(w));
}

bool Vector4::Equals(System::Object* other) const
{
    using namespace mathvalues;
    const Vector4* v = SameClassPayload<Vector4>(other);
    return v != nullptr && SingleEquals(x, v->x) && SingleEquals(y, v->y) && SingleEquals(z, v->z) &&
           SingleEquals(w, v->w);
}

Vector4 operator+(Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
Vector4 operator-(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
Vector4 operator*(Vector4 v, float d) { return Vector4(v.x * d, v.y * d, v.z * d, v.w * d); }
Vector4 operator/(Vector4 v, float d) { return Vector4(v.x / d, v.y / d, v.z / d, v.w / d); }
bool operator==(Vector4 a, Vector4 b) { return (a - b).get_sqrMagnitude() < Mathf::kEqualityEpsilon; }
bool operator!=(Vector4 a, Vector4 b) { return (a - b).get_sqrMagnitude() >= Mathf::kEqualityEpsilon; }
} // namespace OrvelEngine
