#pragma once
// OrvelEngine.Collider2D and its shapes as scripts change them: the body a collider sits on, its material,
// a box's centre and size, an edge's points and a polygon's outline. Every member is an internal call; the
// components keep no fields of their own. A 2D collider is a behaviour, as in the engine: it can be switched off.
#include "Platform/Managed/Array.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
class Rigidbody2D;

// A 2D physics material asset; scripts only hand it to colliders.
class PhysicsMaterial2D : public Object
{
    ORVEL_CLASS(PhysicsMaterial2D)
};

class Collider2D : public Behaviour
{
    ORVEL_CLASS(Collider2D)
public:
    // The body the collider's shapes hang on; null on the static ground.
    managed::Ref<Rigidbody2D> get_attachedRigidbody();
    ORVEL_EXPOSE(get_attachedRigidbody);
    // Null means no material; the shapes take a new one when they are next rebuilt.
    void set_sharedMaterial(PhysicsMaterial2D* value);
    ORVEL_EXPOSE(set_sharedMaterial);
};

class BoxCollider2D : public Collider2D
{
    ORVEL_CLASS(BoxCollider2D)
public:
    void set_center(Vector2 value);
    ORVEL_EXPOSE(set_center);
    // Each side at least 0.0001.
    void set_size(Vector2 value);
    ORVEL_EXPOSE(set_size);
};

class EdgeCollider2D : public Collider2D
{
    ORVEL_CLASS(EdgeCollider2D)
public:
    // Fewer than two points are refused with an error; the old line stays.
    void set_points(managed::Array<Vector2>* value);
    ORVEL_EXPOSE(set_points);
};

class PolygonCollider2D : public Collider2D
{
    ORVEL_CLASS(PolygonCollider2D)
public:
    // The points become the collider's only path.
    void set_points(managed::Array<Vector2>* value);
    ORVEL_EXPOSE(set_points);
};
} // namespace OrvelEngine
