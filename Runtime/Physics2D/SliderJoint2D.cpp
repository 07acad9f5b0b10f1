#include "Runtime/Physics2D/SliderJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

SliderJoint2D::SliderJoint2D(MemLabelId label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Angle(0.0f), m_UseMotor(false), m_Motor{0.0f, 10000.0f}, m_UseLimits(false),
      m_TranslationLimits{0.0f, 0.0f}
{
}

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = false;
    m_Motor = JointMotor2D{0.0f, 10000.0f};
    m_UseLimits = false;
    m_TranslationLimits = JointTranslationLimits2D{0.0f, 0.0f};
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampFinite2D(m_Motor.m_MotorSpeed, -1000000.0f, 1000000.0f, 0.0f);
    m_Motor.m_MaximumMotorForce = ClampFinite2D(m_Motor.m_MaximumMotorForce, 0.0f, 1000000.0f, 10000.0f);
    m_Angle = ClampFinite2D(m_Angle, -1000000.0f, 1000000.0f, 0.0f);
    JointTranslationLimits2D& limits = m_TranslationLimits;
    limits.m_LowerTranslation = ClampFinite2D(limits.m_LowerTranslation, -1000000.0f, 1000000.0f, 0.0f);
    limits.m_UpperTranslation = ClampFinite2D(limits.m_UpperTranslation, -1000000.0f, 1000000.0f, 0.0f);
    if (limits.m_UpperTranslation < limits.m_LowerTranslation)
        limits.m_UpperTranslation = limits.m_LowerTranslation;
}

void SliderJoint2D::DestroyJoint(bool forgetReferenceAngle)
{
    if (forgetReferenceAngle)
        m_SavedAngle.valid = false;
    else if (m_Joint != nullptr)
    {
        m_SavedAngle.angle = static_cast<b2PrismaticJoint*>(m_Joint)->GetReferenceAngle();
        m_SavedAngle.valid = true;
    }
    Super::DestroyJoint(forgetReferenceAngle);
}

void SliderJoint2D::CreateJoint()
{
    Bodies bodies;
    if (!FindBodies(bodies, false))
        return;
    b2PrismaticJointDef def;
    const float angle = m_Angle * kJoint2DDegreesToRadians;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.referenceAngle =
        m_SavedAngle.valid ? m_SavedAngle.angle : bodies.connected->GetAngle() - bodies.own->GetAngle();
    def.enableLimit = m_UseLimits;
    float lower = m_TranslationLimits.m_LowerTranslation;
    float upper = m_TranslationLimits.m_UpperTranslation;
    if (lower > upper)
        std::swap(lower, upper);
    def.lowerTranslation = lower;
    def.upperTranslation = upper;
    def.enableMotor = m_UseMotor;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    // Scaled like the hinge's angular speed although this motor is linear: stored scenes rely on it.
    def.motorSpeed = m_Motor.m_MotorSpeed * kJoint2DDegreesToRadians;
    SetLocalAnchors(def, bodies);
    AddJoint(def, bodies);
}

IMPLEMENT_OBJECT_CLASS(SliderJoint2D)
IMPLEMENT_OBJECT_SERIALIZE(SliderJoint2D)
