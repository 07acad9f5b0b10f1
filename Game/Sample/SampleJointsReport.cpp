#include "Game/Sample/SampleJointsReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleJointsReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleJointsReport") {}

namespace
{
void JointsReport(const char* format, double a, double b = 0.0)
{
    char line[160];
    std::snprintf(line, sizeof line, format, a, b);
    Debug::Log(System::String::New(std::string("SampleJoints: ") + line).Borrow());
}
} // namespace

void SampleJointsReport::Update()
{
    if (m_Reported)
        return;
    if (wheel != nullptr)
    {
        const float angle = wheel->get_eulerAngles().z;
        if (m_WheelSeen)
            m_WheelTurned += std::remainder(angle - m_WheelLastAngle, 360.0f);
        m_WheelSeen = true;
        m_WheelLastAngle = angle;
    }
    if (Time::get_time() < reportAfter || slider == nullptr || springBall == nullptr || wheel == nullptr ||
        configurable == nullptr || limb == nullptr)
        return;
    m_Reported = true;
    const float radians = sliderAngle * 0.017453292f;
    const Vector3 slid = slider->get_position() - sliderStart;
    JointsReport("the slider's box went %.2f along its rail and %.2f off it",
           slid.x * std::cos(radians) + slid.y * std::sin(radians), -slid.x * std::sin(radians) + slid.y * std::cos(radians));
    const Vector3 ball = springBall->get_position();
    JointsReport("the spring's ball hangs %.2f below its hook, %.2f across", springHook.y - ball.y, ball.x - springHook.x);
    const Vector3 axle = wheel->get_position();
    JointsReport("the wheel turned %.0f degrees on its motor and sags %.2f on its suspension", std::fabs(m_WheelTurned),
           wheelAxle.y - axle.y);
    const Vector3 box = configurable->get_position();
    JointsReport("the configurable joint holds its box %.2f below its start, %.2f across", configurableStart.y - box.y,
           box.x - configurableStart.x);
    const Vector3 up = limb->get_up();
    // Its foot to the right turns its up vector to the left.
    JointsReport("the character joint's limb leans %.1f degrees to the right", std::atan2(-up.x, up.y) * 57.29578f);
}
