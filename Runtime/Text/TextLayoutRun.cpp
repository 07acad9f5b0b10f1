// The run of the text layout: markup, glyphs, spaces, tabs, line breaks, wrapping and line placement.
#include <algorithm>
#include <cmath>

#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayout.h"

namespace
{
const uint16_t kLayoutTab = 0x09;
const uint16_t kLayoutLineFeed = 0x0A;
const uint16_t kLayoutSpace = 0x20;
} // namespace

bool TextLayout::LayOutText()
{
    if (m_Settings.font == nullptr || m_CursorPositions.empty())
        return false;
    for (int32_t n = 0; n <= m_CharCount; ++n)
    {
        n = ApplyFormatTags(n);
        const uint16_t c = n == m_CharCount ? kLayoutLineFeed : m_Settings.text.text[n];
        m_CursorPositions[n] = Vector2f(m_PenX, m_PenY);
        switch (c)
        {
        case kLayoutTab:
            if (!PlaceTab(n))
                return false;
            break;
        case kLayoutSpace:
            PlaceSpace(n);
            break;
        case kLayoutLineFeed:
            if (!LineFeed(n))
            {
                m_Fits = m_Fits && n == m_CharCount;
                if (!m_Settings.keepGoing)
                    return m_Fits;
            }
            break;
        default:
            if (!PlaceGlyph(c, n))
                return false;
            break;
        }
    }
    return m_Fits;
}

uint32_t TextLayout::WriteQuadAtPen()
{
    const uint32_t first = m_VertexWrite;
    if (size_t(first) + 4 > m_Vertices.size())
        return first;
    for (uint32_t v = 0; v < 4; ++v)
        m_Vertices[first + v].position = Vector3f(m_PenX, m_PenY, 0.0f);
    m_VertexWrite += 4;
    return first;
}

int32_t TextLayout::ApplyFormatTags(int32_t n)
{
    while (m_NextTag < m_Tags.size() && m_Tags[m_NextTag].start <= n)
    {
        const FormatTag& tag = m_Tags[m_NextTag++];
        const int32_t first = n;
        const bool pastLimit = int64_t(n) + tag.length > m_CharCount;
        n = pastLimit ? m_CharCount : n + std::max(tag.length, 0);
        // Markup characters keep their vertex slots as degenerate quads.
        for (int32_t i = first; i < n; ++i)
        {
            WriteQuadAtPen();
            m_CursorPositions[i] = Vector2f(m_PenX, m_PenY);
            m_CharLineHeights[i] = m_LineHeight;
        }
        ApplyFormatTag(m_Stack, tag);
        if ((tag.flags & kFormatTagQuad) != 0 && (tag.flags & kFormatTagClosing) == 0 && n > first)
            PlaceQuadTag(tag, n - 1);
        if (pastLimit)
            break;
    }
    const FormatState& top = m_Stack.back();
    m_CharLineHeights[n] = Round(m_Settings.font->GetLineSpacing(top.size) * m_Settings.lineSpacing);
    return n;
}

void TextLayout::PlaceQuadTag(const FormatTag& tag, int32_t lastCharacter)
{
    const FormatState& top = m_Stack.back();
    const Font& font = *m_Settings.font;
    const float ascent = font.GetAscent();
    const int32_t fontSize = font.GetFontSize();
    float height = ascent;
    if (fontSize != 0)
        height = ascent * float(top.size != 0 ? top.size : fontSize) / float(fontSize);
    float width = tag.quadHeight != 0.0f ? height * tag.quadWidth / tag.quadHeight : 0.0f;
    if (!std::isfinite(width))
        width = 0.0f;
    const uint32_t base = uint32_t(lastCharacter) * 4;
    if (size_t(base) + 4 > m_Vertices.size())
        return;
    const float x = m_PenX, y = m_PenY;
    const Vector3f positions[4] = {Vector3f(x, y + ascent - height, 0.0f), Vector3f(x + width, y + ascent - height, 0.0f),
                                   Vector3f(x + width, y + ascent, 0.0f), Vector3f(x, y + ascent, 0.0f)};
    const Vector2f uvs[4] = {Vector2f(tag.quadX, tag.quadY + tag.quadHeight),
                             Vector2f(tag.quadX + tag.quadWidth, tag.quadY + tag.quadHeight),
                             Vector2f(tag.quadX + tag.quadWidth, tag.quadY), Vector2f(tag.quadX, tag.quadY)};
    for (uint32_t v = 0; v < 4; ++v)
    {
        m_Vertices[base + v].position = positions[v];
        m_Vertices[base + v].uv = uvs[v];
        m_Vertices[base + v].color = top.color;
    }
    m_PenX += Round(width);
    m_LineWidth = m_PenX;
    m_LineHeight = std::max(m_LineHeight, height);
    const uint16_t b = uint16_t(base);
    m_Indices[top.material].Append6(uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b);
}

