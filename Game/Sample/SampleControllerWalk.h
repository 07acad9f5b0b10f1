#pragma once
// The physics corner's walker: every frame it moves its character controller with a small fall, and once the
// corner has been reported it walks along +X onto the step. It logs the first time the controller touches the
// step, then, once the walk is over, the height its foot stands at.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/CharacterController.h"

class SampleControllerWalk : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleControllerWalk)
public:
    ORVEL_DECLARE_FIELD(m_WalkAfter, float);
    ORVEL_DECLARE_FIELD(m_WalkSpeed, float);
    ORVEL_DECLARE_FIELD(m_WalkSeconds, float);
    ORVEL_DECLARE_FIELD(m_StepTop, float);
    ORVEL_DECLARE_FIELD(m_HalfHeight, float);
    ORVEL_DECLARE_FIELD_WITH(m_Walked, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_HitLogged, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_StandLogged, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnControllerColliderHit, void(OrvelEngine::ControllerColliderHit* hit));
};
