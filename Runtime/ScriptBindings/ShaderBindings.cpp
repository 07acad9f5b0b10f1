// The native bodies behind the script-side Shader and Material: shaders by name, property names to
// IDs, materials made from a shader or another material, and their colours, floats, textures, texture
// offsets and scales and render queue. A null name never reaches a native string: Find answers null.
#include <cstdint>
#include <string>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyNameToID.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

using Orvel::Material;

namespace
{
ScriptingObjectPtr Shader_Find(ScriptingStringPtr name)
{
    if (name == nullptr)
        return nullptr;
    ScriptMapper* mapper = GetScriptMapper();
    if (mapper == nullptr)
        return nullptr;
    return ScriptingWrapperFor(mapper->FindShader(ScriptingStringToCpp(name)));
}

void Shader_Set_GlobalMaximumLOD(int32_t lod)
{
    Shader::SetGlobalMaximumLOD(lod);
}

int32_t Shader_PropertyToID(ScriptingStringPtr name)
{
    return PropertyNameToID(name);
}

ScriptingObjectPtr Material_Get_Shader(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<Material>(self)->GetShader());
}

void Material_Set_Shader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    GetNativeOrThrow<Material>(self)->SetShader(ScriptingObjectToNative<Shader>(shader));
}

void Material_SetColor(ScriptingObjectPtr self, int32_t nameID, const ColorRGBAf* color)
{
    GetNativeOrThrow<Material>(self)->SetColor(nameID, *color);
}

ColorRGBAf Material_GetColor(ScriptingObjectPtr self, int32_t nameID)
{
    return GetNativeOrThrow<Material>(self)->GetColor(nameID);
}

void Material_SetTexture(ScriptingObjectPtr self, int32_t nameID, ScriptingObjectPtr texture)
{
    GetNativeOrThrow<Material>(self)->SetTexture(nameID, ScriptingObjectToNative<Texture>(texture));
}

ScriptingObjectPtr Material_GetTexture(ScriptingObjectPtr self, int32_t nameID)
{
    return ScriptingWrapperFor(GetNativeOrThrow<Material>(self)->GetTexture(nameID));
}

void Material_SetTextureOffset(ScriptingObjectPtr self, ScriptingStringPtr propertyName, const Vector2f* offset)
{
    Material* material = GetNativeOrThrow<Material>(self);
    material->SetTextureOffset(PropertyNameToID(propertyName), offset->x, offset->y);
}

void Material_SetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr propertyName, const Vector2f* scale)
{
    Material* material = GetNativeOrThrow<Material>(self);
    material->SetTextureScale(PropertyNameToID(propertyName), scale->x, scale->y);
}

void Material_SetFloat(ScriptingObjectPtr self, int32_t nameID, float value)
{
    GetNativeOrThrow<Material>(self)->SetFloat(nameID, value);
}

bool Material_HasProperty(ScriptingObjectPtr self, int32_t nameID)
{
    return GetNativeOrThrow<Material>(self)->HasProperty(nameID);
}

int32_t Material_Get_RenderQueue(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Material>(self)->GetEffectiveRenderQueue();
}

void Material_Set_RenderQueue(ScriptingObjectPtr self, int32_t queue)
{
    Material* material = GetNativeOrThrow<Material>(self);
    if (material->GetCustomRenderQueue() != queue)
        material->SetCustomRenderQueue(queue);
}

// The shader is converted before anything is made: a missing one leaves no material behind.
void Material_Internal_CreateWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    Shader* source = GetNativeOrThrow<Shader>(shader);
    ConnectScriptingWrapperToObject(self, Material::CreateMaterial(source, 0));
}

void Material_Internal_CreateWithMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source)
{
    Material* original = GetNativeOrThrow<Material>(source);
    ConnectScriptingWrapperToObject(self, Material::CreateMaterialCopy(*original, 0));
}

// The missing source is reported first, whatever state `this` is in.
void Material_CopyPropertiesFromMaterial(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    Material* source = ScriptingObjectToNative<Material>(other);
    if (source == nullptr)
    {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    GetNativeOrThrow<Material>(self)->CopyPropertiesFromMaterial(*source);
}

// Colours go back by value, laid out as the script's Color; the script side names its own type, so
// this one registers without the C++ signature check.
static_assert(sizeof(ColorRGBAf) == 4 * sizeof(float));
template <typename F>
void RegisterShaderValueReturningCall(const char* name, F* function)
{
    ::RegisterInternalCall(name, reinterpret_cast<const void*>(function), nullptr);
}

void RegisterShaderBindings()
{
    RegisterInternalCall("OrvelEngine.Shader::Find", &Shader_Find);
    RegisterInternalCall("OrvelEngine.Shader::set_globalMaximumLOD", &Shader_Set_GlobalMaximumLOD);
    RegisterInternalCall("OrvelEngine.Shader::PropertyToID", &Shader_PropertyToID);
    RegisterInternalCall("OrvelEngine.Material::get_shader", &Material_Get_Shader);
    RegisterInternalCall("OrvelEngine.Material::set_shader", &Material_Set_Shader);
    RegisterInternalCall("OrvelEngine.Material::INTERNAL_CALL_SetColor", &Material_SetColor);
    RegisterShaderValueReturningCall("OrvelEngine.Material::GetColor", &Material_GetColor);
    RegisterInternalCall("OrvelEngine.Material::SetTexture", &Material_SetTexture);
    RegisterInternalCall("OrvelEngine.Material::GetTexture", &Material_GetTexture);
    RegisterInternalCall("OrvelEngine.Material::INTERNAL_CALL_SetTextureOffset", &Material_SetTextureOffset);
    RegisterInternalCall("OrvelEngine.Material::INTERNAL_CALL_SetTextureScale", &Material_SetTextureScale);
    RegisterInternalCall("OrvelEngine.Material::SetFloat", &Material_SetFloat);
    RegisterInternalCall("OrvelEngine.Material::HasProperty", &Material_HasProperty);
    RegisterInternalCall("OrvelEngine.Material::get_renderQueue", &Material_Get_RenderQueue);
    RegisterInternalCall("OrvelEngine.Material::set_renderQueue", &Material_Set_RenderQueue);
    RegisterInternalCall("OrvelEngine.Material::Internal_CreateWithShader", &Material_Internal_CreateWithShader);
    RegisterInternalCall("OrvelEngine.Material::Internal_CreateWithMaterial", &Material_Internal_CreateWithMaterial);
    RegisterInternalCall("OrvelEngine.Material::CopyPropertiesFromMaterial", &Material_CopyPropertiesFromMaterial);
}

const bool s_ShaderBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterShaderBindings);
    return true;
}();
} // namespace
