#pragma once
// The script-side behaviours: Behaviour and MonoBehaviour, the base of every script
// component; and ScriptableObject, the base of scripts without a game object.
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Coroutine.h"

namespace OrvelEngine
{
class Behaviour : public Component
{
    ORVEL_CLASS(Behaviour)
public:
    bool get_enabled();
    ORVEL_EXPOSE(get_enabled);
    // Enabling on an active game object calls OnEnable; disabling an added behaviour, OnDisable.
    void set_enabled(bool value);
    ORVEL_EXPOSE(set_enabled);
    // True only once the behaviour has joined its managers: enabled on an active game object.
    bool get_isActiveAndEnabled();
    ORVEL_EXPOSE(get_isActiveAndEnabled);
};

class MonoBehaviour : public Behaviour
{
    ORVEL_CLASS(MonoBehaviour)
public:
    // Calls the method by name after time seconds (and then every repeatRate seconds).
    void Invoke(System::String* methodName, float time);
    ORVEL_EXPOSE(Invoke);
    // A rate that is neither 0 nor above 0.00001 raises.
    void InvokeRepeating(System::String* methodName, float time, float repeatRate);
    ORVEL_EXPOSE(InvokeRepeating);

    // Starts the enumerator as a coroutine of this behaviour; null once it has already ended, or when
    // the game object is inactive (logged).
    managed::Ref<Coroutine> StartCoroutine_Auto(System::Collections::IEnumerator* routine);
    ORVEL_EXPOSE(StartCoroutine_Auto);
    managed::Ref<Coroutine> StartCoroutine(System::Collections::IEnumerator* routine)
    {
        return StartCoroutine_Auto(routine);
    }
    ORVEL_EXPOSE_AS(StartCoroutine, managed::Ref<Coroutine> (MonoBehaviour::*)(System::Collections::IEnumerator*));
    // Calls the method by name with the value (null: none) and runs what it returns as a coroutine.
    managed::Ref<Coroutine> StartCoroutine(System::String* methodName, System::Object* value);
    ORVEL_EXPOSE_AS(StartCoroutine, managed::Ref<Coroutine> (MonoBehaviour::*)(System::String*, System::Object*));
    managed::Ref<Coroutine> StartCoroutine(System::String* methodName) { return StartCoroutine(methodName, nullptr); }
    ORVEL_EXPOSE_AS(StartCoroutine, managed::Ref<Coroutine> (MonoBehaviour::*)(System::String*));
    // For script code: a coroutine body called in place.
    managed::Ref<Coroutine> StartCoroutine(const managed::Enumerator& routine)
    {
        managed::Ref<System::Collections::IEnumerator> enumerator = routine;
        return StartCoroutine_Auto(enumerator.Get());
    }

    // Stops the coroutines started by that method name.
    void StopCoroutine(System::String* methodName);
    ORVEL_EXPOSE_AS(StopCoroutine, void (MonoBehaviour::*)(System::String*));
    // Stops the coroutine running that very enumerator object.
    void StopCoroutineViaEnumerator_Auto(System::Collections::IEnumerator* routine);
    ORVEL_EXPOSE(StopCoroutineViaEnumerator_Auto);
    void StopCoroutine(System::Collections::IEnumerator* routine) { StopCoroutineViaEnumerator_Auto(routine); }
    ORVEL_EXPOSE_AS(StopCoroutine, void (MonoBehaviour::*)(System::Collections::IEnumerator*));
    void StopCoroutine_Auto(Coroutine* routine);
    ORVEL_EXPOSE(StopCoroutine_Auto);
    void StopCoroutine(Coroutine* routine) { StopCoroutine_Auto(routine); }
    ORVEL_EXPOSE_AS(StopCoroutine, void (MonoBehaviour::*)(Coroutine*));
    void StopAllCoroutines();
    ORVEL_EXPOSE(StopAllCoroutines);

    static void print(System::Object* message);
    ORVEL_EXPOSE(print);

    // For toolkit code whose Update has nothing to do until something wakes it: the behaviour leaves the
    // per-frame Update calls while `update` is the Update the engine calls for it (a subclass with an
    // Update of its own keeps its calls), until WakeUpdateCalls or until it is enabled or activated
    // again; a woken behaviour is called from the next update pass on. Both do nothing on a destroyed one.
    void RestUpdateCalls(const managed::MethodRecord* update);
    void WakeUpdateCalls();
};

class ScriptableObject : public Object
{
    ORVEL_CLASS(ScriptableObject)
public:
    // For script code that makes one with new: the instance gets its native object.
    static void Internal_CreateScriptableObject(ScriptableObject* self);
    ORVEL_EXPOSE(Internal_CreateScriptableObject);
    // By script class name, or by type; null (logged) when no such scriptable-object script exists.
    static managed::Ref<ScriptableObject> CreateInstance(System::String* className);
    ORVEL_EXPOSE_AS(CreateInstance, managed::Ref<ScriptableObject> (*)(System::String*));
    static managed::Ref<ScriptableObject> CreateInstance(System::Type* type) { return CreateInstanceFromType(type); }
    ORVEL_EXPOSE_AS(CreateInstance, managed::Ref<ScriptableObject> (*)(System::Type*));
    static managed::Ref<ScriptableObject> CreateInstanceFromType(System::Type* type);
    ORVEL_EXPOSE(CreateInstanceFromType);
    template <typename T>
    static managed::Ref<T> CreateInstance()
    {
        managed::Ref<ScriptableObject> made = CreateInstanceFromType(managed::TypeOfClass<T>());
        return managed::As<T>(made);
    }
};
} // namespace OrvelEngine
