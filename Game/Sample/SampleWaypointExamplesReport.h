#pragma once
// Reports the "Waypoint Examples" level's moments: when the tween walker first stops on the path and when it
// walks on again (its hold), what the run-time path panel makes, and the scrub walker's arrival at the last
// waypoint; each once, with the game time.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Waypoints/Examples/PathScrubDemo.h"
#include "Toolkits/Waypoints/Examples/RuntimePathDemo.h"

class SampleWaypointExamplesReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleWaypointExamplesReport)
public:
    ORVEL_DECLARE_FIELD(m_Walker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(m_Panel, managed::Ref<WaypointKit::RuntimePathDemo>);
    ORVEL_DECLARE_FIELD(m_Scrub, managed::Ref<WaypointKit::PathScrubDemo>);
    ORVEL_DECLARE_FIELD_WITH(m_LastPosition, (.Private()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Frames, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Held, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Resumed, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Made, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ScrubArrived, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void Report(const std::string& line);
};
