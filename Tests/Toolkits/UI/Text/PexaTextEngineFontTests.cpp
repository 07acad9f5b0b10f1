// The text engine over an engine font made from DejaVu Sans: the baseline found from ')', advances rounded
// after scaling by size and density, and quads placed from the font's vertex rectangles.
#include "ScriptAPI/Math/Mathf.h"
#include "Tests/Toolkits/UI/Text/PexaEngineFontFixture.h"

namespace pexatexttest
{
using managed::Ref;

TEST_F(PexaTextEngineFontTest, BaselineAdvancesAndQuadsComeFromTheEngineFont)
{
    Ref<OrvelEngine::Font> font = NewFont(true);
    PexaText::engineFont = font;
    PexaText::nominalSize = 32;
    PexaText::densityFactor = 2.0f;
    PexaText::sizeScale = 1.5f;
    PexaText::RefreshMetrics(true);
    ASSERT_EQ(PexaText::requestSize, 16);

    OrvelEngine::CharacterInfo paren{};
    ASSERT_TRUE(font->GetCharacterInfo(u')', paren, 16, OrvelEngine::FontStyle::Normal));
    const float yMin = paren.vert.y, yMax = paren.vert.y + paren.vert.height;
    EXPECT_EQ(PexaText::baselineShift, OrvelEngine::Mathf::Round(yMax + (16.0f - yMax + yMin) * 0.5f));
    EXPECT_NE(PexaText::baselineShift, 0.0f);

    PexaText::RequestGlyphs(S(u"Wa").Get());
    OrvelEngine::CharacterInfo w{};
    ASSERT_TRUE(font->GetCharacterInfo(u'W', w, 16, OrvelEngine::FontStyle::Normal));
    EXPECT_EQ(PexaText::GlyphAdvance(u'W', 0), static_cast<float>(OrvelEngine::Mathf::RoundToInt(w.width * 3.0f)));
    PexaText::GlyphQuad* q = PexaText::LoadGlyph(u'W', 0);
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q->posMin.x, w.vert.get_xMin() * 3.0f);
    EXPECT_FLOAT_EQ(q->posMin.y, (w.vert.get_yMax() - PexaText::baselineShift) * 3.0f);
    EXPECT_FLOAT_EQ(q->posMax.y - q->posMin.y, -w.vert.height * 3.0f);
    EXPECT_EQ(q->advance, OrvelEngine::Mathf::Round(w.width * 3.0f));
    EXPECT_EQ(q->uvMin.x, w.uv.get_xMin());
    EXPECT_EQ(PexaText::LoadGlyph(0x1, 0), nullptr);

    // A face that answers for neither sample character: no shift.
    PexaText::engineFont = NewFont(false);
    PexaText::RefreshMetrics(true);
    EXPECT_EQ(PexaText::baselineShift, 0.0f);
    EXPECT_EQ(PexaText::GlyphAdvance(u'W', 0), 0.0f);
}
} // namespace pexatexttest
