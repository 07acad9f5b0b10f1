#include "Game/Sample/SampleWaypointExamplesReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleWaypointExamplesReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleWaypointExamplesReport") {}

void SampleWaypointExamplesReport::Report(const std::string& line)
{
    char at[32];
    std::snprintf(at, sizeof at, " at %.2f s", static_cast<double>(Time::get_time()));
    Ref<System::String> message = System::String::New("SampleWaypointExamplesReport: " + line + at);
    Debug::Log(message.Get());
}

void SampleWaypointExamplesReport::Update()
{
    if (Object::op_Implicit(m_Walker.Get()))
    {
        Vector3 now = m_Walker->get_position();
        bool still = now == m_LastPosition;
        // The first frames place the walker; from then on a frame without a move is a stop.
        if (++m_Frames > 2 && still && !m_Held)
        {
            m_Held = true;
            Report("the walker holds");
        }
        else if (m_Held && !still && !m_Resumed)
        {
            m_Resumed = true;
            Report("the walker walks on");
        }
        m_LastPosition = now;
    }
    if (!m_Made && Object::op_Implicit(m_Panel.Get()) && Object::op_Implicit(m_Panel->walkerA.Get()) &&
        Object::op_Implicit(m_Panel->pathA.Get()))
    {
        m_Made = true;
        bool named = m_Panel->walkerA->get_name()->ToUtf8().rfind("Walker ", 0) == 0 &&
                     m_Panel->pathA->get_name()->ToUtf8().rfind("Path ", 0) == 0;
        Report(std::string("walker A and its path made") + (named ? "" : " (unnamed)"));
    }
    if (!m_ScrubArrived && Object::op_Implicit(m_Scrub.Get()) && m_Scrub->waypoints != nullptr &&
        m_Scrub->segmentIndex == m_Scrub->waypoints->get_Length() - 2 && m_Scrub->progress >= 100.0f)
    {
        m_ScrubArrived = true;
        char text[96];
        Vector3 p = m_Scrub->get_transform()->get_position();
        std::snprintf(text, sizeof text, "the scrub walker is at the last waypoint (%.2f, %.2f)", static_cast<double>(p.x),
                      static_cast<double>(p.y));
        Report(text);
    }
}
