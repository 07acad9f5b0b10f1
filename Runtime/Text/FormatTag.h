#pragma once
// Rich-text tags as the markup parser hands them over, and the stack of formatting in force that both the
// glyph requests and the text layout walk.
#include <cstdint>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rect.h"

enum FormatTagFlags : int32_t
{
    kFormatTagBold = 1,
    kFormatTagItalic = 2,
    kFormatTagColor = 4,
    kFormatTagSize = 8,
    kFormatTagMaterial = 16,
    kFormatTagQuad = 32,
    kFormatTagClosing = 0x8000,
};

struct FormatTag
{
    int32_t start = 0;  // index of the tag's '<'
    int32_t length = 0; // characters of the tag
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f, quadY = 0.0f, quadWidth = 1.0f, quadHeight = 1.0f;
    int32_t flags = 0;
};

struct FormatState
{
    uint32_t style = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;
    int32_t material = 0;
    Rectf quad = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
};

typedef std::vector<FormatState> FormatStack;

// One entry: the style, colour and size given, material 0, quad (0, 0, 1, 1).
FormatStack InitFormatStack(ColorRGBA32 color, int32_t size, uint32_t style);
// A closing tag pops the top entry (never the first); any other pushes a copy changed by the tag's bits.
void ApplyFormatTag(FormatStack& stack, const FormatTag& tag);
