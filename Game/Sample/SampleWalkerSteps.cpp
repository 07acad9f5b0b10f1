#include "Game/Sample/SampleWalkerSteps.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(SampleWalkerSteps, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleWalkerSteps") {}

void SampleWalkerSteps::OnWalkerStep(float)
{
    Debug::Log(System::String::New("SampleWalkerSteps: Step frame " + std::to_string(Time::get_frameCount())).Borrow());
}
