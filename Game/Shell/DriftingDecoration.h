#pragma once
// DriftingDecoration: crosses the table below the playing plane from z -30 to z 30, forever, each time
// after a random pause, at a new place and size.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class DriftingDecoration : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(DriftingDecoration)
public:
    static constexpr float kDepth = -10.0f;
    static constexpr float kFarEdge = 30.0f;
    static constexpr float kCrossingSeconds = 15.0f;
    static constexpr const char* kRelaunchMethod = "Relaunch";

    ORVEL_DECLARE_METHOD(Start, void());
    // Called by the tween when a crossing ends.
    ORVEL_DECLARE_METHOD(Relaunch, void());

private:
    void CrossTo(OrvelEngine::Vector3 end, float delay);
};
