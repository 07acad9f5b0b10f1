#include "Game/Sample/SampleSkeletonArm.h"

#include <string>

#include "Game/Sample/SampleRendererBounds.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(SampleSkeletonArm, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSkeletonArm") {}

void SampleSkeletonArm::Update()
{
    if (m_Reported || Time::get_frameCount() < m_ReportFrame)
        return;
    m_Reported = true;
    const std::string when = "skinned from its Animator's skeleton at frame " + std::to_string(Time::get_frameCount());
    LogRendererBounds(*this, "SampleSkeletonArm", when.c_str());
}
