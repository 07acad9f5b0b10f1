#pragma once
// The "Joints" level's report: once reportAfter seconds of game time have passed it logs, one line each, how far
// the slider's box went along its rail, how far below its hook the spring's ball hangs, how far the wheel turned
// and sags below its axle, where the configurable joint holds its box, and how far the character joint's limb
// leans. The wheel's turn is summed frame by frame, so whole turns count.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class SampleJointsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleJointsReport)
public:
    ORVEL_DECLARE_FIELD(reportAfter, float);
    ORVEL_DECLARE_FIELD(slider, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(sliderStart, OrvelEngine::Vector3);
    // The rail's direction, degrees from +x.
    ORVEL_DECLARE_FIELD(sliderAngle, float);
    ORVEL_DECLARE_FIELD(springBall, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(springHook, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(wheel, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(wheelAxle, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(configurable, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(configurableStart, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(limb, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_WheelSeen, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_WheelLastAngle, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_WheelTurned, (.NotSerialized()), float);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
