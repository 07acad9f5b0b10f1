#include "Game/Sample/SampleSkinnedArm.h"

#include <cstdio>

#include "Game/Sample/SampleRendererBounds.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSkinnedArm, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSkinnedArm") {}

void SampleSkinnedArm::Update()
{
    if (m_Reported)
        return;
    if (m_Turned)
    {
        // The renderer took the bent bones' bounds at the end of the turn's frame.
        LogRendererBounds(*this, "SampleSkinnedArm", "after");
        m_Reported = true;
        return;
    }
    if (Time::get_frameCount() < m_TurnFrame)
        return;
    LogRendererBounds(*this, "SampleSkinnedArm", "before");
    Ref<Transform> elbow = get_transform()->Find(ORVEL_STR("Upper/Fore"));
    if (elbow == nullptr)
    {
        Debug::LogError(ORVEL_STR("SampleSkinnedArm finds no elbow bone Upper/Fore"));
        m_Reported = true;
        return;
    }
    elbow->set_localEulerAngles(Vector3(0.0f, 0.0f, m_ElbowDegrees));
    m_Turned = true;
    char text[96];
    std::snprintf(text, sizeof text, "SampleSkinnedArm: elbow turned %.0f degrees at frame %d", double(m_ElbowDegrees),
                  Time::get_frameCount());
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

void SampleSkinnedArm::OnArmBulge(float weight)
{
    if (m_BulgeLogged)
        return;
    m_BulgeLogged = true;
    char text[112];
    std::snprintf(text, sizeof text, "SampleSkinnedArm: the Bulge blend shape swells the upper arm at weight %.0f, frame %d",
                  double(weight), Time::get_frameCount());
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}
