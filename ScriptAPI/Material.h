#pragma once
// OrvelEngine.Material: a shader with its property values. Properties named by text are mapped to
// their IDs on every call (no cache here); `color` and `mainTexture` are the shaders' main colour and
// main texture.
#include <cstdint>

#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
class Material : public Object
{
    ORVEL_CLASS(Material)
public:
    // A null or destroyed shader or source raises NullReferenceException; no material is made.
    void Ctor(Shader* shader) { Internal_CreateWithShader(this, shader); }
    ORVEL_EXPOSE_CONSTRUCTOR(Shader*);
    void Ctor(Material* source) { Internal_CreateWithMaterial(this, source); }
    ORVEL_EXPOSE_CONSTRUCTOR(Material*);
    static void Internal_CreateWithShader(Material* mono, Shader* shader);
    static void Internal_CreateWithMaterial(Material* mono, Material* source);

    managed::Ref<Shader> get_shader();
    ORVEL_EXPOSE(get_shader);
    void set_shader(Shader* value);
    ORVEL_EXPOSE(set_shader);

    Color get_color();
    ORVEL_EXPOSE(get_color);
    void set_color(Color value);
    ORVEL_EXPOSE(set_color);
    // Zeros when the shader does not declare the colour.
    Color GetColor(System::String* propertyName);
    ORVEL_EXPOSE_AS(GetColor, Color (Material::*)(System::String*));
    Color GetColor(int32_t nameID);
    void SetColor(System::String* propertyName, Color color);
    ORVEL_EXPOSE_AS(SetColor, void (Material::*)(System::String*, Color));
    void SetColor(int32_t nameID, Color color);
    ORVEL_EXPOSE_AS(SetColor, void (Material::*)(int32_t, Color));
    void SetColorVector(System::String* propertyName, Vector4 vector);
    ORVEL_EXPOSE(SetColorVector);

    managed::Ref<Texture> get_mainTexture();
    ORVEL_EXPOSE(get_mainTexture);
    void set_mainTexture(Texture* value);
    ORVEL_EXPOSE(set_mainTexture);
    managed::Ref<Texture> GetTexture(System::String* propertyName);
    ORVEL_EXPOSE(GetTexture);
    void SetTexture(System::String* propertyName, Texture* texture);
    ORVEL_EXPOSE(SetTexture);
    void SetTextureOffset(System::String* propertyName, Vector2 offset);
    ORVEL_EXPOSE(SetTextureOffset);
    void SetTextureScale(System::String* propertyName, Vector2 scale);
    ORVEL_EXPOSE(SetTextureScale);
    void set_mainTextureOffset(Vector2 value);
    ORVEL_EXPOSE(set_mainTextureOffset);
    void set_mainTextureScale(Vector2 value);
    ORVEL_EXPOSE(set_mainTextureScale);

    void SetFloat(System::String* propertyName, float value);
    ORVEL_EXPOSE(SetFloat);
    void SetInt(System::String* propertyName, int32_t value) { SetFloat(propertyName, static_cast<float>(value)); }
    ORVEL_EXPOSE(SetInt);
    bool HasProperty(System::String* propertyName);
    ORVEL_EXPOSE(HasProperty);

    // A value below 0 returns the material to its shader's queue; no range check.
    int32_t get_renderQueue();
    ORVEL_EXPOSE(get_renderQueue);
    void set_renderQueue(int32_t value);
    ORVEL_EXPOSE(set_renderQueue);
    void CopyPropertiesFromMaterial(Material* other);
    ORVEL_EXPOSE(CopyPropertiesFromMaterial);
};
} // namespace OrvelEngine
