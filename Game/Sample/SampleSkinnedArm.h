#pragma once
// The skinned arm's sample script: at its turn frame it logs the arm renderer's bounds, bends the elbow (the
// "Upper/Fore" bone) by its angle about z, and on the next frame logs the bounds the bent bones give. The arm's bulge
// clip calls OnArmBulge at its full blend-shape weight; the first call is logged.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSkinnedArm : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSkinnedArm)
public:
    ORVEL_DECLARE_FIELD(m_TurnFrame, int32_t);
    ORVEL_DECLARE_FIELD(m_ElbowDegrees, float);
    ORVEL_DECLARE_FIELD_WITH(m_Turned, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_BulgeLogged, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnArmBulge, void(float weight));
};
