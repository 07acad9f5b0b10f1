#pragma once
// The sample level's contact messages, logged where they arrive. On the crate: entering and leaving the trigger
// zone it falls through, and hitting the floor (with the speed it hit at); it also reports, once the bodies have
// had time, how far the balloon has risen. On the held box: the joint that held it breaking under the weight.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Physics/Collision.h"

class SampleContactsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleContactsReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportAfter, float);
    ORVEL_DECLARE_FIELD(m_ReportsBalloon, int32_t); // 1 on the crate: it also logs the trigger and the floor
    ORVEL_DECLARE_FIELD_WITH(m_BalloonStart, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_HitFloor, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnTriggerEnter, void(OrvelEngine::Collider* other));
    ORVEL_DECLARE_METHOD(OnTriggerExit, void(OrvelEngine::Collider* other));
    ORVEL_DECLARE_METHOD(OnCollisionEnter, void(OrvelEngine::Collision* collision));
    ORVEL_DECLARE_METHOD(OnJointBreak, void(float force));
};
