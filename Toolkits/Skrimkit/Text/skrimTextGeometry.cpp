#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"

#include <algorithm>
#include <cmath>

#include "Toolkits/Skrimkit/Fonts/skrimKerningLookup.h"

namespace Skrimkit
{
using managed::Array;
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(skrimTextGeometryInput, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTextGeometryInput") {}

ORVEL_DEFINE_CLASS(skrimTextGeometry, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimTextGeometry")
{
    c.Abstract();
    c.Sealed();
}

namespace
{
constexpr Color32 kTextGeometryWhite(255, 255, 255, 255);

int32_t TextGeometryHexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Reads `digits` hex digits (1 or 2 per channel) from `at`; false when one is missing or not hexadecimal.
bool TextGeometryReadColor(String* text, int32_t at, int32_t digitsPerChannel, Color32& color)
{
    uint8_t channels[4] = {};
    for (int32_t k = 0; k < 4; ++k)
    {
        int32_t value = 0;
        for (int32_t d = 0; d < digitsPerChannel; ++d)
        {
            const int32_t index = at + k * digitsPerChannel + d;
            if (index >= text->get_Length())
                return false;
            const int32_t digit = TextGeometryHexValue(text->Chars()[index]);
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        channels[k] = static_cast<uint8_t>(digitsPerChannel == 1 ? value * 17 : value);
    }
    color = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}
} // namespace

void skrimTextGeometryInput::Ctor()
{
    settings = managed::New<skrimTextMeshSettings>();
    formattedText = ""_s;
}

void skrimTextGeometry::EnsureStatics()
{
    if (input == nullptr)
        input = managed::New<skrimTextGeometryInput>();
    if (channelColors == nullptr)
    {
        channelColors = Array<Color32>::New(4);
        (*channelColors)[0] = Color32(0, 0, 255, 0);
        (*channelColors)[1] = Color32(0, 255, 0, 0);
        (*channelColors)[2] = Color32(255, 0, 0, 0);
        (*channelColors)[3] = Color32(0, 0, 0, 255);
    }
}

Ref<skrimTextGeometryInput> skrimTextGeometry::PrepareInput(skrimTextMeshSettings* settings, skrimFontData* font,
                                                            String* formattedText)
{
    EnsureStatics();
    input->settings = Ref<skrimTextMeshSettings>(settings);
    input->font = Ref<skrimFontData>(font);
    input->formattedText = Ref<String>(formattedText);
    return input;
}

void skrimTextGeometry::GetBufferSizes(skrimTextGeometryInput* in, int32_t& vertexCount, int32_t& indexCount)
{
    const int32_t capacity = managed::NullCheck(managed::NullCheck(in)->settings.Get())->capacity;
    vertexCount = 4 * capacity;
    indexCount = 6 * capacity;
}

float skrimTextGeometry::LineAdvance(skrimTextGeometryInput* in)
{
    return (in->font->lineAdvance + in->settings->lineGap) * in->settings->textScale.y;
}

int32_t skrimTextGeometry::StyleCodeLength(char16_t letter)
{
    switch (letter)
    {
    case u'C':
        return 9;
    case u'G':
        return 17;
    case u'c':
        return 5;
    case u'g':
        return 9;
    default:
        return 0;
    }
}

int32_t skrimTextGeometry::ParseStyleCode(String* text, int32_t at)
{
    managed::NullCheck(text);
    if (at >= text->get_Length())
        return 0;
    const char16_t letter = text->Chars()[at];
    if (letter >= u'0' && letter <= u'9')
    {
        const int32_t count = gradientCount > 0 ? gradientCount : 1;
        gradientUOffset = static_cast<float>(letter - u'0') / static_cast<float>(count);
        return 1;
    }
    const int32_t length = StyleCodeLength(letter);
    if (length == 0)
        return 0;
    // The code takes its full length even when the text ends early; a short or bad code shows the error colour.
    bool ok = true;
    switch (letter)
    {
    case u'c':
        ok = TextGeometryReadColor(text, at + 1, 1, currentTopColor);
        currentBottomColor = currentTopColor;
        break;
    case u'C':
        ok = TextGeometryReadColor(text, at + 1, 2, currentTopColor);
        currentBottomColor = currentTopColor;
        break;
    case u'g':
        ok = TextGeometryReadColor(text, at + 1, 1, currentTopColor) &&
             TextGeometryReadColor(text, at + 5, 1, currentBottomColor);
        break;
    default:
        ok = TextGeometryReadColor(text, at + 1, 2, currentTopColor) &&
             TextGeometryReadColor(text, at + 9, 2, currentBottomColor);
        break;
    }
    if (!ok)
    {
        currentTopColor = ErrorColor();
        currentBottomColor = ErrorColor();
    }
    return length;
}

Vector2 skrimTextGeometry::MeasureLines(String* text, skrimTextGeometryInput* in)
{
    managed::NullCheck(text);
    Ref<skrimTextMeshSettings> settings = managed::NullCheck(managed::NullCheck(in)->settings.Get());
    Ref<skrimFontData> font = managed::NullCheck(in->font.Get());
    const float lineHeight = LineAdvance(in);
    const float sx = settings->textScale.x;
    const int32_t length = text->get_Length();
    skrimKerningLookup kerning(font.Get(), settings->applyKerning ? std::min(length, settings->capacity) : 0);
    float widest = 0.0f;
    float x = 0.0f;
    float height = 0.0f;
    int32_t glyphs = 0;
    for (int32_t i = 0; i < length && glyphs < settings->capacity; ++i)
    {
        const char16_t c = text->Chars()[i];
        if (c == u'\n')
        {
            widest = std::fmax(widest, x);
            x = 0.0f;
            height -= lineHeight;
            continue;
        }
        if (settings->inlineStyles && c == u'^' && i + 1 < length)
        {
            if (text->Chars()[i + 1] == u'^')
            {
                ++i;  // an escaped caret measures one caret
            }
            else
            {
                i += StyleCodeLength(text->Chars()[i + 1]);
                continue;
            }
        }
        int32_t mapped = 0;
        Ref<skrimFontGlyph> glyph = font->LookupGlyph(c, mapped);
        x += (managed::NullCheck(glyph.Get())->penAdvance + settings->letterSpacing) * sx;
        if (settings->applyKerning && i + 1 < length)
            x += kerning.Offset(c, text->Chars()[i + 1]) * sx;
        ++glyphs;
    }
    widest = std::fmax(widest, x);
    return Vector2(widest, height - lineHeight);
}

float skrimTextGeometry::AnchorYOffset(skrimTextGeometryInput* in, float height)
{
    const float lineHeight = LineAdvance(managed::NullCheck(in));
    const int32_t anchor = in->settings->anchorPoint;
    if (anchor < 0 || anchor > 8)
        return -lineHeight;
    switch (anchor / 3)
    {
    case 1:
    {
        float value = -height / 2.0f - lineHeight;
        const float unit = in->font->texelScale.y * in->settings->textScale.y;
        if (in->font->formatVersion >= 2 && unit != 0.0f)  // a zero texel would make the snap NaN
            value = std::floor(value / unit) * unit;
        return value;
    }
    case 2:
        return -height - lineHeight;
    default:
        return -lineHeight;
    }
}

float skrimTextGeometry::AlignXOffset(skrimTextGeometryInput* in, float width)
{
    const int32_t anchor = managed::NullCheck(in)->settings->anchorPoint;
    switch (anchor % 3)
    {
    case 1:
    {
        float value = -width / 2.0f;
        const float unit = in->font->texelScale.x * in->settings->textScale.x;
        if (in->font->formatVersion >= 2 && unit != 0.0f)
            value = std::floor(value / unit) * unit;
        return value;
    }
    case 2:
        return -width;
    default:
        return 0.0f;
    }
}

int32_t skrimTextGeometry::FillGeometry(Array<Vector3>* vertices, Array<Vector2>* uvs, Array<Vector2>* uv2s,
                                        Array<Color32>* colors, int32_t firstVertex, skrimTextGeometryInput* in)
{
    EnsureStatics();
    Ref<skrimTextMeshSettings> settings = managed::NullCheck(managed::NullCheck(in)->settings.Get());
    Ref<skrimFontData> font = managed::NullCheck(in->font.Get());
    Ref<String> text = managed::NullCheck(in->formattedText.Get());
    managed::NullCheck(vertices);
    managed::NullCheck(uvs);
    managed::NullCheck(colors);
    const bool gradients = font->hasGradients;
    if (gradients)
        managed::NullCheck(uv2s);
    currentTopColor = kTextGeometryWhite;
    currentBottomColor = kTextGeometryWhite;
    gradientCount = font->gradientCount;
    gradientUOffset = static_cast<float>(settings->gradientIndex) / static_cast<float>(gradientCount > 1 ? gradientCount : 1);

    const Vector2 size = MeasureLines(text.Get(), in);
    const float y0 = AnchorYOffset(in, size.y);
    const float lineHeight = LineAdvance(in);
    const float sx = settings->textScale.x;
    const float sy = settings->textScale.y;
    const int32_t capacity = settings->capacity;
    const int32_t length = text->get_Length();
    skrimKerningLookup kerning(font.Get(), settings->applyKerning ? std::min(length, capacity) : 0);
    float penX = 0.0f;
    float lineY = 0.0f;
    int32_t placed = 0;
    int32_t lineStart = 0;
    auto alignLine = [&]() {
        if (placed == lineStart)
            return;
        const float shift = AlignXOffset(in, penX);
        for (int32_t v = firstVertex + 4 * lineStart; v < firstVertex + 4 * placed; ++v)
            (*vertices)[v].x += shift;
    };
    for (int32_t p = 0; p < length && placed < capacity; ++p)
    {
        int32_t c = text->Chars()[p];
        int32_t mapped = 0;
        Ref<skrimFontGlyph> glyph = font->LookupGlyph(c, mapped);
        if (c == u'^')
            mapped = u'^';
        if (mapped == u'\n')
        {
            alignLine();
            penX = 0.0f;
            lineY -= lineHeight;
            lineStart = placed;
            continue;
        }
        if (settings->inlineStyles && c == u'^')
        {
            if (p + 1 < length && text->Chars()[p + 1] == u'^')
            {
                ++p;  // the escaped caret draws the second one
            }
            else
            {
                p += ParseStyleCode(text.Get(), p + 1);
                continue;
            }
        }
        managed::NullCheck(glyph.Get());
        const int32_t k = firstVertex + 4 * placed;
        const float y = y0 + lineY;
        const Vector3 s = glyph->quadStart;
        const Vector3 e = glyph->quadEnd;
        (*vertices)[k] = Vector3(penX + s.x * sx, y + s.y * sy, 0.0f);
        (*vertices)[k + 1] = Vector3(penX + e.x * sx, y + s.y * sy, 0.0f);
        (*vertices)[k + 2] = Vector3(penX + s.x * sx, y + e.y * sy, 0.0f);
        (*vertices)[k + 3] = Vector3(penX + e.x * sx, y + e.y * sy, 0.0f);
        const Vector3 us = glyph->uvStart;
        const Vector3 ue = glyph->uvEnd;
        if (glyph->uvRotated)
        {
            (*uvs)[k] = Vector2(ue.x, ue.y);
            (*uvs)[k + 1] = Vector2(ue.x, us.y);
            (*uvs)[k + 2] = Vector2(us.x, ue.y);
            (*uvs)[k + 3] = Vector2(us.x, us.y);
        }
        else
        {
            (*uvs)[k] = Vector2(us.x, us.y);
            (*uvs)[k + 1] = Vector2(ue.x, us.y);
            (*uvs)[k + 2] = Vector2(us.x, ue.y);
            (*uvs)[k + 3] = Vector2(ue.x, ue.y);
        }
        if (gradients)
        {
            Ref<Array<Vector2>> corners = managed::NullCheck(glyph->gradientUvs.Get());
            for (int32_t m = 0; m < 4; ++m)
                (*uv2s)[k + m] = Vector2((*corners)[m].x + gradientUOffset, (*corners)[m].y);
        }
        if (font->packedChannels)
        {
            const Color32 channel = (*channelColors)[glyph->channelIndex];
            for (int32_t m = 0; m < 4; ++m)
                (*colors)[k + m] = channel;
        }
        else
        {
            (*colors)[k] = currentTopColor;
            (*colors)[k + 1] = currentTopColor;
            (*colors)[k + 2] = currentBottomColor;
            (*colors)[k + 3] = currentBottomColor;
        }
        penX += (glyph->penAdvance + settings->letterSpacing) * sx;
        if (settings->applyKerning && p + 1 < length)
            penX += kerning.Offset(c, text->Chars()[p + 1]) * sx;
        ++placed;
    }
    alignLine();
    if (placed == capacity)
        return placed;
    for (int32_t slot = placed; slot < capacity; ++slot)
    {
        const int32_t k = firstVertex + 4 * slot;
        for (int32_t m = 0; m < 4; ++m)
        {
            (*vertices)[k + m] = Vector3(0.0f, 0.0f, 0.0f);
            (*uvs)[k + m] = Vector2(0.0f, 0.0f);
            if (gradients)
                (*uv2s)[k + m] = Vector2(0.0f, 0.0f);
            if (font->packedChannels)
                (*colors)[k + m] = Color32(0, 0, 0, 0);
            else
                (*colors)[k + m] = m < 2 ? currentTopColor : currentBottomColor;
        }
    }
    return placed;
}

void skrimTextGeometry::FillIndices(Array<int32_t>* indices, int32_t firstIndex, int32_t firstVertex,
                                    skrimTextGeometryInput* in)
{
    managed::NullCheck(indices);
    const int32_t capacity = managed::NullCheck(managed::NullCheck(in)->settings.Get())->capacity;
    for (int32_t slot = 0; slot < capacity; ++slot)
    {
        const int32_t b = firstVertex + 4 * slot;
        const int32_t at = firstIndex + 6 * slot;
        (*indices)[at] = b;
        (*indices)[at + 1] = b + 1;
        (*indices)[at + 2] = b + 3;
        (*indices)[at + 3] = b + 2;
        (*indices)[at + 4] = b;
        (*indices)[at + 5] = b + 3;
    }
}
} // namespace Skrimkit
