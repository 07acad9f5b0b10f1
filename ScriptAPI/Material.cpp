#include "ScriptAPI/Material.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Material, Object, "OrvelEngine.dll", "OrvelEngine", "Material") {}

namespace
{
// The names under which the game's shaders declare their main colour and main texture.
System::String* MaterialMainColorName()
{
    return ORVEL_STR("_Color");
}

System::String* MaterialMainTextureName()
{
    return ORVEL_STR("_MainTex");
}
} // namespace

void Material::Internal_CreateWithShader(Material* mono, Shader* shader)
{
    ORVEL_ICALL(void (*)(Material*, Shader*),
                "OrvelEngine.Material::Internal_CreateWithShader(OrvelEngine.Material,OrvelEngine.Shader)")(mono,
                                                                                                              shader);
}

void Material::Internal_CreateWithMaterial(Material* mono, Material* source)
{
    ORVEL_ICALL(void (*)(Material*, Material*),
                "OrvelEngine.Material::Internal_CreateWithMaterial(OrvelEngine.Material,OrvelEngine.Material)")(
        mono, source);
}

Ref<Shader> Material::get_shader()
{
    return ORVEL_ICALL(Shader* (*)(Material*), "OrvelEngine.Material::get_shader()")(this);
}

void Material::set_shader(Shader* value)
{
    ORVEL_ICALL(void (*)(Material*, Shader*), "OrvelEngine.Material::set_shader(OrvelEngine.Shader)")(this, value);
}

Color Material::get_color()
{
    return GetColor(MaterialMainColorName());
}

void Material::set_color(Color value)
{
    SetColor(MaterialMainColorName(), value);
}

Color Material::GetColor(System::String* propertyName)
{
    return GetColor(Shader::PropertyToID(propertyName));
}

Color Material::GetColor(int32_t nameID)
{
    return ORVEL_ICALL(Color (*)(Material*, int32_t), "OrvelEngine.Material::GetColor(System.Int32)")(this, nameID);
}

void Material::SetColor(System::String* propertyName, Color color)
{
    SetColor(Shader::PropertyToID(propertyName), color);
}

void Material::SetColor(int32_t nameID, Color color)
{
    ORVEL_ICALL(void (*)(Material*, int32_t, Color*),
                "OrvelEngine.Material::INTERNAL_CALL_SetColor(OrvelEngine.Material,System.Int32,OrvelEngine.Color&)")(
        this, nameID, &color);
}

void Material::SetColorVector(System::String* propertyName, Vector4 vector)
{
    SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
}

Ref<Texture> Material::get_mainTexture()
{
    return GetTexture(MaterialMainTextureName());
}

void Material::set_mainTexture(Texture* value)
{
    SetTexture(MaterialMainTextureName(), value);
}

Ref<Texture> Material::GetTexture(System::String* propertyName)
{
    return ORVEL_ICALL(Texture* (*)(Material*, int32_t), "OrvelEngine.Material::GetTexture(System.Int32)")(
        this, Shader::PropertyToID(propertyName));
}

void Material::SetTexture(System::String* propertyName, Texture* texture)
{
    ORVEL_ICALL(void (*)(Material*, int32_t, Texture*),
                "OrvelEngine.Material::SetTexture(System.Int32,OrvelEngine.Texture)")(
        this, Shader::PropertyToID(propertyName), texture);
}

void Material::SetTextureOffset(System::String* propertyName, Vector2 offset)
{
    ORVEL_ICALL(
        void (*)(Material*, System::String*, Vector2*),
        "OrvelEngine.Material::INTERNAL_CALL_SetTextureOffset(OrvelEngine.Material,System.String,OrvelEngine.Vector2&)")(
        this, propertyName, &offset);
}

void Material::SetTextureScale(System::String* propertyName, Vector2 scale)
{
    ORVEL_ICALL(
        void (*)(Material*, System::String*, Vector2*),
        "OrvelEngine.Material::INTERNAL_CALL_SetTextureScale(OrvelEngine.Material,System.String,OrvelEngine.Vector2&)")(
        this, propertyName, &scale);
}

void Material::set_mainTextureOffset(Vector2 value)
{
    SetTextureOffset(MaterialMainTextureName(), value);
}

void Material::set_mainTextureScale(Vector2 value)
{
    SetTextureScale(MaterialMainTextureName(), value);
}

void Material::SetFloat(System::String* propertyName, float value)
{
    ORVEL_ICALL(void (*)(Material*, int32_t, float), "OrvelEngine.Material::SetFloat(System.Int32,System.Single)")(
        this, Shader::PropertyToID(propertyName), value);
}

bool Material::HasProperty(System::String* propertyName)
{
    return ORVEL_ICALL(bool (*)(Material*, int32_t), "OrvelEngine.Material::HasProperty(System.Int32)")(
        this, Shader::PropertyToID(propertyName));
}

int32_t Material::get_renderQueue()
{
    return ORVEL_ICALL(int32_t (*)(Material*), "OrvelEngine.Material::get_renderQueue()")(this);
}

void Material::set_renderQueue(int32_t value)
{
    ORVEL_ICALL(void (*)(Material*, int32_t), "OrvelEngine.Material::set_renderQueue(System.Int32)")(this, value);
}

void Material::CopyPropertiesFromMaterial(Material* other)
{
    ORVEL_ICALL(void (*)(Material*, Material*),
                "OrvelEngine.Material::CopyPropertiesFromMaterial(OrvelEngine.Material)")(this, other);
}
} // namespace OrvelEngine
