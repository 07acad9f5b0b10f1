#pragma once
// OrvelEngine.UI.UiTweenRunner`1: plays at most one tween at a time as a coroutine of its host behaviour.
// Starting a tween stops the one running; on a host that is not active in the hierarchy the final value is
// applied at once. A runner without a host only warns.
#include <algorithm>
#include <vector>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiTweenValue.h"

namespace OrvelEngine::UI
{
const managed::ClassRecord* UiTweenRunnerDefinition();
void WarnTweenRunnerWithoutHost();

template <UiTweenValue T>
class UiTweenRunner : public System::Object
{
public:
    using OrvelSelf = UiTweenRunner;

    managed::Ref<MonoBehaviour> host;
    managed::Ref<System::Collections::IEnumerator> running;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<UiTweenRunner, System::Object>(
            slot, UiTweenRunnerDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<UiTweenRunner>& c)
    {
        c.Field("host", &UiTweenRunner::host).Protected();
        c.Field("running", &UiTweenRunner::running).Protected();
        c.template Method<&UiTweenRunner::Init>("Init");
        c.template Method<&UiTweenRunner::StartTween>("StartTween");
    }

    void Init(MonoBehaviour* coroutineContainer) { host = coroutineContainer; }

    void StartTween(T info)
    {
        managed::Ref<UiTweenRunner> keep(this);
        managed::Ref<MonoBehaviour> container = host;
        if (!OrvelEngine::Object::op_Implicit(container.Get()))
        {
            WarnTweenRunnerWithoutHost();
            return;
        }
        if (running != nullptr)
        {
            container->StopCoroutine(running.Get());
            running = nullptr;
        }
        managed::Ref<GameObject> owner = container->get_gameObject();
        if (!owner->get_activeInHierarchy())
        {
            info.ApplyProgress(1.0f);
            return;
        }
        running = Play(info);
        container->StartCoroutine(running.Get());
    }

    // One step per frame; the first runs at once, already advanced by this frame's time.
    static managed::Enumerator Play(T tweenInfo)
    {
        if (!tweenInfo.HasTarget())
            co_return;
        float elapsedTime = 0.0f;
        while (elapsedTime < tweenInfo.Duration())
        {
            elapsedTime += tweenInfo.IgnoresTimeScale() ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
            const float percentage = std::clamp(elapsedTime / tweenInfo.Duration(), 0.0f, 1.0f);
            tweenInfo.ApplyProgress(percentage);
            co_yield nullptr;
        }
        tweenInfo.ApplyProgress(1.0f);
    }
};
} // namespace OrvelEngine::UI
