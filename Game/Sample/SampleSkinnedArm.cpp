#include "Game/Sample/SampleSkinnedArm.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSkinnedArm, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSkinnedArm") {}

void SampleSkinnedArm::LogBounds(const char* when)
{
    Ref<Renderer> renderer = managed::Cast<Renderer>(get_renderer());
    if (renderer == nullptr)
    {
        Debug::LogError(ORVEL_STR("SampleSkinnedArm finds no renderer on the arm"));
        return;
    }
    const Bounds bounds = renderer->get_bounds();
    const Vector3 c = bounds.get_center(), e = bounds.get_extents();
    char text[160];
    std::snprintf(text, sizeof text, "SampleSkinnedArm: bounds %s: center (%.3f, %.3f, %.3f) extents (%.3f, %.3f, %.3f)",
                  when, double(c.x), double(c.y), double(c.z), double(e.x), double(e.y), double(e.z));
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

void SampleSkinnedArm::Update()
{
    if (m_Reported)
        return;
    if (m_Turned)
    {
        // The renderer took the bent bones' bounds at the end of the turn's frame.
        LogBounds("after");
        m_Reported = true;
        return;
    }
    if (Time::get_frameCount() < m_TurnFrame)
        return;
    LogBounds("before");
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
