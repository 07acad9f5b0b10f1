#pragma once
// The Animator level's figure reaches for a target: each frame the script swings the target up and down about
// its centre, and from OnAnimatorIK of the base layer it pulls the figure's left hand onto the target and turns
// the head to look at it.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class SampleFigureReach : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleFigureReach)
public:
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(centre, OrvelEngine::Vector3);
    // How far above and below its centre the target swings, highest at time 0 and again every period seconds.
    ORVEL_DECLARE_FIELD(swing, float);
    ORVEL_DECLARE_FIELD(period, float);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnAnimatorIK, void(int32_t layerIndex));
};
