#include "ScriptAPI/Physics/Collider.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Physics/Rigidbody.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(PhysicMaterial, Object, "OrvelEngine.dll", "OrvelEngine", "PhysicMaterial")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(Collider, Component, "OrvelEngine.dll", "OrvelEngine", "Collider") {}
ORVEL_DEFINE_CLASS(BoxCollider, Collider, "OrvelEngine.dll", "OrvelEngine", "BoxCollider")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(CapsuleCollider, Collider, "OrvelEngine.dll", "OrvelEngine", "CapsuleCollider")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(MeshCollider, Collider, "OrvelEngine.dll", "OrvelEngine", "MeshCollider")
{
    c.Sealed();
}

bool Collider::get_enabled()
{
    return ORVEL_ICALL(bool (*)(Collider*), "OrvelEngine.Collider::get_enabled()")(this);
}

void Collider::set_enabled(bool value)
{
    ORVEL_ICALL(void (*)(Collider*, bool), "OrvelEngine.Collider::set_enabled(System.Boolean)")(this, value);
}

Ref<Rigidbody> Collider::get_attachedRigidbody()
{
    return ORVEL_ICALL(Rigidbody* (*)(Collider*), "OrvelEngine.Collider::get_attachedRigidbody()")(this);
}

void Collider::set_isTrigger(bool value)
{
    ORVEL_ICALL(void (*)(Collider*, bool), "OrvelEngine.Collider::set_isTrigger(System.Boolean)")(this, value);
}

void Collider::set_sharedMaterial(PhysicMaterial* value)
{
    ORVEL_ICALL(void (*)(Collider*, PhysicMaterial*),
                "OrvelEngine.Collider::set_sharedMaterial(OrvelEngine.PhysicMaterial)")(this, value);
}

Bounds Collider::get_bounds()
{
    Bounds value{};
    ORVEL_ICALL(void (*)(Collider*, Bounds*), "OrvelEngine.Collider::INTERNAL_get_bounds(OrvelEngine.Bounds&)")(
        this, &value);
    return value;
}

bool Collider::Internal_Raycast(Collider* col, Ray ray, RaycastHit& hitInfo, float distance)
{
    return INTERNAL_CALL_Internal_Raycast(col, &ray, &hitInfo, distance);
}

bool Collider::INTERNAL_CALL_Internal_Raycast(Collider* col, Ray* ray, RaycastHit* hitInfo, float distance)
{
    return ORVEL_ICALL(bool (*)(Collider*, Ray*, RaycastHit*, float),
                       "OrvelEngine.Collider::INTERNAL_CALL_Internal_Raycast(OrvelEngine.Collider,OrvelEngine.Ray&,"
                       "OrvelEngine.RaycastHit&,System.Single)")(col, ray, hitInfo, distance);
}

Vector3 BoxCollider::get_center()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(BoxCollider*, Vector3*), "OrvelEngine.BoxCollider::INTERNAL_get_center(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void BoxCollider::set_center(Vector3 value)
{
    ORVEL_ICALL(void (*)(BoxCollider*, Vector3*), "OrvelEngine.BoxCollider::INTERNAL_set_center(OrvelEngine.Vector3&)")(
        this, &value);
}

Vector3 BoxCollider::get_size()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(BoxCollider*, Vector3*), "OrvelEngine.BoxCollider::INTERNAL_get_size(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void BoxCollider::set_size(Vector3 value)
{
    ORVEL_ICALL(void (*)(BoxCollider*, Vector3*), "OrvelEngine.BoxCollider::INTERNAL_set_size(OrvelEngine.Vector3&)")(
        this, &value);
}
Ref<Mesh> MeshCollider::get_sharedMesh()
{
    return ORVEL_ICALL(Mesh* (*)(MeshCollider*), "OrvelEngine.MeshCollider::get_sharedMesh()")(this);
}

void MeshCollider::set_sharedMesh(Mesh* value)
{
    ORVEL_ICALL(void (*)(MeshCollider*, Mesh*), "OrvelEngine.MeshCollider::set_sharedMesh(OrvelEngine.Mesh)")(this,
                                                                                                        value);
}

bool MeshCollider::get_convex()
{
    return ORVEL_ICALL(bool (*)(MeshCollider*), "OrvelEngine.MeshCollider::get_convex()")(this);
}

void MeshCollider::set_convex(bool value)
{
    ORVEL_ICALL(void (*)(MeshCollider*, bool), "OrvelEngine.MeshCollider::set_convex(System.Boolean)")(this, value);
}

bool MeshCollider::get_smoothSphereCollisions()
{
    return ORVEL_ICALL(bool (*)(MeshCollider*), "OrvelEngine.MeshCollider::get_smoothSphereCollisions()")(this);
}

void MeshCollider::set_smoothSphereCollisions(bool value)
{
    ORVEL_ICALL(void (*)(MeshCollider*, bool),
                "OrvelEngine.MeshCollider::set_smoothSphereCollisions(System.Boolean)")(this, value);
}
} // namespace OrvelEngine
