#include "ScriptAPI/Math/Ray.h"

#include "Platform/Bcl/Formatting.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Ray, "OrvelEngine.dll", "OrvelEngine", "Ray")
{
    c.Record()->ops.toString = [](System::Object* self) -> managed::Ref<System::Object> {
        managed::Ref<System::String> text = static_cast<const Ray*>(managed::BoxPayload(self))->ToString();
        return managed::Ref<System::Object>(reinterpret_cast<System::Object*>(text.Get()));
    };
}

Ray::Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(Vector3::Normalize(direction)) {}

Vector3 Ray::GetPoint(float distance) const { return m_Origin + m_Direction * distance; }

managed::Ref<System::String> Ray::ToString() const
{
    return bcl::Format(ORVEL_STR("Ray(origin {0}, direction {1})"), m_Origin, m_Direction);
}
} // namespace OrvelEngine
