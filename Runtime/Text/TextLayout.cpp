#include "Runtime/Text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Text/Font.h"
#include "Runtime/Text/FormatTagParser.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

int32_t SaturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

TextLayout::TextLayout(const TextLayoutSettings& settings, std::vector<UIVertex>& vertices)
    : m_Settings(settings), m_Vertices(vertices)
{
    // 4 x length + 4 must stay below 65536.
    m_CharCount = std::min<int32_t>(m_Settings.text.length, kMaxCharacters);
    const int32_t baseSize =
        m_Settings.fontSize != 0 || m_Settings.font == nullptr ? m_Settings.fontSize : m_Settings.font->GetFontSize();
    m_PixelSize = SaturatingInt(std::floor(double(baseSize) * m_Settings.sizeScale + 0.5));
    m_Stack = InitFormatStack(m_Settings.baseColor, m_PixelSize, uint32_t(m_Settings.fontStyle));
}

float TextLayout::Round(float value) const { return m_Settings.pixelCorrect ? std::floor(value + 0.5f) : value; }

void TextLayout::PrepareTags()
{
    m_Tags.clear();
    if (m_Settings.richText)
        ParseFormatTags(m_Settings.text.text, m_CharCount, m_Tags);
    m_MaterialCount = 1;
    for (FormatTag& tag : m_Tags)
    {
        const bool opening = (tag.flags & kFormatTagClosing) == 0;
        if (opening && (tag.flags & kFormatTagSize) != 0)
        {
            const double wanted = tag.size != 0
                                      ? double(tag.size) * m_Settings.tagSizeFactor * m_Settings.sizeScale
                                      : double(m_PixelSize) * m_Settings.tagSizeFactor;
            tag.size = SaturatingInt(wanted);
            if (tag.size > kMaxTagSize)
            {
                WarningString(Format("Font size %d in markup is too large; %d is used.", tag.size, int(kMaxTagSize)).c_str());
                tag.size = kMaxTagSize;
            }
        }
        if ((tag.flags & (kFormatTagMaterial | kFormatTagQuad)) != 0)
        {
            // A negative index would address before the first list: it is out of range like 8 or more.
            if (tag.material >= kMaxMaterials || tag.material < 0)
            {
                if (opening)
                    WarningString(Format("Only %d materials are allowed per TextMesh.", int(kMaxMaterials)).c_str());
                tag.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, tag.material + 1);
        }
    }
}

bool TextLayout::PrepareLayout()
{
    PrepareTags();
    int32_t minSize = m_PixelSize;
    for (const FormatTag& tag : m_Tags)
        if ((tag.flags & kFormatTagClosing) == 0 && (tag.flags & kFormatTagSize) != 0)
            minSize = std::min(minSize, tag.size);

    Font* font = m_Settings.font;
    if (font == nullptr)
    {
        ErrorString("Text cannot be laid out without a font.");
        m_Fits = false;
        return false;
    }
    const uint16_t space = ' ';
    font->CacheCharactersForText(&space, 1, m_PixelSize, uint32_t(m_Settings.fontStyle), std::vector<FormatTag>());
    font->CacheCharactersForText(m_Settings.text.text, m_CharCount, m_PixelSize, uint32_t(m_Settings.fontStyle),
                                 m_Tags);

    float spaceAdvance = font->GetCharacterWidth(' ', m_PixelSize, uint32_t(m_Settings.fontStyle));
    if (spaceAdvance == 0.0f)
        spaceAdvance = 4.0f;
    m_TabWidth = float(SaturatingInt(double(spaceAdvance) * m_Settings.tabSize));
    m_DefaultLineHeight = Round(font->GetLineSpacing(minSize) * m_Settings.lineSpacing);
    m_LineHeight = m_DefaultLineHeight;

    // Sized once; entries the run never reaches (markup, tabs that do not end a line) read as zero.
    const size_t slots = size_t(m_CharCount) + 1;
    m_CursorPositions.assign(slots, Vector2f());
    m_Advances.assign(slots, 0.0f);
    m_CharLineHeights.assign(slots, 0.0f);
    m_Vertices.resize(slots * 4);
    m_VertexWrite = 0;

    m_Fits = m_DefaultLineHeight <= m_Settings.maxHeight;
    return m_Fits;
}

Rectf TextLayout::GetTextRect() const
{
    switch (m_Settings.alignment)
    {
    case kTextAlignLeft:
        return Rectf(0.0f, 0.0f, Round(m_MaxLineWidth), m_PenY);
    case kTextAlignCenter:
        return Rectf(-Round(m_MaxLineWidth * 0.5f), 0.0f, Round(m_MaxLineWidth), m_PenY);
    case kTextAlignRight:
        return Rectf(-Round(m_MaxLineWidth), 0.0f, Round(m_MaxLineWidth), m_PenY);
    default:
        return Rectf(0.0f, 0.0f, 0.0f, m_PenY);
    }
}
