// Drawing a style: the state for the flags, its scaled-border background, and the image and text laid out
// inside the padding, clipped when the style asks and the content overflows.
#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleLayout.h"
#include "Runtime/IMGUI/GUIStyleResources.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"

namespace guistyle
{
bool HasBackground(const GUIStyleState& state)
{
    return PPtr<Texture2D>(state.m_Background.m_InstanceID).Get() != nullptr;
}

int32_t ChooseState(const GUIStyle& style, bool hover, bool active, bool on, bool focus)
{
    const int32_t family = on ? 4 : 0;  // normal, hover, active, focused; then the on-variants
    auto counts = [&](int32_t i) { return HasBackground(style.m_States[family + i]); };
    int32_t chosen = hover && counts(1) ? family + 1 : -1;
    if (focus)
    {
        if (counts(3))
            chosen = family + 3;
        else if (counts(1))
            chosen = family + 1;
    }
    if (active && hover && counts(2))
        chosen = family + 2;
    if (chosen >= 0)
        return chosen;
    return on && counts(0) ? 4 : 0;
}

Vector2f ImageSize(const GUIStyle& style, const GUIContent& content)
{
    Texture* image = content.image != 0 && style.m_ImagePosition != kTextOnly ? PPtr<Texture>(content.image).Get()
                                                                               : nullptr;
    return image != nullptr ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0, 0);
}

CachedTextGenerator* TextGenerator(const GUIStyle& style, const Rectf& rect, const GUIContent& content,
                                   const ColorRGBAf& color)
{
    const Rectf inner = Shrink(rect, style.m_Padding);
    float wrap = 0.0f;
    if (style.m_WordWrap)
    {
        if (style.m_ImagePosition == kImageOnly)
            return nullptr;
        wrap = inner.width;
        const Vector2f image = ImageSize(style, content);
        if (style.m_ImagePosition == kImageLeft && image.x > 0.0f && image.y > 0.0f)
        {
            const float s = std::clamp(std::min(inner.width / image.x, inner.height / image.y), 0.0f, 1.0f);
            wrap -= std::floor(image.x * s + 0.5f);
        }
        // A negative or broken width would wrap every glyph onto its own line: lay out unwrapped instead.
        wrap = std::isfinite(wrap) ? std::max(0.0f, wrap) : 0.0f;
    }
    return GetCachedTextGenerator(content.text, style.GetCurrentFont(), Alignment(style), 3, style.m_RichText, true,
                                  ColorRGBAfToColorRGBA32(color), FontSize(style), wrap, 16.0f, 1.0f,
                                  style.m_FontStyle);
}

ColorRGBAf MeasuringColor(const GUIStyle& style, const GUIState& state)
{
    return Multiply(style.m_States[0].m_TextColor, state.contentColor);
}
} // namespace guistyle

using namespace guistyle;

namespace
{
// The text generator's mesh, placed by its anchor offset, through the clip-aware text material.
void DrawStyleText(const GUIStyle& style, const Rectf& textRect, CachedTextGenerator& generator,
                   const ColorRGBAf& color)
{
    Orvel::Material* material = GetGUITextClipMaterial();
    if (material == nullptr || generator.mesh == nullptr || !IsGfxDeviceCreated())
        return;
    static Vitrail::FastPropertyName colorName("_Color");
    static Vitrail::FastPropertyName mainTexName("_MainTex");
    material->SetColor(colorName.index, color);
    Texture* fontTexture = nullptr;
    if (Font* font = style.GetCurrentFont())
    {
        fontTexture = font->GetTexture().Get();
        if (fontTexture == nullptr)
            if (Orvel::Material* fontMaterial = font->GetMaterial().Get())
                fontTexture = fontMaterial->GetTexture(mainTexName.index);
    }
    material->SetTexture(mainTexName.index, fontTexture);
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    const Vector2f offset = GetTextAnchorOffset(generator, textRect);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device.SetWorldMatrix(world.GetPtr());
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const VertexChannelBinding* binding = material->SetPass(pass, subShader))
            RenderCachedTextMesh(generator, *binding);
}

bool StylePointInside(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}
} // namespace

