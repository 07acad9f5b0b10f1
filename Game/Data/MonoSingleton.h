#pragma once
// MonoSingleton<T>: the base of scene behaviours that exist once (class NetMessagePump : public
// MonoSingleton<NetMessagePump>). The engine makes the behaviour; the base only records it. Instance
// follows the behaviours' life: Awake stores this behaviour, OnDestroy of that same behaviour clears it.
// The last one awakened wins, and destroying an earlier one leaves Instance alone. Main thread only.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

const managed::ClassRecord* MonoSingletonDefinition();

template <typename T>
class MonoSingleton : public OrvelEngine::MonoBehaviour
{
public:
    using OrvelSelf = MonoSingleton;

    // Read directly by callers; nothing here creates a behaviour.
    static inline managed::Ref<T> Instance;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<MonoSingleton, OrvelEngine::MonoBehaviour>(
            slot, MonoSingletonDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; }, &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<MonoSingleton>& c)
    {
        c.StaticField("Instance", &Instance);
        c.Field("cachedTransform", &MonoSingleton::cachedTransform).Private();
        c.template Method<&MonoSingleton::Awake>("Awake");
        c.template Method<&MonoSingleton::OnDestroy>("OnDestroy");
        c.template Method<&MonoSingleton::get_CachedTransform>("get_CachedTransform");
    }

    void Ctor() {}

    // Derived classes with an Awake of their own call this one from it.
    void Awake() { Instance = managed::As<T>(static_cast<System::Object*>(this)); }

    // Only the recorded behaviour clears the slot: an earlier one going leaves the later one in place.
    void OnDestroy()
    {
        managed::Ref<MonoSingleton> keep(this);  // the slot may hold the last reference
        if (OrvelEngine::Object::op_Equality(this, Instance.Get()))
            Instance = nullptr;
    }

    // Fetched again once the cached transform is gone under the engine's null test.
    managed::Ref<OrvelEngine::Transform> get_CachedTransform()
    {
        if (!OrvelEngine::Object::op_Implicit(cachedTransform.Get()))
            cachedTransform = get_transform();
        return cachedTransform;
    }

private:
    managed::Ref<OrvelEngine::Transform> cachedTransform;
};
