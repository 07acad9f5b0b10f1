// Rich text laid out in the built-in font against FreeType's own figures for DejaVu Sans: advances, pen
// positions with the font's kerning, line heights, and the wrapping points of a plain greedy breaker.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cfloat>
#include <cmath>

#include "Runtime/Text/TextLayout.h"
#include "Tests/Runtime/Text/BuiltinFontFixture.h"
#include "Tests/Runtime/Text/TextLayoutTestSupport.h"

namespace
{
// One run of the test text: its characters and how they are drawn.
struct TextRun
{
    std::u16string text;
    bool markup = false;
    int size = 24;
    bool bold = false;
    bool red = false;
};

struct RunCharacter
{
    uint16_t c;
    bool markup;
    int size;
    bool bold;
    bool red;
};

class FreeTypeFigures
{
public:
    FreeTypeFigures()
    {
        FT_Init_FreeType(&m_Library);
        FT_New_Face(m_Library, (std::string(ORVEL_DEJAVU_FONT_DIR) + "/DejaVuSans.ttf").c_str(), 0, &m_Face);
    }
    ~FreeTypeFigures()
    {
        FT_Done_Face(m_Face);
        FT_Done_FreeType(m_Library);
    }
    float Advance(uint16_t c, int size)
    {
        FT_Set_Char_Size(m_Face, 0, size * 64, 72, 72);
        FT_Load_Char(m_Face, c, FT_LOAD_NO_HINTING);
        return std::floor(float(m_Face->glyph->metrics.horiAdvance) / 64.0f + 0.5f);
    }
    float Height(int size)
    {
        FT_Set_Char_Size(m_Face, 0, size * 64, 72, 72);
        return float(m_Face->size->metrics.height) / 64.0f;
    }
    // The pair's kerning at the font's stored size of 16, in pixels.
    float Kerning(uint16_t first, uint16_t second)
    {
        FT_Set_Char_Size(m_Face, 0, 16 * 64, 72, 72);
        FT_Vector kern;
        FT_Get_Kerning(m_Face, FT_Get_Char_Index(m_Face, first), FT_Get_Char_Index(m_Face, second),
                       FT_KERNING_UNFITTED, &kern);
        return float(kern.x) / 64.0f;
    }

private:
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

class RichTextInBuiltinFontTest : public BuiltinFontTest
{
};

TEST_F(RichTextInBuiltinFontTest, LayoutMatchesFreeTypesFiguresAndAGreedyBreaker)
{
    const TextRun runs[] = {
        {u"Plain "},        {u"<b>", true},        {u"bold", false, 24, true},
        {u"</b>", true},    {u" "},                {u"<color=#ff0000>", true},
        {u"red", false, 24, false, true},          {u"</color>", true},
        {u" "},             {u"<size=32>", true},  {u"big", false, 32},
        {u"</size>", true}, {u" words AVAWAY To wrap and alongwordthatcannotfitatall end"},
    };
    std::u16string text;
    std::vector<RunCharacter> characters;
    for (const TextRun& run : runs)
        for (char16_t c : run.text)
        {
            text.push_back(c);
            characters.push_back({uint16_t(c), run.markup, run.size, run.bold, run.red});
        }

    Font* font = Builtin();
    ASSERT_NE(font, nullptr);
    const float maxWidth = 220.0f;
    TextLayoutSettings settings = Settings(text, font);
    settings.fontSize = 24;
    settings.richText = true;
    settings.maxWidth = maxWidth;
    const LaidOutText out = Lay(settings);
    ASSERT_TRUE(out.fits);

    // The reference: FreeType's advances, the font's kerning pairs (FreeType's at size 16) scaled to 24, spaces
    // as break points, a word too long for a line broken before the glyph that crosses the width.
    FreeTypeFigures figures;
    std::vector<int32_t> starts{0};
    std::vector<float> penBefore(text.size(), 0.0f), origins{0.0f};
    float pen = 0.0f, origin = 0.0f, spacesEnd = 0.0f;
    int32_t lineStart = 0, breakIndex = 0;
    int previous = -1;
    for (size_t i = 0; i < characters.size(); ++i)
    {
        const RunCharacter& rc = characters[i];
        penBefore[i] = pen;
        if (rc.markup)
            continue;
        if (rc.c == ' ')
        {
            pen += font->GetCharacterWidth(' ', rc.size, 0);
            breakIndex = int32_t(i) + 1;
            spacesEnd = pen;
            continue;
        }
        if (previous >= 0)
            pen += figures.Kerning(uint16_t(previous), rc.c) * 24.0f / 16.0f;
        const float advance = rc.bold ? font->GetCharacterWidth(rc.c, rc.size, kFontStyleBold) : figures.Advance(rc.c, rc.size);
        if (!rc.bold)
        {
            EXPECT_EQ(out.advances[i], advance) << "character " << i;
        }
        if (pen - origin + advance > maxWidth)
        {
            if (breakIndex == lineStart)
            {
                breakIndex = int32_t(i);
                spacesEnd = pen;
            }
            starts.push_back(breakIndex);
            origins.push_back(spacesEnd);
            origin = spacesEnd;
            lineStart = breakIndex;
        }
        pen += advance;
        previous = rc.c;
    }
    ASSERT_EQ(out.lineStarts, starts);
    ASSERT_GE(starts.size(), 4u);

    for (size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i].markup || characters[i].c == ' ')
            continue;
        size_t line = 0;
        while (line + 1 < starts.size() && starts[line + 1] <= int32_t(i))
            ++line;
        EXPECT_NEAR(out.cursors[i].x, penBefore[i] - origins[line], 0.001f) << "character " << i;
        if (!characters[i].red)
            continue;
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_EQ(out.vertices[i * 4 + v].color.GetUInt32(), ColorRGBA32(255, 0, 0, 255).GetUInt32());
        }
    }

    // Each line is as high as the font's line spacing at its largest size, within a pixel of FreeType's height.
    for (size_t line = 0; line < starts.size(); ++line)
    {
        const int32_t end = line + 1 < starts.size() ? starts[line + 1] : int32_t(text.size());
        int largest = 24;
        for (int32_t i = starts[line]; i < end; ++i)
            if (!characters[i].markup)
                largest = std::max(largest, characters[i].size);
        EXPECT_FLOAT_EQ(out.lineHeights[line], font->GetLineSpacing(largest)) << "line " << line;
        EXPECT_NEAR(out.lineHeights[line], figures.Height(largest), 1.0f) << "line " << line;
    }

    // Every visible glyph's texture rectangle holds rendered coverage.
    const AlphaMirrorDevice::Image& image = Mirror(*font);
    ASSERT_GT(image.width, 0);
    for (size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i].markup || characters[i].c == ' ')
            continue;
        const UIVertex* quad = &out.vertices[i * 4];
        const int x0 = int(std::floor(std::min(quad[3].uv.x, quad[1].uv.x) * float(image.width)));
        const int x1 = int(std::ceil(std::max(quad[3].uv.x, quad[1].uv.x) * float(image.width)));
        const int y0 = int(std::floor(std::min(quad[3].uv.y, quad[1].uv.y) * float(image.height)));
        const int y1 = int(std::ceil(std::max(quad[3].uv.y, quad[1].uv.y) * float(image.height)));
        int coverage = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
                coverage += image.texels[size_t(y) * size_t(image.width) + size_t(x)];
        EXPECT_GT(coverage, 0) << "character " << i;
    }
}
} // namespace
