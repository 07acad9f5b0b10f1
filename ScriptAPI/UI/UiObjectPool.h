#pragma once
// OrvelEngine.UI.UiObjectPool`1: released objects wait on a stack and are handed out again, so that the canvas
// UI's per-frame work does not allocate. Only a second release of the element on top of the stack is noticed;
// callers release each element exactly once.
#include <cstdint>
#include <vector>

#include "Platform/Bcl/Collections/QueueStack.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"

namespace OrvelEngine::UI
{
const managed::ClassRecord* UiObjectPoolDefinition();
// Logs that the element is already back in its pool (the engine's error log).
void LogAlreadyReleased();

template <typename T>
class UiObjectPool : public System::Object
{
public:
    using OrvelSelf = UiObjectPool;
    using Stack = System::Collections::Generic::Stack<T>;
    using Action = managed::Delegate<void(T*)>;

    managed::Ref<Stack> stack;
    managed::Ref<Action> onGet;
    managed::Ref<Action> onRelease;
    int32_t createdCount;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<UiObjectPool, System::Object>(
            slot, UiObjectPoolDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<UiObjectPool>& c)
    {
        c.Field("stack", &UiObjectPool::stack).Private().ReadOnly();
        c.Field("onGet", &UiObjectPool::onGet).Private().ReadOnly();
        c.Field("onRelease", &UiObjectPool::onRelease).Private().ReadOnly();
        c.Field("createdCount", &UiObjectPool::createdCount).Private();
        c.template Method<&UiObjectPool::Get>("Get");
        c.template Method<&UiObjectPool::Release>("Release");
        c.template Method<&UiObjectPool::get_createdCount>("get_createdCount");
        c.template Method<&UiObjectPool::get_activeCount>("get_activeCount");
        c.template Method<&UiObjectPool::get_pooledCount>("get_pooledCount");
    }

    void Ctor(Action* getAction, Action* releaseAction)
    {
        stack = managed::New<Stack>();
        onGet = getAction;
        onRelease = releaseAction;
    }

    // createdCount, activeCount and pooledCount.
    int32_t get_createdCount() const { return createdCount; }
    int32_t get_pooledCount() const { return stack->get_Count(); }
    int32_t get_activeCount() const { return createdCount - get_pooledCount(); }

    managed::Ref<T> Get()
    {
        managed::Ref<T> element;
        if (stack->get_Count() == 0)
        {
            element = managed::New<T>();
            ++createdCount;
        }
        else
            element = stack->Pop();
        if (onGet != nullptr)
            onGet->Invoke(element.Get());
        return element;
    }

    void Release(T* element)
    {
        if (stack->get_Count() > 0 && stack->Peek().Get() == element)
            LogAlreadyReleased();
        if (onRelease != nullptr)
            onRelease->Invoke(element);
        stack->Push(managed::Ref<T>(element));
    }
};
} // namespace OrvelEngine::UI
