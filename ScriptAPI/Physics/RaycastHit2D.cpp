#include "ScriptAPI/Physics/RaycastHit2D.h"

#include "ScriptAPI/Physics/Rigidbody2D.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_STRUCT(RaycastHit2D, "OrvelEngine.dll", "OrvelEngine", "RaycastHit2D") {}

Ref<Rigidbody2D> RaycastHit2D::get_rigidbody() const
{
    if (Object::op_Inequality(m_Collider.Get(), nullptr))
        return m_Collider->get_attachedRigidbody();
    return nullptr;
}

Ref<Transform> RaycastHit2D::get_transform() const
{
    Ref<Rigidbody2D> body = get_rigidbody();
    if (Object::op_Inequality(body.Get(), nullptr))
        return body->get_transform();
    if (Object::op_Inequality(m_Collider.Get(), nullptr))
        return m_Collider->get_transform();
    return nullptr;
}
} // namespace OrvelEngine
