// The native bodies behind the script-side GUITexture, GUIText and GUILayer: the picture's tint, texture and
// pixel inset, the text and the material it draws with, and the layer's hit test. A null or destroyed texture or
// material clears the reference.
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Textures/Texture.h"

namespace
{
// The script's Rect has the stored rectangle's layout.
static_assert(sizeof(Rectf) == 4 * sizeof(float));

void GUITexture_Get_Color(ScriptingObjectPtr self, StoredColorRGBAf* out)
{
    *out = GetNativeOrThrow<GUITexture>(self)->GetColor();
}

void GUITexture_Set_Color(ScriptingObjectPtr self, const StoredColorRGBAf* value)
{
    GetNativeOrThrow<GUITexture>(self)->SetColor(*value);
}

ScriptingObjectPtr GUITexture_Get_Texture(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<GUITexture>(self)->GetTexture());
}

void GUITexture_Set_Texture(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    GetNativeOrThrow<GUITexture>(self)->SetTexture(ScriptingObjectToNative<Texture>(texture));
}

void GUITexture_Get_PixelInset(ScriptingObjectPtr self, Rectf* out)
{
    *out = GetNativeOrThrow<GUITexture>(self)->GetPixelInset();
}

void GUITexture_Set_PixelInset(ScriptingObjectPtr self, const Rectf* value)
{
    GetNativeOrThrow<GUITexture>(self)->SetPixelInset(*value);
}

// The element's own material (else its font's, else the default font's, else the built-in "Font.mat"), as the
// private copy the element keeps from then on.
ScriptingObjectPtr GUIText_Get_Material(ScriptingObjectPtr self)
{
    GUIText* text = GetNativeOrThrow<GUIText>(self);
    Orvel::Material* material = text->GetMaterial();
    if (material == nullptr)
    {
        Object* builtin = GetBuiltinResources().GetResource(Orvel::Material::kClassID, "Font.mat");
        if (builtin != nullptr && builtin->IsDerivedFromClassID(Orvel::Material::kClassID))
            material = static_cast<Orvel::Material*>(builtin);
    }
    Orvel::Material* instance = Orvel::Material::GetInstantiatedMaterial(material, text, false);
    if (instance != material)
        text->SetMaterial(instance);
    return ScriptingWrapperFor(instance);
}

// The text is replaced as it stands (null gives "").
void GUIText_Set_Text(ScriptingObjectPtr self, ScriptingStringPtr value)
{
    GUIText* text = GetNativeOrThrow<GUIText>(self);
    text->SetText(ScriptingStringToCpp(value));
}

ScriptingObjectPtr GUILayer_HitTest(ScriptingObjectPtr self, const Vector3f* screenPosition)
{
    GUILayer* layer = GetNativeOrThrow<GUILayer>(self);
    return ScriptingWrapperFor(layer->HitTest(Vector2f(screenPosition->x, screenPosition->y)));
}

void GUIText_Set_Material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    GetNativeOrThrow<GUIText>(self)->SetMaterial(ScriptingObjectToNative<Orvel::Material>(material));
}

void RegisterGUIElementBindings()
{
    RegisterInternalCall("OrvelEngine.GUITexture::INTERNAL_get_color", &GUITexture_Get_Color);
    RegisterInternalCall("OrvelEngine.GUITexture::INTERNAL_set_color", &GUITexture_Set_Color);
    RegisterInternalCall("OrvelEngine.GUITexture::get_texture", &GUITexture_Get_Texture);
    RegisterInternalCall("OrvelEngine.GUITexture::set_texture", &GUITexture_Set_Texture);
    RegisterInternalCall("OrvelEngine.GUITexture::INTERNAL_get_pixelInset", &GUITexture_Get_PixelInset);
    RegisterInternalCall("OrvelEngine.GUITexture::INTERNAL_set_pixelInset", &GUITexture_Set_PixelInset);
    RegisterInternalCall("OrvelEngine.GUIText::get_material", &GUIText_Get_Material);
    RegisterInternalCall("OrvelEngine.GUIText::set_material", &GUIText_Set_Material);
    RegisterInternalCall("OrvelEngine.GUIText::set_text", &GUIText_Set_Text);
    RegisterInternalCall("OrvelEngine.GUILayer::INTERNAL_CALL_HitTest", &GUILayer_HitTest);
}

const bool s_GUIElementBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterGUIElementBindings);
    return true;
}();
} // namespace
