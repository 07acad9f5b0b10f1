// The native bodies behind the script-side Behaviour, MonoBehaviour and Coroutine: the enabled flag and
// whether the behaviour has joined its managers, delayed calls by name, and starting and stopping
// coroutines. A destroyed behaviour raises an empty NullReferenceException; a null enumerator,
// coroutine or method name raises "(null)". Method names are look-up keys only.
#include <string>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"
#include "Runtime/Mono/Behaviour/ScriptMessages.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/Format.h"

namespace
{
bool Behaviour_Get_Enabled(ScriptingObjectPtr self) { return GetNativeOrThrow<Orvel::Behaviour>(self)->GetEnabled(); }

void Behaviour_Set_Enabled(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<Orvel::Behaviour>(self)->SetEnabled(value);
}

bool Behaviour_Get_IsActiveAndEnabled(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Orvel::Behaviour>(self)->IsAddedToManager();
}

// Starting and stopping by enumerator or record needs a script behaviour, not just any behaviour.
Orvel::MonoBehaviour* ScriptBehaviourOrThrow(ScriptingObjectPtr self, const char* message)
{
    Object* object = GetNativeObjectOrThrow(self);
    if (object->GetInstanceID() == 0 || !object->IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
        RaiseArgumentException("%s", message);
    return static_cast<Orvel::MonoBehaviour*>(object);
}

const char kStartMessage[] = "Coroutines can only be started from a MonoBehaviour";
const char kStopMessage[] = "Coroutines can only be stopped on a MonoBehaviour";

void MonoBehaviour_Invoke(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time)
{
    Orvel::MonoBehaviour* behaviour = GetNativeOrThrow<Orvel::MonoBehaviour>(self);
    const std::string name = ScriptingStringToCpp(methodName);
    Orvel::InvokeDelayed(*behaviour, name.c_str(), time, 0.0f);
}

void MonoBehaviour_InvokeRepeating(ScriptingObjectPtr self, ScriptingStringPtr methodName, float time, float repeatRate)
{
    Orvel::MonoBehaviour* behaviour = GetNativeOrThrow<Orvel::MonoBehaviour>(self);
    const std::string name = ScriptingStringToCpp(methodName);
    Orvel::InvokeDelayed(*behaviour, name.c_str(), time, repeatRate);
}

ScriptingObjectRef MonoBehaviour_StartCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    ScriptingNullCheck(routine);
    Orvel::MonoBehaviour* behaviour = ScriptBehaviourOrThrow(self, kStartMessage);
    Orvel::GameObject* gameObject = behaviour->GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
    {
        const std::string text =
            Format("Coroutine couldn't be started because the the game object '%s' is inactive!", behaviour->GetName());
        LogMessage(text.c_str(), 0, "", 0, LogModeError, behaviour->GetInstanceID());
        return nullptr;
    }
    return Orvel::CreateManagedCoroutineWrapper(behaviour->CreateCoroutine(routine, ScriptingMethodRef()));
}

ScriptingObjectRef MonoBehaviour_StartCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                                ScriptingObjectPtr value)
{
    ScriptingNullCheck(methodName);
    Orvel::MonoBehaviour* behaviour = ScriptBehaviourOrThrow(self, kStartMessage);
    const std::string name = ScriptingStringToCpp(methodName);
    return Orvel::CreateManagedCoroutineWrapper(behaviour->StartCoroutineByName(name.c_str(), value));
}

void MonoBehaviour_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName)
{
    Orvel::MonoBehaviour* behaviour = GetNativeOrThrow<Orvel::MonoBehaviour>(self);
    const std::string name = ScriptingStringToCpp(methodName);  // null: the empty name, which matches nothing
    behaviour->StopCoroutine(name.c_str());
}

void MonoBehaviour_StopCoroutineViaEnumerator_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    ScriptingNullCheck(routine);
    ScriptBehaviourOrThrow(self, kStopMessage)->StopCoroutineViaEnumerator(routine);
}

void MonoBehaviour_StopCoroutine_Auto(ScriptingObjectPtr self, ScriptingObjectPtr routine)
{
    Orvel::ScriptCoroutine* coroutine = ScriptingNullCheck(Orvel::CoroutineFromManagedWrapper(routine));
    ScriptBehaviourOrThrow(self, kStopMessage)->StopCoroutine(coroutine);
}

void MonoBehaviour_StopAllCoroutines(ScriptingObjectPtr self)
{
    GetNativeOrThrow<Orvel::MonoBehaviour>(self)->StopAllCoroutines();
}

// Toolkit calls that only save work: a destroyed or unbound behaviour ignores them.
void MonoBehaviour_RestUpdateCalls(ScriptingObjectPtr self, ScriptingMethodPtr update)
{
    if (Orvel::MonoBehaviour* behaviour = ScriptingObjectToNative<Orvel::MonoBehaviour>(self))
        behaviour->RestUpdateCalls(update);
}

void MonoBehaviour_WakeUpdateCalls(ScriptingObjectPtr self)
{
    if (Orvel::MonoBehaviour* behaviour = ScriptingObjectToNative<Orvel::MonoBehaviour>(self))
        behaviour->WakeUpdateCalls();
}

// The field is cleared as well, so a second release (an explicit one before the finalizer's) does nothing.
void Coroutine_ReleaseCoroutine(ScriptingObjectPtr self)
{
    Orvel::ScriptCoroutine* coroutine = Orvel::CoroutineFromManagedWrapper(self);
    if (coroutine == nullptr)
        return;
    Orvel::ReleaseCoroutineFromScript(coroutine);
    Orvel::ClearManagedCoroutineWrapper(self);
}

void RegisterBehaviourBindings()
{
    RegisterInternalCall("OrvelEngine.Behaviour::get_enabled", &Behaviour_Get_Enabled);
    RegisterInternalCall("OrvelEngine.Behaviour::set_enabled", &Behaviour_Set_Enabled);
    RegisterInternalCall("OrvelEngine.Behaviour::get_isActiveAndEnabled", &Behaviour_Get_IsActiveAndEnabled);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::Invoke", &MonoBehaviour_Invoke);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::InvokeRepeating", &MonoBehaviour_InvokeRepeating);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::StartCoroutine_Auto", &MonoBehaviour_StartCoroutine_Auto);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::StartCoroutine", &MonoBehaviour_StartCoroutine);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::StopCoroutine", &MonoBehaviour_StopCoroutine);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto",
                         &MonoBehaviour_StopCoroutineViaEnumerator_Auto);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::StopCoroutine_Auto", &MonoBehaviour_StopCoroutine_Auto);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::StopAllCoroutines", &MonoBehaviour_StopAllCoroutines);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::RestUpdateCalls", &MonoBehaviour_RestUpdateCalls);
    RegisterInternalCall("OrvelEngine.MonoBehaviour::WakeUpdateCalls", &MonoBehaviour_WakeUpdateCalls);
    RegisterInternalCall("OrvelEngine.Coroutine::ReleaseCoroutine", &Coroutine_ReleaseCoroutine);
}

const bool s_BehaviourBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterBehaviourBindings);
    return true;
}();
} // namespace
