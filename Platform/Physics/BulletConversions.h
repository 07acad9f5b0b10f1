#pragma once
// Conversions between the layer's values and Bullet's (private to the layer).
#include <LinearMath/btTransform.h>

#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.q), ToBullet(pose.p)); }
inline Vec3 FromBullet(const btVector3& v) { return Vec3{v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}; }
inline Pose FromBullet(const btTransform& t) { return Pose{FromBullet(t.getRotation()), FromBullet(t.getOrigin())}; }
} // namespace physics
