#include "Game/Fishing/ShakeTweener.h"

#include "ScriptAPI/Random.h"
#include "ScriptAPI/Transform.h"

ORVEL_DEFINE_CLASS(ShakeTweener, PexaTweenBase, "Assembly-CSharp.dll", "", "ShakeTweener") {}

void ShakeTweener::Start()
{
    set_enabled(false);
    StartPosition = get_transform()->get_localPosition();
}

void ShakeTweener::ApplyProgress_Impl(float /*factor*/, bool isFinished)
{
    if (isFinished)
    {
        get_transform()->set_localPosition(StartPosition);
        return;
    }
    const float dx = OrvelEngine::Random::Range(0.0f, Amplitude);
    const float dy = OrvelEngine::Random::Range(0.0f, Amplitude);
    get_transform()->set_localPosition(OrvelEngine::Vector3(StartPosition.x + dx, StartPosition.y + dy, StartPosition.z));
}
