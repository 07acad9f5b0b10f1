#include "ScriptAPI/Physics/Collider2D.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Physics/Rigidbody2D.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(PhysicsMaterial2D, Object, "OrvelEngine.dll", "OrvelEngine", "PhysicsMaterial2D")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(Collider2D, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Collider2D") {}
ORVEL_DEFINE_CLASS(BoxCollider2D, Collider2D, "OrvelEngine.dll", "OrvelEngine", "BoxCollider2D")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(EdgeCollider2D, Collider2D, "OrvelEngine.dll", "OrvelEngine", "EdgeCollider2D")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(PolygonCollider2D, Collider2D, "OrvelEngine.dll", "OrvelEngine", "PolygonCollider2D")
{
    c.Sealed();
}

Ref<Rigidbody2D> Collider2D::get_attachedRigidbody()
{
    return ORVEL_ICALL(Rigidbody2D* (*)(Collider2D*), "OrvelEngine.Collider2D::get_attachedRigidbody()")(this);
}

void Collider2D::set_sharedMaterial(PhysicsMaterial2D* value)
{
    ORVEL_ICALL(void (*)(Collider2D*, PhysicsMaterial2D*),
                "OrvelEngine.Collider2D::set_sharedMaterial(OrvelEngine.PhysicsMaterial2D)")(this, value);
}

void BoxCollider2D::set_center(Vector2 value)
{
    ORVEL_ICALL(void (*)(BoxCollider2D*, Vector2*), "OrvelEngine.BoxCollider2D::INTERNAL_set_center(OrvelEngine.Vector2&)")(
        this, &value);
}

void BoxCollider2D::set_size(Vector2 value)
{
    ORVEL_ICALL(void (*)(BoxCollider2D*, Vector2*), "OrvelEngine.BoxCollider2D::INTERNAL_set_size(OrvelEngine.Vector2&)")(
        this, &value);
}

void EdgeCollider2D::set_points(managed::Array<Vector2>* value)
{
    ORVEL_ICALL(void (*)(EdgeCollider2D*, managed::Array<Vector2>*),
                "OrvelEngine.EdgeCollider2D::set_points(OrvelEngine.Vector2[])")(this, value);
}

void PolygonCollider2D::set_points(managed::Array<Vector2>* value)
{
    ORVEL_ICALL(void (*)(PolygonCollider2D*, managed::Array<Vector2>*),
                "OrvelEngine.PolygonCollider2D::set_points(OrvelEngine.Vector2[])")(this, value);
}
} // namespace OrvelEngine
