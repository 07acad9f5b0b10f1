// Measuring a style for layout: its size, its height at a width, its narrowest and widest widths, the text
// cursor's position and the line height. Every metric includes the padding; a fixed size wins where set.
#include <algorithm>
#include <cmath>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleLayout.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"

using namespace guistyle;

namespace
{
Vector2f TextSizeOf(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content)
{
    if (content.text.length == 0 || style.m_ImagePosition == kImageOnly)
        return Vector2f(0, 0);
    const CachedTextGenerator* generator = TextGenerator(style, rect, content, MeasuringColor(style, state));
    return generator != nullptr ? Vector2f(generator->rect.width, generator->rect.height) : Vector2f(0, 0);
}

// In floats: stored offsets may be as large as their type allows.
float HorizontalPadding(const GUIStyle& style)
{
    return float(style.m_Padding.m_Left) + float(style.m_Padding.m_Right);
}
float VerticalPadding(const GUIStyle& style)
{
    return float(style.m_Padding.m_Top) + float(style.m_Padding.m_Bottom);
}
} // namespace

Vector2f GUIStyle::CalcSize(GUIState& state, const GUIContent& content) const
{
    const float fixedWidth = Finite(m_FixedWidth), fixedHeight = Finite(m_FixedHeight);
    if (fixedWidth != 0.0f && fixedHeight != 0.0f)
        return Vector2f(fixedWidth, fixedHeight);
    const Vector2f text = TextSizeOf(*this, state, Rectf(0, 0, 0, 0), content);
    const Vector2f image = m_ImagePosition != kTextOnly ? ImageSize(*this, content) : Vector2f(0, 0);
    Vector2f size(0, 0);
    switch (m_ImagePosition)
    {
    case kImageLeft: size = Vector2f(text.x + image.x, std::max(text.y, image.y)); break;
    case kImageAbove: size = Vector2f(std::max(text.x, image.x), text.y + image.y); break;
    case kImageOnly: size = image; break;
    case kTextOnly: size = text; break;
    default: break;
    }
    const bool hasImage = image.x > 0.0f || image.y > 0.0f;
    if (m_ImagePosition != kImageOnly && content.text.length == 0 && !hasImage)
        size.y = GetLineHeight();
    return Vector2f(fixedWidth != 0.0f ? fixedWidth : size.x + HorizontalPadding(*this),
                    fixedHeight != 0.0f ? fixedHeight : size.y + VerticalPadding(*this));
}

float GUIStyle::CalcHeight(GUIState& state, const GUIContent& content, float width) const
{
    if (const float fixedHeight = Finite(m_FixedHeight); fixedHeight != 0.0f)
        return fixedHeight;
    const Vector2f image = ImageSize(*this, content);
    const Vector2f text = TextSizeOf(*this, state, Rectf(0, 0, Finite(width), 1000.0f), content);
    float height = 0.0f;
    switch (m_ImagePosition)
    {
    case kImageLeft: height = std::max(image.y, text.y); break;
    case kImageAbove: height = image.y + text.y; break;
    case kImageOnly: height = image.y; break;
    case kTextOnly: height = text.y; break;
    default: break;
    }
    return height + VerticalPadding(*this);
}

Vector2f GUIStyle::CalcMinMaxWidth(GUIState&, const GUIContent& content) const
{
    if (const float fixedWidth = Finite(m_FixedWidth); fixedWidth != 0.0f)
        return Vector2f(fixedWidth, fixedWidth);
    float minimum = 0.0f, maximum = 0.0f;
    if (content.text.length > 0 && m_ImagePosition != kImageOnly)
    {
        const bool ownFont = PPtr<Font>(m_Font.m_InstanceID).Get() != nullptr;
        const CachedTextGenerator* generator =
            GetCachedTextGenerator(content.text, GetCurrentFont(), Alignment(*this), 3, m_RichText, true,
                                   ColorRGBA32(255, 255, 255, 255), ownFont ? FontSize(*this) : 0, 0.0f, 16.0f, 1.0f,
                                   ownFont ? m_FontStyle : 0);
        maximum = generator != nullptr ? generator->rect.width : 0.0f;
        minimum = m_WordWrap ? std::min(maximum, 32.0f) : maximum;
    }
    const float imageWidth = ImageSize(*this, content).x;
    if (imageWidth > 0.0f)
    {
        if (m_ImagePosition == kImageOnly)
            minimum = maximum = imageWidth;
        else if (m_ImagePosition == kImageAbove)
        {
            minimum = std::max(minimum, imageWidth);
            maximum = std::max(maximum, imageWidth);
        }
        else if (m_ImagePosition == kImageLeft)
        {
            minimum += imageWidth;
            maximum += imageWidth;
        }
    }
    return Vector2f(minimum + HorizontalPadding(*this), maximum + HorizontalPadding(*this));
}

Vector2f GUIStyle::GetCursorPixelPosition(GUIState& state, const Rectf& rect, const GUIContent& content,
                                          int32_t index) const
{
    const CachedTextGenerator* generator = TextGenerator(*this, rect, content, MeasuringColor(*this, state));
    if (generator == nullptr)
        return Vector2f(0, 0);
    const Vector2f at = GetCachedCursorPosition(*generator, Shrink(rect, m_Padding), index);
    return Vector2f(at.x + Finite(m_ContentOffset[0]) + Finite(clipOffset[0]),
                    at.y + Finite(m_ContentOffset[1]) + Finite(clipOffset[1]));
}

float GUIStyle::GetLineHeight() const
{
    const Font* font = GetCurrentFont();
    return font != nullptr ? font->GetLineSpacing(FontSize(*this)) : 0.0f;
}
