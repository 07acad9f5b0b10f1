#pragma once
// The "Scene Effects" level's sample script on its box: at its move frame it puts the box at its target (on the
// line from the camera to the lens-flare source) and logs it, so the flare fades out behind the box's collider.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSceneEffects : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSceneEffects)
public:
    ORVEL_DECLARE_FIELD(m_MoveFrame, int32_t);
    ORVEL_DECLARE_FIELD(m_TargetX, float);
    ORVEL_DECLARE_FIELD(m_TargetY, float);
    ORVEL_DECLARE_FIELD(m_TargetZ, float);
    ORVEL_DECLARE_FIELD_WITH(m_Moved, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