bool TextLayout::PlaceGlyph(uint16_t c, int32_t n)
{
    const FormatState& top = m_Stack.back();
    Font& font = *m_Settings.font;
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(c, top.size, top.style, vert, uv, flipped);
    const float advance = Round(font.GetCharacterWidth(c, top.size, top.style));
    const float vx = Round(vert.x), vy = Round(vert.y), vw = Round(vert.width), vh = Round(vert.height);
    m_Advances[n] = advance;

    if (m_PreviousGlyph >= 0 && !font.GetKerningValues().empty())
    {
        float kerning = font.GetKerningAmount(uint16_t(m_PreviousGlyph), c);
        if (m_PixelSize != 0 && font.GetFontSize() != 0)
            kerning = kerning * float(m_PixelSize) / float(font.GetFontSize());
        m_PenX += Round(kerning);
    }

    const uint32_t base = WriteQuadAtPen();
    if (size_t(base) + 4 <= m_Vertices.size())
    {
        const float x = m_PenX, y = m_PenY;
        UIVertex* out = &m_Vertices[base];
        out[0].position = Vector3f(x + vx, y - vy, 0.0f);
        out[1].position = Vector3f(x + vx + vw, y - vy, 0.0f);
        out[2].position = Vector3f(x + vx + vw, y - (vy + vh), 0.0f);
        out[3].position = Vector3f(x + vx, y - (vy + vh), 0.0f);
        out[1].uv = Vector2f(uv.x + uv.width, uv.y + uv.height);
        out[3].uv = Vector2f(uv.x, uv.y);
        out[0].uv = flipped ? Vector2f(uv.x + uv.width, uv.y) : Vector2f(uv.x, uv.y + uv.height);
        out[2].uv = flipped ? Vector2f(uv.x, uv.y + uv.height) : Vector2f(uv.x + uv.width, uv.y);
        for (uint32_t v = 0; v < 4; ++v)
            out[v].color = top.color;
        const uint16_t b = uint16_t(base);
        m_Indices[top.material].Append6(uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b);
    }
    m_LineHeight = std::max(m_LineHeight, m_CharLineHeights[n]);

    if (m_Settings.maxWidth > 0.0f && m_PenX + advance > m_Settings.maxWidth && !BreakLine(n))
        return false;

    m_WordWidth += advance;
    m_PenX += advance;
    m_LineWidth += m_PendingSpaceWidth + advance;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_PreviousGlyph = c;
    return true;
}

float TextLayout::LargestLineHeight(int32_t first, int32_t end) const
{
    float largest = 0.0f;
    for (int32_t i = first; i < end; ++i)
        largest = std::max(largest, m_CharLineHeights[i]);
    return largest;
}

bool TextLayout::BreakLine(int32_t n)
{
    if (m_BreakIndex == m_LineStart)
    {
        // No break point on this line: break right before this glyph.
        m_BreakIndex = n;
        m_WordWidth = 0.0f;
        m_SpacesStartX = m_SpacesEndX = m_PenX;
    }
    float closedHeight = m_BreakIndex > m_LineStart ? LargestLineHeight(m_LineStart, m_BreakIndex)
                                                    : m_CharLineHeights[m_LineStart];
    m_LineHeight = std::max(m_DefaultLineHeight, LargestLineHeight(m_BreakIndex, n + 1));

    bool cut = false;
    if (closedHeight + m_PenY + m_LineHeight > m_Settings.maxHeight)
    {
        m_Fits = false;
        if (!m_Settings.keepGoing)
        {
            cut = true;
            closedHeight = std::max(closedHeight, LargestLineHeight(m_BreakIndex, n));
        }
    }
    AdjustBaseline(m_LineStart, cut ? n : m_BreakIndex, closedHeight);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(closedHeight);

    if (cut)
    {
        // The glyph is taken back; its indices stay in the list past the vertices in use.
        m_VertexWrite = m_VertexWrite >= 4 ? m_VertexWrite - 4 : 0;
        AlignLine(m_LineStart, n - m_PendingSpaceCount, m_PenX - m_PendingSpaceWidth);
        m_MaxLineWidth = std::max(m_MaxLineWidth, m_PenX);
        m_PenY += closedHeight;
        return false;
    }

    AlignLine(m_LineStart, m_BreakIndex, m_SpacesStartX);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_SpacesEndX);
    m_PenY += closedHeight;
    MoveCharacters(m_BreakIndex, n + 1, -m_SpacesEndX, closedHeight);
    m_PenX -= m_SpacesEndX;
    m_LineWidth = m_WordWidth;
    m_LineStart = m_BreakIndex;
    m_SpacesStartX = m_SpacesEndX = 0.0f;
    return true;
}

