// The native bodies behind the script-side Sprite, SpriteRenderer and Sprites.DataUtility: a sprite's
// rectangles, border, scale and texture, a renderer's sprite and tint, and the sliced-drawing helpers. Every
// sprite argument takes the raising conversion.
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"

// The script-side value type, named only for the call-site check of the bodies returning it.
namespace OrvelEngine
{
struct Vector4;
} // namespace OrvelEngine

namespace
{
// The script's Rect, Vector4, Vector2 and Color have the native layouts.
static_assert(sizeof(Rectf) == 4 * sizeof(float));
static_assert(sizeof(Vector4f) == 4 * sizeof(float));
static_assert(sizeof(StoredColorRGBAf) == 4 * sizeof(float));

// A sprite scripts make from a texture and a rectangle of it: rectangle-packed, the rectangle its texture
// rectangle, no mesh (the UI draws it from its rectangles).
void Sprite_Internal_Create(ScriptingObjectPtr self, ScriptingObjectPtr texture, const Rectf* rect)
{
    Sprite* sprite = static_cast<Sprite*>(ProduceObjectOfClass<Sprite>(kMemTexture, kCreateObjectDefault));
    Object::AssignNewInstanceID(sprite);
    sprite->Reset();
    sprite->SetRect(*rect);
    SpriteRenderData& data = sprite->GetRenderData();
    data.texture = ScriptingObjectToNative<Texture2D>(texture);
    data.textureRect = *rect;
    data.settingsRaw = kSpritePackedBit | kSpritePackedRectangleBit;
    ConnectScriptingWrapperToObject(self, sprite);
    sprite->FinishLoad(4);
}

void Sprite_Get_Rect(ScriptingObjectPtr self, Rectf* out) { *out = GetNativeOrThrow<Sprite>(self)->GetRect(); }

float Sprite_Get_PixelsPerUnit(ScriptingObjectPtr self) { return GetNativeOrThrow<Sprite>(self)->GetPixelsToUnits(); }

ScriptingObjectPtr Sprite_Get_Texture(ScriptingObjectPtr self)
{
    Texture2D* texture = GetNativeOrThrow<Sprite>(self)->GetRenderData().texture;
    return ScriptingWrapperFor(texture);
}

void Sprite_Get_TextureRect(ScriptingObjectPtr self, Rectf* out)
{
    const SpriteRenderData& data = GetNativeOrThrow<Sprite>(self)->GetRenderData();
    if (data.IsTightlyPacked())
        RaiseOrvelException("Sprite is not rectangle-packed. TextureRect is invalid.");
    *out = data.textureRect;
}

void Sprite_Get_Border(ScriptingObjectPtr self, Vector4f* out) { *out = GetNativeOrThrow<Sprite>(self)->GetBorder(); }

ScriptingObjectPtr SpriteRenderer_GetSprite(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<SpriteRenderer>(self)->ResolveSprite());
}

// The id as the wrapper holds it: a destroyed sprite's id is stored too (and then draws nothing).
void SpriteRenderer_SetSprite(ScriptingObjectPtr self, ScriptingObjectPtr sprite)
{
    GetNativeOrThrow<SpriteRenderer>(self)->SetSprite(GetInstanceIDFromScriptingWrapper(sprite));
}

void SpriteRenderer_Set_Color(ScriptingObjectPtr self, const StoredColorRGBAf* value)
{
    GetNativeOrThrow<SpriteRenderer>(self)->SetColor(*value);
}

Vector4f DataUtility_GetInnerUV(ScriptingObjectPtr sprite) { return GetNativeOrThrow<Sprite>(sprite)->GetInnerUV(); }

Vector4f DataUtility_GetOuterUV(ScriptingObjectPtr sprite) { return GetNativeOrThrow<Sprite>(sprite)->GetOuterUV(); }

Vector4f DataUtility_GetPadding(ScriptingObjectPtr sprite) { return GetNativeOrThrow<Sprite>(sprite)->GetPadding(); }

void DataUtility_GetMinSize(ScriptingObjectPtr sprite, Vector2f* out)
{
    const Vector4f& border = GetNativeOrThrow<Sprite>(sprite)->GetBorder();
    *out = Vector2f(border.x + border.z, border.y + border.w);
}

void RegisterSpriteBindings()
{
    RegisterInternalCall("OrvelEngine.Sprite::Internal_Create", &Sprite_Internal_Create);
    RegisterInternalCall("OrvelEngine.Sprite::INTERNAL_get_rect", &Sprite_Get_Rect);
    RegisterInternalCall("OrvelEngine.Sprite::get_pixelsPerUnit", &Sprite_Get_PixelsPerUnit);
    RegisterInternalCall("OrvelEngine.Sprite::get_texture", &Sprite_Get_Texture);
    RegisterInternalCall("OrvelEngine.Sprite::INTERNAL_get_textureRect", &Sprite_Get_TextureRect);
    RegisterInternalCall("OrvelEngine.Sprite::INTERNAL_get_border", &Sprite_Get_Border);
    RegisterInternalCall("OrvelEngine.SpriteRenderer::GetSprite_INTERNAL", &SpriteRenderer_GetSprite);
    RegisterInternalCall("OrvelEngine.SpriteRenderer::SetSprite_INTERNAL", &SpriteRenderer_SetSprite);
    RegisterInternalCall("OrvelEngine.SpriteRenderer::INTERNAL_set_color", &SpriteRenderer_Set_Color);
    RegisterInternalCallReturning<OrvelEngine::Vector4>("OrvelEngine.Sprites.DataUtility::GetInnerUV", &DataUtility_GetInnerUV);
    RegisterInternalCallReturning<OrvelEngine::Vector4>("OrvelEngine.Sprites.DataUtility::GetOuterUV", &DataUtility_GetOuterUV);
    RegisterInternalCallReturning<OrvelEngine::Vector4>("OrvelEngine.Sprites.DataUtility::GetPadding", &DataUtility_GetPadding);
    RegisterInternalCall("OrvelEngine.Sprites.DataUtility::Internal_GetMinSize", &DataUtility_GetMinSize);
}

const bool s_SpriteBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterSpriteBindings);
    return true;
}();
} // namespace
