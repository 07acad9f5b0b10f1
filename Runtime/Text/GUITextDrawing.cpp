// GUIText: a string from the text cache, placed at the transform's viewport position plus a pixel offset.
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The built-in font, found once and kept by instance ID.
int32_t s_GUITextDefaultFontID = 0;

Font* FindGUITextDefaultFont()
{
    if (Font* kept = PPtr<Font>(s_GUITextDefaultFontID).Get())
        return kept;
    Object* builtin = GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf");
    if (builtin == nullptr || !builtin->IsDerivedFromClassID(Font::kClassID))
        return nullptr;
    s_GUITextDefaultFontID = builtin->GetInstanceID();
    return static_cast<Font*>(builtin);
}

float GUITextRound(float value) { return std::floor(value + 0.5f); }
} // namespace

struct GUIText::Layout
{
    CachedTextGenerator* entry = nullptr;
    Font* font = nullptr;
    Orvel::Material* material = nullptr;
    float width = 0.0f, height = 0.0f;
    Vector2f anchorOffset;
    Vector3f position;
};

GUIText::GUIText(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

void GUIText::Reset()
{
    Super::Reset();
    m_Text.clear();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_Font = PPtr<Font>();
    m_Material = PPtr<Orvel::Material>();
    m_FontSize = 0;
    m_FontStyle = 0;
    m_PixelCorrect = true;
}

void GUIText::SetFont(Font* font) { m_Font.SetInstanceID(font != nullptr ? font->GetInstanceID() : 0); }

bool GUIText::ResolveFontAndMaterial(Font*& font, Orvel::Material*& material)
{
    font = m_Font.Get();
    material = m_Material.Get();
    if (font != nullptr && material == nullptr)
        material = font->GetMaterial().Get();
    if (font != nullptr && material != nullptr)
        return true;
    Font* builtin = FindGUITextDefaultFont();
    if (builtin == nullptr)
    {
        LogString("Couldn't load default font!");
        font = nullptr;
        material = nullptr;
        return false;
    }
    Orvel::Material* builtinMaterial = builtin->GetMaterial().Get();
    if (builtinMaterial == nullptr)
    {
        LogString("Couldn't load default font material!");
        font = nullptr;
        material = nullptr;
        return false;
    }
    if (font == nullptr)
        font = builtin;
    if (material == nullptr)
        material = builtinMaterial;
    return true;
}

Orvel::Material* GUIText::GetMaterial()
{
    Font* font = nullptr;
    Orvel::Material* material = nullptr;
    ResolveFontAndMaterial(font, material);
    return material;
}

void GUIText::SetMaterial(Orvel::Material* material)
{
    m_Material.SetInstanceID(material != nullptr ? material->GetInstanceID() : 0);
}

bool GUIText::PrepareLayout(Layout& layout)
{
    if (m_Text.empty() || !ResolveFontAndMaterial(layout.font, layout.material))
        return false;
    // Stored values that would break the layout: a bad alignment reads as left, a negative size as the default.
    const int alignment = m_Alignment >= 0 && m_Alignment <= 2 ? m_Alignment : 0;
    const int fontSize = m_FontSize > 0 ? m_FontSize : 0;
    if (!std::isfinite(m_PixelOffset.x) || !std::isfinite(m_PixelOffset.y) || !std::isfinite(m_LineSpacing) ||
        !std::isfinite(m_TabSize))
        return false;
    layout.entry = GetCachedTextGenerator(UTF16String(m_Text.c_str()), layout.font, m_Anchor, alignment, m_RichText,
                                          m_PixelCorrect, m_Color, fontSize, 0.0f, m_TabSize, m_LineSpacing,
                                          m_FontStyle);
    if (layout.entry == nullptr || layout.entry->mesh == nullptr || layout.entry->mesh->GetTotalIndexCount() == 0)
        return false;
    layout.width = layout.entry->rect.width;
    layout.height = layout.entry->rect.height;
    layout.anchorOffset =
        GetTextAnchorOffset(*layout.entry, Rectf(0.0f, 0.0f, -layout.width, 2.0f * layout.height));
    const Orvel::Transform* transform = QueryComponent<Orvel::Transform>();
    layout.position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    return std::isfinite(layout.position.x) && std::isfinite(layout.position.y);
}

void GUIText::Draw(const Rectf& cam)
{
    Layout layout;
    if (!IsGfxDeviceCreated() || !PrepareLayout(layout))
        return;
    float X = layout.anchorOffset.x;
    const float Y = layout.anchorOffset.y;
    const int alignment = m_Alignment >= 0 && m_Alignment <= 2 ? m_Alignment : 0;
    if (alignment == 1)
        X += m_PixelCorrect ? GUITextRound(layout.width * 0.5f) : layout.width * 0.5f;
    else if (alignment == 2)
        X += layout.width;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    Matrix4x4f view, step;
    if (m_PixelCorrect)
    {
        const float pixels[4] = {0.0f, 0.0f, cam.width, cam.height};
        LoadPixelMatrix(pixels, device, true, false);
        const float tx = std::floor(layout.position.x * cam.width + m_PixelOffset.x + 0.5f);
        const float ty = std::floor(layout.position.y * cam.height + m_PixelOffset.y + 0.5f);
        view.SetTranslate(Vector3f(tx, ty, 0.0f));
        view *= step.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        view *= step.SetTranslate(Vector3f(X, -Y, 0.0f));
    }
    else
    {
        LoadFullScreenOrthoMatrix(device, -1.0f, 100.0f);
        const Orvel::Transform* transform = QueryComponent<Orvel::Transform>();
        const Vector3f scale = transform != nullptr ? transform->GetApproxWorldScale() : Vector3f(1.0f, 1.0f, 1.0f);
        const float K = scale.x * layout.font->GetPixelScale() * 0.05f;
        const float L = scale.y * layout.font->GetPixelScale() * -0.05f;
        view.SetTranslate(Vector3f(layout.position.x + X * K, layout.position.y - Y * L, 0.0f));
        view *= step.SetScale(Vector3f(K, L, 1.0f));
    }
    device.SetViewMatrix(view.GetPtr());
    Shader* shader = layout.material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int passCount = layout.material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const VertexChannelBinding* binding = layout.material->SetPass(pass, subShader))
            RenderCachedTextMesh(*layout.entry, *binding);
}

Rectf GUIText::GetElementRect(const Rectf&)
{
    Layout layout;
    if (!PrepareLayout(layout))
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Rectf& window = GetRenderManager().GetWindowRect();
    const float ww = window.width, wh = window.height;
    const float X = layout.anchorOffset.x, Y = layout.anchorOffset.y, W = layout.width, H = layout.height;
    if (m_PixelCorrect)
    {
        const float fx = std::floor(ww * layout.position.x + m_PixelOffset.x + 0.5f);
        const float fy = std::floor(wh * layout.position.y + m_PixelOffset.y + 0.5f);
        return Rectf(fx + X, fy + Y - H, W, H);
    }
    const Orvel::Transform* transform = QueryComponent<Orvel::Transform>();
    const Vector3f scale = transform != nullptr ? transform->GetApproxWorldScale() : Vector3f(1.0f, 1.0f, 1.0f);
    const float K = scale.x * layout.font->GetPixelScale() * 0.05f;
    const float L = scale.y * layout.font->GetPixelScale() * -0.05f;
    Rectf rect(ww * (layout.position.x + X * K), wh * (layout.position.y - Y * L), ww * W * K, wh * H * L);
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}
