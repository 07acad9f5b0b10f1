// The text engine end to end on a bitmap font rendered from DejaVu Sans: a markup text laid out as a label
// lays it out, against quads computed independently from the rendered glyph table.
#include <map>
#include <string>
#include <utility>

#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Tools/BitmapFont/BitmapFontPage.h"

namespace pexatexttest
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

class PexaTextBitmapFontTest : public PexaTextTest
{
public:
    // The glyph table as the font's records hold it: kerning on the second glyph, after the first.
    Ref<UIFont> FontFromPage(const bitmapfont::Page& page)
    {
        Ref<UIFont> font = Make<UIFont>("DejaVu Sans");
        Ref<PexaFontData> data = font->get_glyphTable();
        data->charSize = page.pixelSize;
        data->textureWidth = page.width;
        data->textureHeight = page.height;
        for (const bitmapfont::Glyph& g : page.glyphs)
        {
            PexaGlyph* glyph = data->GetGlyph(g.code, true);
            glyph->x = g.x;
            glyph->y = g.y;
            glyph->width = g.width;
            glyph->height = g.height;
            glyph->offsetX = g.offsetX;
            glyph->offsetY = g.offsetY;
            glyph->advance = g.advance;
        }
        for (const bitmapfont::KerningPair& k : page.kerning)
            data->GetGlyph(k.next)->SetKerning(k.previous, k.amount);
        return font;
    }
};

TEST_F(PexaTextBitmapFontTest, AMarkupLabelLaysOutAsTheGlyphTableSays)
{
    bitmapfont::Page page;
    std::string error;
    std::u32string ascii;
    for (char32_t c = 32; c < 127; ++c)
        ascii.push_back(c);
    ASSERT_TRUE(bitmapfont::RenderPage(ORVEL_DEJAVU_FONT_DIR "/DejaVuSans.ttf", 20, ascii, 256, page, error)) << error;
    ASSERT_FALSE(page.kerning.empty());
    Ref<UIFont> font = FontFromPage(page);

    // The settings in the label's order, then the metrics, the line breaking and the emission.
    PexaText::nominalSize = 20;
    PexaText::styleFlags = OrvelEngine::FontStyle::Normal;
    PexaText::boxWidth = 400;
    PexaText::boxHeight = 200;
    PexaText::gradientOn = false;
    PexaText::markupOn = true;
    PexaText::premultiplyAlpha = false;
    PexaText::symbolMode = PexaText::SymbolsOff;
    PexaText::lineLimit = 0;
    PexaText::charSpacing = 0.0f;
    PexaText::lineSpacing = 0.0f;
    PexaText::sizeScale = 1.0f;
    PexaText::bitmapSource = font;
    PexaText::engineFont = nullptr;
    PexaText::densityFactor = 1.0f;
    PexaText::lineAlignment = PexaText::LeftAligned;
    PexaText::RefreshMetrics(true);
    Ref<System::String> broken;
    ASSERT_TRUE(PexaText::BreakIntoLines(S(u"[ff0000]AV[-] To [b]W[/b]y").Get(), broken, true));
    PexaText::baseTint = OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    PexaText::EmitGeometry(broken.Get(), verts.Get(), uvs.Get(), cols.Get());

    std::map<int32_t, bitmapfont::Glyph> glyphs;
    for (const bitmapfont::Glyph& g : page.glyphs)
        glyphs[g.code] = g;
    std::map<std::pair<int32_t, int32_t>, int32_t> kerning;
    for (const bitmapfont::KerningPair& k : page.kerning)
        kerning[{k.previous, k.next}] = k.amount;

    const std::u16string visible = u"AV To Wy";
    float pen = 0.0f;
    int32_t prev = 0, at = 0;
    for (char16_t c : visible)
    {
        const bitmapfont::Glyph& g = glyphs.at(c);
        const int32_t kern = prev != 0 && kerning.count({prev, c}) ? kerning[{prev, c}] : 0;
        const float left = pen + static_cast<float>(g.offsetX + kern), top = static_cast<float>(-g.offsetY);
        pen += static_cast<float>(g.advance + kern);
        prev = c;
        if (c == u' ')
            continue;
        const int32_t copies = c == u'W' ? 4 : 1;
        const float dx = c == u'W' ? PexaText::kBoldOffsets[0] : 0.0f, dy = c == u'W' ? PexaText::kBoldOffsets[1] : 0.0f;
        ASSERT_LE(at + 4 * copies, verts->size);
        const Vector3 bl = (*verts->buffer)[at], tr = (*verts->buffer)[at + 2];
        EXPECT_NEAR(bl.x, left - dx, 1e-4) << static_cast<char>(c);
        EXPECT_NEAR(bl.y, top - static_cast<float>(g.height) + dy, 1e-4) << static_cast<char>(c);
        EXPECT_NEAR(tr.x, left + static_cast<float>(g.width) + dx, 1e-4) << static_cast<char>(c);
        EXPECT_NEAR(tr.y, top + dy, 1e-4) << static_cast<char>(c);
        const Vector2 uvMin = (*uvs->buffer)[at], uvMax = (*uvs->buffer)[at + 2];
        EXPECT_NEAR(uvMin.x, static_cast<float>(g.x) / static_cast<float>(page.width), 1e-4);
        EXPECT_NEAR(uvMin.y, 1.0f - static_cast<float>(g.y + g.height) / static_cast<float>(page.height), 1e-4);
        EXPECT_NEAR(uvMax.x, static_cast<float>(g.x + g.width) / static_cast<float>(page.width), 1e-4);
        EXPECT_NEAR(uvMax.y, 1.0f - static_cast<float>(g.y) / static_cast<float>(page.height), 1e-4);
        const Color32 colour = (*cols->buffer)[at];
        const bool red = c == u'A' || c == u'V';
        EXPECT_EQ(colour.g, red ? 0 : 255) << static_cast<char>(c);
        EXPECT_EQ(colour.r, 255);
        at += 4 * copies;
    }
    EXPECT_EQ(verts->size, at);  // A, V, T, o, W (16), y
    EXPECT_EQ(at, 5 * 4 + 16);
    EXPECT_NE(kerning.count({'A', 'V'}) + kerning.count({'T', 'o'}), 0u);
}
} // namespace pexatexttest
