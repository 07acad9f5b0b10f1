#include "ScriptAPI/MonoBehaviour.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Behaviour, Component, "OrvelEngine.dll", "OrvelEngine", "Behaviour") {}

bool Behaviour::get_enabled()
{
    return ORVEL_ICALL(bool (*)(Behaviour*), "OrvelEngine.Behaviour::get_enabled()")(this);
}

void Behaviour::set_enabled(bool value)
{
    ORVEL_ICALL(void (*)(Behaviour*, bool), "OrvelEngine.Behaviour::set_enabled(System.Boolean)")(this, value);
}

bool Behaviour::get_isActiveAndEnabled()
{
    return ORVEL_ICALL(bool (*)(Behaviour*), "OrvelEngine.Behaviour::get_isActiveAndEnabled()")(this);
}

ORVEL_DEFINE_CLASS(MonoBehaviour, Behaviour, "OrvelEngine.dll", "OrvelEngine", "MonoBehaviour") {}

using managed::Ref;
using System::Collections::IEnumerator;

void MonoBehaviour::Invoke(System::String* methodName, float time)
{
    ORVEL_ICALL(void (*)(MonoBehaviour*, System::String*, float),
                "OrvelEngine.MonoBehaviour::Invoke(System.String,System.Single)")(this, methodName, time);
}

void MonoBehaviour::InvokeRepeating(System::String* methodName, float time, float repeatRate)
{
    ORVEL_ICALL(void (*)(MonoBehaviour*, System::String*, float, float),
                "OrvelEngine.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)")(
        this, methodName, time, repeatRate);
}

Ref<Coroutine> MonoBehaviour::StartCoroutine_Auto(IEnumerator* routine)
{
    // The engine answers with an object of the script class Coroutine (or null).
    Ref<System::Object> coroutine =
        ORVEL_ICALL(Ref<System::Object> (*)(MonoBehaviour*, IEnumerator*),
                    "OrvelEngine.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)")(this, routine);
    return managed::As<Coroutine>(coroutine);
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(System::String* methodName, System::Object* value)
{
    Ref<System::Object> coroutine =
        ORVEL_ICALL(Ref<System::Object> (*)(MonoBehaviour*, System::String*, System::Object*),
                    "OrvelEngine.MonoBehaviour::StartCoroutine(System.String,System.Object)")(this, methodName, value);
    return managed::As<Coroutine>(coroutine);
}

void MonoBehaviour::StopCoroutine(System::String* methodName)
{
    ORVEL_ICALL(void (*)(MonoBehaviour*, System::String*), "OrvelEngine.MonoBehaviour::StopCoroutine(System.String)")(
        this, methodName);
}

void MonoBehaviour::StopCoroutineViaEnumerator_Auto(IEnumerator* routine)
{
    ORVEL_ICALL(void (*)(MonoBehaviour*, IEnumerator*),
                "OrvelEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)")(this,
                                                                                                               routine);
}

void MonoBehaviour::StopCoroutine_Auto(Coroutine* routine)
{
    ORVEL_ICALL(void (*)(MonoBehaviour*, Coroutine*),
                "OrvelEngine.MonoBehaviour::StopCoroutine_Auto(OrvelEngine.Coroutine)")(this, routine);
}

void MonoBehaviour::StopAllCoroutines()
{
    ORVEL_ICALL(void (*)(MonoBehaviour*), "OrvelEngine.MonoBehaviour::StopAllCoroutines()")(this);
}

void MonoBehaviour::RestUpdateCalls(const managed::MethodRecord* update)
{
    ORVEL_ICALL(void (*)(MonoBehaviour*, const managed::MethodRecord*),
                "OrvelEngine.MonoBehaviour::RestUpdateCalls(System.IntPtr)")(this, update);
}

void MonoBehaviour::WakeUpdateCalls()
{
    ORVEL_ICALL(void (*)(MonoBehaviour*), "OrvelEngine.MonoBehaviour::WakeUpdateCalls()")(this);
}

void MonoBehaviour::print(System::Object* message)
{
    Debug::Log(message);
}
ORVEL_DEFINE_CLASS(ScriptableObject, Object, "OrvelEngine.dll", "OrvelEngine", "ScriptableObject") {}

void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self)
{
    ORVEL_ICALL(void (*)(ScriptableObject*),
                "OrvelEngine.ScriptableObject::Internal_CreateScriptableObject(OrvelEngine.ScriptableObject)")(self);
}

Ref<ScriptableObject> ScriptableObject::CreateInstance(System::String* className)
{
    return ORVEL_ICALL(ScriptableObject* (*)(System::String*), "OrvelEngine.ScriptableObject::CreateInstance(System.String)")(
        className);
}

Ref<ScriptableObject> ScriptableObject::CreateInstanceFromType(System::Type* type)
{
    return ORVEL_ICALL(ScriptableObject* (*)(System::Type*),
                       "OrvelEngine.ScriptableObject::CreateInstanceFromType(System.Type)")(type);
}
} // namespace OrvelEngine
