#include "Runtime/Physics2D/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

DistanceJoint2D::DistanceJoint2D(MemLabelId label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Distance(1.0f), m_MaxDistanceOnly(false)
{
}

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampFinite2D(m_Distance, 0.005f, 1000000.0f, 1.0f);
}

void DistanceJoint2D::CreateJoint()
{
    Bodies bodies;
    if (!FindBodies(bodies, false))
        return;
    b2DistanceJointDef def;
    SetLocalAnchors(def, bodies);
    // This Box2D has no rope joint: a rope is a distance joint free between no length and m_Distance, and a
    // rigid distance has equal bounds. Neither has a spring.
    def.length = m_Distance;
    def.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    def.maxLength = m_Distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    AddJoint(def, bodies);
}

IMPLEMENT_OBJECT_CLASS(DistanceJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(DistanceJoint2D)