void TextLayout::PlaceSpace(int32_t n)
{
    WriteQuadAtPen();
    const FormatState& top = m_Stack.back();
    const float advance = m_Settings.font->GetCharacterWidth(' ', top.size, top.style);
    m_Advances[n] = advance;
    if (m_PendingSpaceCount == 0)
        m_SpacesStartX = m_PenX;
    m_PendingSpaceWidth += advance;
    m_PendingSpaceCount += 1;
    m_BreakIndex = n + 1;
    m_WordWidth = 0.0f;
    m_PenX += advance;
    m_SpacesEndX = m_PenX;
}

bool TextLayout::PlaceTab(int32_t n)
{
    if (m_PendingSpaceCount == 0)
        m_SpacesStartX = m_PenX;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    // A tab width of 0 puts every stop at 0.
    const float stop = m_TabWidth > 0.0f ? m_TabWidth * (std::floor(m_PenX / m_TabWidth) + 1.0f) : 0.0f;
    if (m_Settings.maxWidth > 0.0f && stop > m_Settings.maxWidth)
    {
        CloseLineAt(n);
        if (m_PenY + m_CharLineHeights[n] > m_Settings.maxHeight)
        {
            m_Fits = false;
            if (!m_Settings.keepGoing)
                return false;
        }
        ResetLine(n);
        return true;
    }
    m_PenX = stop;
    m_LineWidth = stop;
    WriteQuadAtPen();
    m_BreakIndex = n + 1;
    m_WordWidth = 0.0f;
    m_SpacesEndX = m_PenX;
    return true;
}

void TextLayout::CloseLineAt(int32_t n)
{
    WriteQuadAtPen();
    m_Advances[n] = 0.0f;
    AlignLine(m_LineStart, n + 1, m_LineWidth);
    AdjustBaseline(m_LineStart, n + 1, m_LineHeight);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_LineHeight);
    m_MaxLineWidth = std::max(m_MaxLineWidth, m_LineWidth);
    m_PenY += m_LineHeight;
}

bool TextLayout::LineFeed(int32_t n)
{
    CloseLineAt(n);
    if (m_PenY + m_CharLineHeights[n] > m_Settings.maxHeight)
    {
        if (m_Settings.keepGoing)
            ResetLine(n);
        return false;
    }
    ResetLine(n);
    return true;
}

void TextLayout::ResetLine(int32_t n)
{
    m_LineHeight = m_DefaultLineHeight;
    m_PenX = 0.0f;
    m_LineWidth = 0.0f;
    m_PendingSpaceWidth = 0.0f;
    m_PendingSpaceCount = 0;
    m_LineStart = m_BreakIndex = n + 1;
}

void TextLayout::AlignLine(int32_t first, int32_t end, float width)
{
    float dx = 0.0f;
    if (m_Settings.alignment == kTextAlignCenter)
        dx = -Round(width * 0.5f);
    else if (m_Settings.alignment == kTextAlignRight)
        dx = -width;
    if (dx != 0.0f)
        MoveCharacters(first, end, dx, 0.0f);
}

void TextLayout::AdjustBaseline(int32_t first, int32_t end, float height)
{
    const Font& font = *m_Settings.font;
    float adjustment = 0.0f;
    if (font.IsDynamic())
    {
        const float lineHeight = m_Settings.lineSpacing > 0.0f ? height / m_Settings.lineSpacing : height;
        const float fontSize = float(font.GetFontSize());
        if (fontSize != 0.0f && font.GetLineSpacingValue() != 0.0f)
            adjustment = Round(font.GetAscent() * (font.GetSizeForLineHeight(lineHeight) / fontSize - 1.0f));
    }
    else
        adjustment = height - m_DefaultLineHeight;
    if (adjustment != 0.0f && std::isfinite(adjustment))
        MoveCharacters(first, end, 0.0f, adjustment);
}

void TextLayout::MoveCharacters(int32_t first, int32_t end, float dx, float dy)
{
    first = std::max(first, 0);
    end = std::min(end, m_CharCount + 1);
    for (int32_t i = first; i < end; ++i)
    {
        m_CursorPositions[i].x += dx;
        m_CursorPositions[i].y += dy;
        const uint32_t base = uint32_t(i) * 4;
        for (uint32_t v = base; v < base + 4 && v < m_VertexWrite; ++v)
        {
            m_Vertices[v].position.x += dx;
            m_Vertices[v].position.y += dy;
        }
    }
}
