#pragma once
// OrvelEngine.Collider and its shapes: the engine's colliders seen from scripts. Every member is an
// internal call; the components keep no fields of their own.
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Mesh.h"

namespace OrvelEngine
{
struct RaycastHit;
class Rigidbody;

// A physics material asset; scripts only hand it to colliders.
class PhysicMaterial : public Object
{
    ORVEL_CLASS(PhysicMaterial)
};

class Collider : public Component
{
    ORVEL_CLASS(Collider)
public:
    bool get_enabled();
    ORVEL_EXPOSE(get_enabled);
    // A disabled collider has no shape: rays pass through it.
    void set_enabled(bool value);
    ORVEL_EXPOSE(set_enabled);
    managed::Ref<Rigidbody> get_attachedRigidbody();
    ORVEL_EXPOSE(get_attachedRigidbody);
    void set_isTrigger(bool value);
    ORVEL_EXPOSE(set_isTrigger);
    // Null, or an object that is no physics material, means no material.
    void set_sharedMaterial(PhysicMaterial* value);
    ORVEL_EXPOSE(set_sharedMaterial);
    Bounds get_bounds();
    ORVEL_EXPOSE(get_bounds);
    // The ray against this collider alone; on a hit hitInfo's collider is col itself.
    static bool Internal_Raycast(Collider* col, Ray ray, RaycastHit& hitInfo, float distance);
    ORVEL_EXPOSE(Internal_Raycast);

private:
    static bool INTERNAL_CALL_Internal_Raycast(Collider* col, Ray* ray, RaycastHit* hitInfo, float distance);
};

class BoxCollider : public Collider
{
    ORVEL_CLASS(BoxCollider)
public:
    Vector3 get_center();
    ORVEL_EXPOSE(get_center);
    void set_center(Vector3 value);
    ORVEL_EXPOSE(set_center);
    Vector3 get_size();
    ORVEL_EXPOSE(get_size);
    void set_size(Vector3 value);
    ORVEL_EXPOSE(set_size);
};

// The wrapper class of the engine's capsule collider; no members here yet.
class CapsuleCollider : public Collider
{
    ORVEL_CLASS(CapsuleCollider)
};
// A collider over a mesh asset: its triangles, or their convex hull.
class MeshCollider : public Collider
{
    ORVEL_CLASS(MeshCollider)
public:
    managed::Ref<Mesh> get_sharedMesh();
    ORVEL_EXPOSE(get_sharedMesh);
    void set_sharedMesh(Mesh* value);
    ORVEL_EXPOSE(set_sharedMesh);
    bool get_convex();
    ORVEL_EXPOSE(get_convex);
    void set_convex(bool value);
    ORVEL_EXPOSE(set_convex);
    bool get_smoothSphereCollisions();
    ORVEL_EXPOSE(get_smoothSphereCollisions);
    void set_smoothSphereCollisions(bool value);
    ORVEL_EXPOSE(set_smoothSphereCollisions);
};
} // namespace OrvelEngine
