#include "ScriptAPI/Math/Ray.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Ray, "OrvelEngine.dll", "OrvelEngine", "Ray")
{
    mathvalues::UseValueToStringWhenBoxed(c);
}

Ray::Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(Vector3::Normalize(direction)) {}

Vector3 Ray::GetPoint(float distance) const { return m_Origin + m_Direction * distance; }

managed::Ref<System::String> Ray::ToString() const
{
    return bcl::Format(ORVEL_STR("Ray(origin {0}, direction {1})"), m_Origin, m_Direction);
}
} // namespace OrvelEngine