Vector2f GUIStyle::CalcContentRects(const Rectf& r, Vector2f imageSize, Vector2f textSize, Rectf& outImage,
                                    Rectf& outText) const
{
    outImage = outText = Rectf(0, 0, 0, 0);
    const float iw = imageSize.x, ih = imageSize.y, tw = textSize.x, th = textSize.y;
    float siw = iw, sih = ih;
    auto scaled = [&](float s) {
        siw = std::floor(s * iw + 0.5f);
        sih = std::floor(s * ih + 0.5f);
    };
    float cw = 0.0f, ch = 0.0f;
    switch (m_ImagePosition)
    {
    case kImageLeft:
        if (iw > 0.0f)
            scaled(std::clamp(std::min((r.width - tw) / iw, r.height / ih), 0.0f, 1.0f));
        cw = siw + tw;
        ch = std::max(sih, th);
        break;
    case kImageAbove:
        if (iw > 0.0f)
            scaled(std::clamp(std::min(r.width / iw, (r.height - th) / ih), 0.0f, 1.0f));
        cw = std::max(siw, tw);
        ch = sih + th;
        break;
    case kImageOnly:
        if (iw > 0.0f)
            scaled(std::min({r.width / iw, r.height / ih, 1.0f}));
        cw = siw;
        ch = sih;
        break;
    case kTextOnly:
        cw = tw;
        ch = th;
        break;
    default:
        return Vector2f(0, 0);
    }
    static const float kAnchorX[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    static const float kAnchorY[9] = {0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1};
    const int32_t a = Alignment(*this);
    const float ox = Finite(m_ContentOffset[0]), oy = Finite(m_ContentOffset[1]);
    const float X = std::floor(r.x + kAnchorX[a] * (r.width - cw) + ox + 0.5f);
    const float Y = std::floor(r.y + kAnchorY[a] * (r.height - ch) + oy + 0.5f);
    switch (m_ImagePosition)
    {
    case kImageLeft:
        if (siw > 0.0f)
            outImage = Rectf(X, Y + (ch - sih) * 0.5f, siw, sih);
        if (tw > 0.0f)
            outText = Rectf(siw > 0.0f ? X + siw + 1.0f : X, Y + (ch - th) * 0.5f, tw, th);
        break;
    case kImageAbove:
        if (siw > 0.0f)
            outImage = Rectf(std::floor(X + (cw - siw) * 0.5f + 0.5f), Y, siw, sih);
        if (tw > 0.0f)
            outText = Rectf(std::floor(X + (cw - tw) * 0.5f + 0.5f), Y + sih, tw, th);
        break;
    case kImageOnly:
        if (siw > 0.0f)
            outImage = Rectf(std::floor(X + (cw - siw) * 0.5f + 0.5f), Y, siw, sih);
        break;
    default:
        if (tw > 0.0f)
            outText = Rectf(X, Y, tw, th);
        break;
    }
    return Vector2f(cw, ch);
}

void GUIStyle::DrawForControl(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t controlID,
                              bool on) const
{
    const bool over = StylePointInside(rect, state.event->mousePosition);
    bool hover = false;
    if (over && state.clip.IsPointerInside())
    {
        hover = state.persistent->hotControl == controlID || state.persistent->hotControl == 0;
        state.mouseUsed = 1;
    }
    const bool active = over && state.persistent->hotControl == controlID;
    const bool focus = state.keyboardFocus == controlID && state.showKeyboardFocus;
    Draw(state, rect, content, hover, active, on, focus);
}

void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool hover, bool active, bool on,
                    bool focus) const
{
    const float fixedWidth = Finite(m_FixedWidth), fixedHeight = Finite(m_FixedHeight);
    const float width = fixedWidth != 0.0f ? fixedWidth : rect.width;
    const float height = fixedHeight != 0.0f ? fixedHeight : rect.height;
    const float x0 = std::floor(rect.x + 0.5f), y0 = std::floor(rect.y + 0.5f);
    const float x1 = std::floor(rect.x + width + 0.5f), y1 = std::floor(rect.y + height + 0.5f);
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const Rectf drawRect(x0, y0, x1 - x0, y1 - y0);
    const Rectf visible = state.clip.GetVisibleRect();
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    const bool hovered = hover && state.persistent->allowHover;
    const GUIStyleState& chosen = m_States[ChooseState(*this, hovered, active, on, focus)];

    SetGUIClipRect(visible);
    if (Texture2D* background = PPtr<Texture2D>(chosen.m_Background.m_InstanceID).Get())
    {
        const RectOffset& o = m_Overflow;
        const Rectf grown(drawRect.x - float(o.m_Left), drawRect.y - float(o.m_Top),
                          drawRect.width + (float(o.m_Left) + float(o.m_Right)),
                          drawRect.height + (float(o.m_Top) + float(o.m_Bottom)));
        DrawClippedGUITexture(grown, background, m_Border.m_Left, m_Border.m_Right, m_Border.m_Top, m_Border.m_Bottom,
                              state.backgroundColor);
    }

    const ColorRGBAf textColor = Multiply(chosen.m_TextColor, state.contentColor);
    CachedTextGenerator* generator = nullptr;
    Vector2f textSize(0, 0);
    if (m_ImagePosition != kImageOnly && content.text.length > 0)
        if ((generator = TextGenerator(*this, drawRect, content, textColor)) != nullptr)
            textSize = Vector2f(generator->rect.width, generator->rect.height);
    const Vector2f imageSize = ImageSize(*this, content);
    const Rectf inner = Shrink(drawRect, m_Padding);
    Rectf imageRect, textRect;
    const Vector2f contentSize = CalcContentRects(inner, imageSize, textSize, imageRect, textRect);
    const bool clipped = m_TextClipping != 0 && (contentSize.x > inner.width || contentSize.y > inner.height);
    if (clipped)
    {
        Rectf clip(inner.x + Finite(m_ContentOffset[0]) + Finite(clipOffset[0]),
                   inner.y + Finite(m_ContentOffset[1]) + Finite(clipOffset[1]), inner.width, inner.height);
        IntersectRects(clip, visible);
        if (clip.width <= 0.0f || clip.height <= 0.0f)
            return;
        SetGUIClipRect(clip);
    }
    if (textRect.width != 0.0f && generator != nullptr)
        DrawStyleText(*this, textRect, *generator, textColor);
    if (imageRect.width != 0.0f)
        DrawClippedGUITexture(imageRect, PPtr<Texture>(content.image).Get(), 0, 0, 0, 0, state.contentColor);
    if (clipped)
        SetGUIClipRect(visible);
}
