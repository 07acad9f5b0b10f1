#pragma once
// The sample level's 2D messages and joints, reported from where they happen: on the stack's top box it logs
// the first collider the box touched and, once the joints have had time to settle, the angle the hinge
// pendulum turned through and the length of the rope; on the trigger strip it logs the first collider that
// entered and the first that left.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Collision2D.h"

class SampleContacts2DReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleContacts2DReport)
public:
    // 0 reports no joints (the strip's copy).
    ORVEL_DECLARE_FIELD(m_JointsReportAfter, float);
    ORVEL_DECLARE_FIELD(m_PendulumStartAngle, float);
    ORVEL_DECLARE_FIELD(m_RopeTopX, float);
    ORVEL_DECLARE_FIELD(m_RopeTopY, float);
    ORVEL_DECLARE_FIELD_WITH(m_Touched, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Entered, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Left, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnCollisionEnter2D, void(OrvelEngine::Collision2D*));
    ORVEL_DECLARE_METHOD(OnTriggerEnter2D, void(OrvelEngine::Collider2D*));
    ORVEL_DECLARE_METHOD(OnTriggerExit2D, void(OrvelEngine::Collider2D*));
};
