#include "Runtime/Physics2D/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

WheelJoint2D::WheelJoint2D(MemLabelId label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Suspension{0.7f, 2.0f, 90.0f}, m_UseMotor(false), m_Motor{0.0f, 10000.0f}
{
}

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D{0.7f, 2.0f, 90.0f};
    m_UseMotor = false;
    m_Motor = JointMotor2D{0.0f, 10000.0f};
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampFinite2D(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f, 0.0f);
    m_Motor.m_MaximumMotorForce = ClampFinite2D(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f, 10000.0f);
    m_Suspension.m_DampingRatio = ClampFinite2D(m_Suspension.m_DampingRatio, 0.0f, 1.0f, 0.7f);
    m_Suspension.m_Frequency = ClampFinite2D(m_Suspension.m_Frequency, 0.0f, 1000000.0f, 2.0f);
    m_Suspension.m_Angle = ClampFinite2D(m_Suspension.m_Angle, -1000000.0f, 1000000.0f, 90.0f);
}

void WheelJoint2D::CreateJoint()
{
    Bodies bodies;
    if (!FindBodies(bodies, true))
        return;
    b2WheelJointDef def;
    const float angle = m_Suspension.m_Angle / 360.0f * 2.0f * 3.1415927f;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableMotor = m_UseMotor;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kJoint2DDegreesToRadians;
    // Frequency and damping ratio become this Box2D's stiffness and damping; frequency 0 holds the
    // suspension rigid (a limit of no travel), since no stiffness here means no spring at all.
    b2LinearStiffness(def.stiffness, def.damping, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio, bodies.own,
                      bodies.connected);
    if (m_Suspension.m_Frequency <= 0.0f)
    {
        def.enableLimit = true;
        def.lowerTranslation = 0.0f;
        def.upperTranslation = 0.0f;
    }
    SetLocalAnchors(def, bodies);
    AddJoint(def, bodies);
}

IMPLEMENT_OBJECT_CLASS(WheelJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(WheelJoint2D)
