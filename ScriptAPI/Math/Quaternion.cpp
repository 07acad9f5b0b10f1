#include "ScriptAPI/Math/Quaternion.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Quaternion, "OrvelEngine.dll", "OrvelEngine", "Quaternion")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

float Quaternion::Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion Quaternion::LookRotation(Vector3 forward)
{
    Vector3 up = Vector3::get_up();
    return ORVEL_ICALL(Quaternion (*)(Vector3*, Vector3*),
                       "OrvelEngine.Quaternion::INTERNAL_CALL_LookRotation(OrvelEngine.Vector3&,OrvelEngine.Vector3&)")(
        &forward, &up);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return ORVEL_ICALL(
        Quaternion (*)(Quaternion*, Quaternion*, float),
        "OrvelEngine.Quaternion::INTERNAL_CALL_Slerp(OrvelEngine.Quaternion&,OrvelEngine.Quaternion&,System.Single)")(
        &a, &b, t);
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    return ORVEL_ICALL(Quaternion (*)(Quaternion*),
                       "OrvelEngine.Quaternion::INTERNAL_CALL_Inverse(OrvelEngine.Quaternion&)")(&rotation);
}

Vector3 Quaternion::get_eulerAngles() const { return Internal_ToEulerRad(*this) * Mathf::Rad2Deg; }

void Quaternion::set_eulerAngles(Vector3 value) { *this = Internal_FromEulerRad(value * Mathf::Deg2Rad); }

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    return Internal_FromEulerRad(Vector3(xDegrees, yDegrees, zDegrees) * Mathf::Deg2Rad);
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Internal_FromEulerRad(degrees * Mathf::Deg2Rad); }

Vector3 Quaternion::Internal_ToEulerRad(Quaternion rotation)
{
    return ORVEL_ICALL(Vector3 (*)(Quaternion*),
                       "OrvelEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(OrvelEngine.Quaternion&)")(&rotation);
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    return ORVEL_ICALL(Quaternion (*)(Vector3*),
                       "OrvelEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(OrvelEngine.Vector3&)")(&euler);
}

managed::Ref<System::String> Quaternion::ToString() const
{
    return bcl::Format(ORVEL_STR("({0:F3}, {1:F3}, {2:F3}, {3:F3})"), x, y, z, w);
}

int32_t Quaternion::GetHashCode() const
{
    using namespace mathvalues;
    return CombineHashes(SingleHash(x), SingleHash(y), SingleHash(z), SingleHash(w));
}

bool Quaternion::Equals(System::Object* other) const
{
    using namespace mathvalues;
    const Quaternion* q = SameClassPayload<Quaternion>(other);
    return q != nullptr && SingleEquals(x, q->x) && SingleEquals(y, q->y) && SingleEquals(z, q->z) &&
           SingleEquals(w, q->w);
}

Quaternion operator*(Quaternion lhs, Quaternion rhs)
{
    return Quaternion(lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                      lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                      lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                      lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z);
}

bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }
bool operator!=(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) <= 0.999999f; }
} // namespace OrvelEngine
