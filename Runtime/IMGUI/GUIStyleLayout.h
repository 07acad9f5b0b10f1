#pragma once
// Shared by style drawing and measuring: stored values made safe to use, the chosen state, and the text
// generator a style lays its text out with.
#include <cmath>
#include <cstdint>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"

class GUIState;

namespace guistyle
{
enum ImagePosition : int32_t
{
    kImageLeft = 0,
    kImageAbove = 1,
    kImageOnly = 2,
    kTextOnly = 3,
};

// Values read from bundles and script data: anything not finite counts as 0.
inline float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
inline int32_t Alignment(const GUIStyle& style)
{
    return style.m_Alignment >= 0 && style.m_Alignment <= 8 ? style.m_Alignment : 0;
}
inline int32_t FontSize(const GUIStyle& style) { return style.m_FontSize > 0 ? style.m_FontSize : 0; }
inline Rectf Shrink(const Rectf& r, const RectOffset& o)
{
    return Rectf(r.x + float(o.m_Left), r.y + float(o.m_Top), r.width - (float(o.m_Left) + float(o.m_Right)),
                 r.height - (float(o.m_Top) + float(o.m_Bottom)));
}
inline ColorRGBAf Multiply(const GUIStyleColor& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}
bool HasBackground(const GUIStyleState& state);
// Index 0 to 7 of the state drawn for the flags.
int32_t ChooseState(const GUIStyle& style, bool hover, bool active, bool on, bool focus);
// The image's size (0, 0 without one, or for text-only styles).
Vector2f ImageSize(const GUIStyle& style, const GUIContent& content);
// The generator for the text inside rect; null for image-only word-wrapping styles.
CachedTextGenerator* TextGenerator(const GUIStyle& style, const Rectf& rect, const GUIContent& content,
                                   const ColorRGBAf& color);
// The colour a measuring generator is keyed with.
ColorRGBAf MeasuringColor(const GUIStyle& style, const GUIState& state);
} // namespace guistyle
