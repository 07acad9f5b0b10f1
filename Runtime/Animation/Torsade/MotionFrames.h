#pragma once
// The transform algebra of root motion: a frame seen from another without scale, the vertical rotation
// contained in a rotation, the rotation offset of an angle about the vertical, the full inverse with
// scale and the canonical form of a delta's vertical rotation.
#include "Runtime/Animation/Torsade/Float4.h"

namespace Torsade
{
// b seen from a, scale 1: (rot(conj(a.q), b.t - a.t), normalize(conj(a.q) b.q), 1).
xform MotionRelative(const xform& a, const xform& b);
// The rotation about the vertical axis q contains: x and z 0.
float4 VerticalRotation(const float4& q);
// The rotation of degrees about the vertical; the half angle stops just short of a quarter turn.
float4 OrientationOffset(float degrees);
// x⁻¹ with scale, the reciprocals clamped to finite values.
xform xformInverse(const xform& x);
// The vertical rotation (0, k, 0, 1) normalized: w never negative; a k too large for its square gives the
// half turn.
float4 VerticalFromTangent(float k);
// q.y / q.w with a w of exactly 0 taken as 0.000001.
float VerticalTangent(const float4& q);
} // namespace Torsade
