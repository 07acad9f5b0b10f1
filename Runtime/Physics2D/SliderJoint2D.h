#pragma once
// Lets the two bodies slide along an axis at m_Angle degrees without turning, optionally within translation
// limits and driven by a motor.
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Joint2DValues.h"

class SliderJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(SliderJoint2D, AnchoredJoint2D, 234)
    DECLARE_OBJECT_SERIALIZE()
public:
    SliderJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void DestroyJoint(bool forgetReferenceAngle) override;

    void SetAngle(float degrees) { m_Angle = degrees; }

protected:
    void CreateJoint() override;

private:
    float m_Angle;
    bool m_UseMotor;
    JointMotor2D m_Motor;
    bool m_UseLimits;
    JointTranslationLimits2D m_TranslationLimits;
    SavedReferenceAngle2D m_SavedAngle;
};

template <class TransferFunction>
void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}
