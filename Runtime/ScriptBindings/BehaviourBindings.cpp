// The native bodies behind the script-side Behaviour: the enabled flag and whether the behaviour has
// joined its managers (enabled on an active game object). A destroyed behaviour raises an empty
// NullReferenceException.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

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

void RegisterBehaviourBindings()
{
    RegisterInternalCall("OrvelEngine.Behaviour::get_enabled", &Behaviour_Get_Enabled);
    RegisterInternalCall("OrvelEngine.Behaviour::set_enabled", &Behaviour_Set_Enabled);
    RegisterInternalCall("OrvelEngine.Behaviour::get_isActiveAndEnabled", &Behaviour_Get_IsActiveAndEnabled);
}

const bool s_BehaviourBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterBehaviourBindings);
    return true;
}();
} // namespace
