#include "Game/Sample/SampleBellReport.h"

#include <string>

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleBellReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleBellReport") {}

void SampleBellReport::OnRung()
{
    Debug::Log(System::String::New("SampleBell: rung frame " + std::to_string(Time::get_frameCount())).Borrow());
    Ref<Animation> animation = GetComponent<Animation>();
    if (animation != nullptr)
        animation->CrossFade(System::String::New("BellSway").Borrow(), 0.3f);
}

void SampleBellReport::OnSway(int32_t count)
{
    Debug::Log(System::String::New("SampleBell: sway " + std::to_string(count) + " frame " +
                                   std::to_string(Time::get_frameCount()))
                   .Borrow());
}
