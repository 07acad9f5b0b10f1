#include "ScriptAPI/Physics/Collision.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_STRUCT(ContactPoint, "OrvelEngine.dll", "OrvelEngine", "ContactPoint") {}
ORVEL_DEFINE_CLASS(Collision, System::Object, "OrvelEngine.dll", "OrvelEngine", "Collision")
{
    c.Sealed();
}

Ref<Transform> Collision::get_transform()
{
    if (OrvelEngine::Object::op_Inequality(m_Rigidbody.Get(), nullptr))
        return m_Rigidbody->get_transform();
    if (OrvelEngine::Object::op_Inequality(m_Collider.Get(), nullptr))
        return m_Collider->get_transform();
    return nullptr;
}

Ref<GameObject> Collision::get_gameObject()
{
    if (OrvelEngine::Object::op_Inequality(m_Rigidbody.Get(), nullptr))
        return m_Rigidbody->get_gameObject();
    if (OrvelEngine::Object::op_Inequality(m_Collider.Get(), nullptr))
        return m_Collider->get_gameObject();
    return nullptr;
}
} // namespace OrvelEngine
