#include "Toolkits/HOTween/Tweener.h"

#include "ScriptAPI/Debug.h"
#include "Toolkits/HOTween/HOTweenTexts.h"

namespace HOTweenKit
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Tweener, System::Object, "Assembly-CSharp-firstpass.dll", "", "Tweener") {}

void Tweener::Play()
{
    if (core)
        core->Play();
}

void Tweener::Pause()
{
    if (core)
        core->Pause();
}

void Tweener::Kill()
{
    if (core)
        core->Kill();
}

bool Tweener::get_isPaused()
{
    return core && core->IsPaused();
}

bool Tweener::get_isComplete()
{
    return core && core->IsComplete();
}

bool Tweener::get_destroyed()
{
    return !core || core->IsKilled();
}

float Tweener::get_timeScale()
{
    return core ? core->TimeScale() : 0.0f;
}

void Tweener::set_timeScale(float value)
{
    if (core)
        core->SetTimeScale(value);
}

Ref<Tweener> Tweener::UsePartialPath(int32_t a, int32_t b)
{
    if (core && !core->UsePartialPath(a, b))
        OrvelEngine::Debug::LogError(HOTweenText(HOTweenTexts::kPartialPathError));
    return Ref<Tweener>(this);
}

managed::Enumerator Tweener::WaitForCompletion()
{
    while (core && !core->IsKilled() && !core->IsComplete())
        co_yield nullptr;
}
} // namespace HOTweenKit
