// The native bodies behind the script-side Random class: every number comes from the process's script
// random generator.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"

namespace
{
float Random_Range(float min, float max) { return GetScriptRandom().Range(min, max); }

int32_t Random_RandomRangeInt(int32_t min, int32_t max) { return GetScriptRandom().RangeInt(min, max); }

void Random_Get_InsideUnitSphere(Vector3f* value) { *value = GetScriptRandom().InsideUnitSphere(); }

void Random_Get_OnUnitSphere(Vector3f* value) { *value = GetScriptRandom().OnUnitSphere(); }

void Random_GetRandomUnitCircle(Vector2f* value) { *value = GetScriptRandom().InsideUnitCircle(); }

void RegisterRandomBindings()
{
    RegisterInternalCall("OrvelEngine.Random::Range", &Random_Range);
    RegisterInternalCall("OrvelEngine.Random::RandomRangeInt", &Random_RandomRangeInt);
    RegisterInternalCall("OrvelEngine.Random::INTERNAL_get_insideUnitSphere", &Random_Get_InsideUnitSphere);
    RegisterInternalCall("OrvelEngine.Random::INTERNAL_get_onUnitSphere", &Random_Get_OnUnitSphere);
    RegisterInternalCall("OrvelEngine.Random::GetRandomUnitCircle", &Random_GetRandomUnitCircle);
}

const bool s_RandomBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterRandomBindings);
    return true;
}();
} // namespace
