#include "ScriptAPI/Physics/RaycastHit.h"

#include "ScriptAPI/Physics/Rigidbody.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(RaycastHit, "OrvelEngine.dll", "OrvelEngine", "RaycastHit") {}

managed::Ref<Rigidbody> RaycastHit::get_rigidbody() const
{
    if (Object::op_Inequality(m_Collider.Get(), nullptr))
        return m_Collider->get_attachedRigidbody();
    return nullptr;
}
} // namespace OrvelEngine
