// The native bodies behind the script-side Light: its stored colour and its cookie (recomputed only when
// the texture changes).
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Textures/Texture.h"

namespace
{
// The script's Color has the stored colour's layout.
static_assert(sizeof(StoredColorRGBAf) == 4 * sizeof(float));

void Light_Get_Color(ScriptingObjectPtr self, StoredColorRGBAf* out)
{
    *out = GetNativeOrThrow<Light>(self)->GetColor();
}

void Light_Set_Color(ScriptingObjectPtr self, const StoredColorRGBAf* value)
{
    GetNativeOrThrow<Light>(self)->SetColor(*value);
}

// A null or destroyed texture removes the cookie.
void Light_Set_Cookie(ScriptingObjectPtr self, ScriptingObjectPtr cookie)
{
    GetNativeOrThrow<Light>(self)->SetCookie(ScriptingObjectToNative<Texture>(cookie));
}

void RegisterLightBindings()
{
    RegisterInternalCall("OrvelEngine.Light::INTERNAL_get_color", &Light_Get_Color);
    RegisterInternalCall("OrvelEngine.Light::INTERNAL_set_color", &Light_Set_Color);
    RegisterInternalCall("OrvelEngine.Light::set_cookie", &Light_Set_Cookie);
}

const bool s_LightBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterLightBindings);
    return true;
}();
} // namespace
