#include "Runtime/Physics2D/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <cfloat>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

SpringJoint2D::SpringJoint2D(MemLabelId label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Distance(1.0f), m_DampingRatio(0.0f), m_Frequency(1.0f)
{
}

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampFinite2D(m_Distance, 0.005f, 1000000.0f, 1.0f);
    m_Frequency = ClampFinite2D(m_Frequency, 0.0f, 1000000.0f, 1.0f);
    m_DampingRatio = ClampFinite2D(m_DampingRatio, 0.0f, 1.0f, 0.0f);
}

void SpringJoint2D::CreateJoint()
{
    Bodies bodies;
    if (!FindBodies(bodies, false))
        return;
    b2DistanceJointDef def;
    SetLocalAnchors(def, bodies);
    def.length = m_Distance;
    // Frequency and damping ratio become this Box2D's stiffness and damping; frequency 0 is a rigid rod.
    b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, bodies.own, bodies.connected);
    def.minLength = m_Frequency > 0.0f ? 0.0f : m_Distance;
    def.maxLength = m_Frequency > 0.0f ? FLT_MAX : m_Distance;
    AddJoint(def, bodies);
}

IMPLEMENT_OBJECT_CLASS(SpringJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(SpringJoint2D)
