#include "Toolkits/UI/PexaClock.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(PexaClock, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaClock") {}

// A destroyed clock counts as none: the next reader makes a new one.
PexaClock* PexaClock::Live()
{
    if (!Object::op_Implicit(instance.Get()))
        Spawn();
    return instance.Get();
}

void PexaClock::Spawn()
{
    Ref<GameObject> holder = managed::New<GameObject>("_PexaClock"_s);
    Object::DontDestroyOnLoad(holder.Get());
    instance = holder->AddComponent<PexaClock>();
    instance->timeValue = Time::get_realtimeSinceStartup();
    instance->deltaValue = 0.0f;
}

float PexaClock::get_time()
{
    return Live()->timeValue;
}

float PexaClock::get_deltaTime()
{
    return Live()->deltaValue;
}

void PexaClock::Update()
{
    const float now = Time::get_realtimeSinceStartup();
    deltaValue = Mathf::Clamp(now - timeValue, 0.0f, 1.0f);
    timeValue = now;
}
