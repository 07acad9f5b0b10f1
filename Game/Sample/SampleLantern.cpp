#include "Game/Sample/SampleLantern.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleLantern, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLantern") {}

void SampleLantern::OnAnimatorMove()
{
    Ref<Transform> transform = get_transform();
    if (transform == nullptr)
        return;
    Vector3 at = transform->get_position();
    const float step = climb * Time::get_deltaTime();
    at.y += m_Sinking ? -step : step;
    if (at.y >= high)
        m_Sinking = true;
    else if (at.y <= low)
        m_Sinking = false;
    transform->set_position(at);
    if (m_Reported)
        return;
    m_Reported = true;
    Debug::Log(System::String::New("SampleLantern: OnAnimatorMove moves it itself, frame " +
                                   std::to_string(Time::get_frameCount()))
                   .Borrow());
}

void SampleLantern::OnGlowBrightest()
{
    ++m_Glows;
    Debug::Log(System::String::New("SampleLantern: glow " + std::to_string(m_Glows) + " at its brightest, frame " +
                                   std::to_string(Time::get_frameCount()))
                   .Borrow());
}
