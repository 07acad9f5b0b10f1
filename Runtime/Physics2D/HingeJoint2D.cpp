#include "Runtime/Physics2D/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <utility>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

HingeJoint2D::HingeJoint2D(MemLabelId label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_UseMotor(false), m_Motor{0.0f, 10000.0f}, m_UseLimits(false),
      m_AngleLimits{0.0f, 359.0f}
{
}

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D{0.0f, 10000.0f};
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D{0.0f, 359.0f};
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampFinite2D(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f, 0.0f);
    m_Motor.m_MaximumMotorForce = ClampFinite2D(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f, 10000.0f);
    m_AngleLimits.m_LowerAngle = ClampFinite2D(m_AngleLimits.m_LowerAngle, -1000000.0f, 1000000.0f, 0.0f);
    m_AngleLimits.m_UpperAngle = ClampFinite2D(m_AngleLimits.m_UpperAngle, -1000000.0f, 1000000.0f, 359.0f);
}

void HingeJoint2D::DestroyJoint(bool forgetReferenceAngle)
{
    if (forgetReferenceAngle)
        m_SavedAngle.valid = false;
    else if (m_Joint != nullptr)
    {
        m_SavedAngle.angle = static_cast<b2RevoluteJoint*>(m_Joint)->GetReferenceAngle();
        m_SavedAngle.valid = true;
    }
    Super::DestroyJoint(forgetReferenceAngle);
}

void HingeJoint2D::CreateJoint()
{
    Bodies bodies;
    if (!FindBodies(bodies, false))
        return;
    b2RevoluteJointDef def;
    def.referenceAngle =
        m_SavedAngle.valid ? m_SavedAngle.angle : bodies.connected->GetAngle() - bodies.own->GetAngle();
    def.enableLimit = m_UseLimits;
    float lower = m_AngleLimits.m_LowerAngle * kJoint2DDegreesToRadians;
    float upper = m_AngleLimits.m_UpperAngle * kJoint2DDegreesToRadians;
    if (lower > upper)
        std::swap(lower, upper);
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kJoint2DDegreesToRadians;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    SetLocalAnchors(def, bodies);
    AddJoint(def, bodies);
}

IMPLEMENT_OBJECT_CLASS(HingeJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint2D)
