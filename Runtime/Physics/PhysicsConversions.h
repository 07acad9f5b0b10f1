#pragma once
// The engine's vectors and rotations as the physics layer takes them, and back.
#include "Platform/Physics/PhysicsTypes.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

inline physics::Vec3 ToKit(const Vector3f& v) { return physics::Vec3{v.x, v.y, v.z}; }
inline physics::Quat ToKit(const Quaternionf& q) { return physics::Quat{q.x, q.y, q.z, q.w}; }
inline physics::Pose ToKit(const Vector3f& position, const Quaternionf& rotation)
{
    return physics::Pose{ToKit(rotation), ToKit(position)};
}
inline Vector3f FromKit(const physics::Vec3& v) { return Vector3f(v.x, v.y, v.z); }
inline Quaternionf FromKit(const physics::Quat& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
// The layer's own finiteness test on the engine's values.
inline bool PoseIsFinite(const Vector3f& position, const Quaternionf& rotation)
{
    return physics::IsFinite(ToKit(position, rotation));
}

#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

// The Transform of a physics component's game object, or null.
inline Orvel::Transform* PhysicsTransformOf(const Orvel::Component& component)
{
    Orvel::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}
