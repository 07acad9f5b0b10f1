#pragma once
// The sample level's physics corner, driven and reported from the pusher: each fixed step it carries the
// kinematic pusher on with MovePosition into the loose box, and once the bodies have had time to settle it logs
// where the ball, the pushed box and the body on its raycast leg have come to rest, in that order, then the
// triangle a ray straight down hits on the ramp's mesh collider and where the ball that rolled down it rests.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class SamplePhysicsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SamplePhysicsReport)
public:
    ORVEL_DECLARE_FIELD(m_PushSpeed, float);
    ORVEL_DECLARE_FIELD(m_PushSeconds, float);
    ORVEL_DECLARE_FIELD(m_ReportAfter, float);
    ORVEL_DECLARE_FIELD(m_FloorTop, float);
    ORVEL_DECLARE_FIELD_WITH(m_Start, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_BoxStart, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Pushed, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(FixedUpdate, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
