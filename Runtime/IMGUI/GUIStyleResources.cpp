#include "Runtime/IMGUI/GUIStyleResources.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kGUIMaterialHideFlags = 13;
constexpr int32_t kSkinClassID = 114;
constexpr int32_t kSkinSlotCount = 3;

int32_t s_TextureMaterialID = 0;
int32_t s_TextMaterialID = 0;
int32_t s_DefaultFontID = 0;
int32_t s_BuiltinFontID = 0;
int32_t s_SkinSlots[kSkinSlotCount] = {0, 0, 0};

Orvel::Material* GUIMaterialFor(int32_t& keptID, const char* shaderName)
{
    if (Orvel::Material* kept = PPtr<Orvel::Material>(keptID).Get())
        return kept;
    Object* found = GetBuiltinResources().GetResource(Shader::kClassID, shaderName);
    if (found == nullptr || !found->IsDerivedFromClassID(Shader::kClassID))
        return nullptr;
    Orvel::Material* material = Orvel::Material::CreateMaterial(static_cast<Shader*>(found), kGUIMaterialHideFlags);
    keptID = material != nullptr ? material->GetInstanceID() : 0;
    GetGUIClipTexture();
    return material;
}
} // namespace

Orvel::Material* GetGUITextureClipMaterial()
{
    return GUIMaterialFor(s_TextureMaterialID, "Internal-GUITextureClip.shader");
}

Orvel::Material* GetGUITextClipMaterial()
{
    return GUIMaterialFor(s_TextMaterialID, "Internal-GUITextureClipText.shader");
}

void DrawClippedGUITexture(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                           const ColorRGBAf& color)
{
    Orvel::Material* material = GetGUITextureClipMaterial();
    if (texture == nullptr || material == nullptr)
        return;
    DrawGUITexture(rect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), left, right, top, bottom,
                   ColorRGBAfToColorRGBA32(color), material);
}

void IntersectRects(Rectf& a, const Rectf& b)
{
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    a = Rectf(x, y, std::max(0.0f, right - x), std::max(0.0f, bottom - y));
}

Object* GetBuiltinSkin(int32_t slot)
{
    if (slot < 0 || slot >= kSkinSlotCount)
        return nullptr;
    if (Object* kept = PPtr<Object>(s_SkinSlots[slot]).Get())
        return kept;
    if (slot != 0)
        return nullptr;
    Object* skin = GetBuiltinResources().GetResource(kSkinClassID, "GameSkin/GameSkin.guiskin");
    s_SkinSlots[0] = skin != nullptr ? skin->GetInstanceID() : 0;
    return skin;
}

int32_t GetGUIDefaultFontID() { return s_DefaultFontID; }

void GUIStyle::SetDefaultFont(Font* font)
{
    if (font == nullptr)
        font = GetBuiltinDefaultFont();
    s_DefaultFontID = font != nullptr ? font->GetInstanceID() : 0;
}

Font* GUIStyle::GetBuiltinDefaultFont()
{
    if (Font* kept = PPtr<Font>(s_BuiltinFontID).Get())
        return kept;
    Object* found = GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf");
    if (found == nullptr || !found->IsDerivedFromClassID(Font::kClassID))
    {
        LogString("Couldn't load default font or font material!");
        return nullptr;
    }
    s_BuiltinFontID = found->GetInstanceID();
    return static_cast<Font*>(found);
}

Font* GUIStyle::GetCurrentFont() const
{
    if (Font* own = PPtr<Font>(m_Font.m_InstanceID).Get())
        return own;
    if (Font* chosen = PPtr<Font>(s_DefaultFontID).Get())
        return chosen;
    return GetBuiltinDefaultFont();
}
