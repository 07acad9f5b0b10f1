// The text layout over a font of plain figures: lines, wrapping, alignment, tabs, height limits, markup.
#include <string>

#include "Tests/Runtime/Text/TextLayoutTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class TextLayoutTest : public TextLayoutFixture
{
protected:
    void SetUp() override
    {
        TextLayoutFixture::SetUp();
        m_Font = MakeBlockFont();
    }
    Font* m_Font = nullptr;
};

TEST_F(TextLayoutTest, AnEmptyTextIsOneLineOfTheDefaultHeightAndTheEndQuad)
{
    const LaidOutText out = Lay(Settings(u"", m_Font));
    EXPECT_TRUE(out.fits);
    EXPECT_EQ(out.vertices.size(), 4u);
    EXPECT_EQ(out.vertexCount, 4u);
    EXPECT_EQ(out.lineStarts, std::vector<int32_t>{0});
    EXPECT_EQ(out.lineHeights, std::vector<float>{12.0f});
    EXPECT_EQ(out.rect, Rectf(0.0f, 0.0f, 0.0f, 12.0f));
}

TEST_F(TextLayoutTest, GlyphsAdvanceWithKerningAndCarryTheirQuads)
{
    const LaidOutText out = Lay(Settings(u"AVB", m_Font));
    ASSERT_EQ(out.vertices.size(), 16u);
    // The caret stands before the pair's kerning; the glyph after it (10 - 2 for the pair (A, V)).
    EXPECT_EQ(out.cursors[1].x, 10.0f);
    EXPECT_EQ(out.cursors[2].x, 18.0f);
    EXPECT_EQ(out.advances[0], 10.0f);
    // The second glyph's quad: first corner (x + 1, y + 1), third (x + 9, y + 11).
    EXPECT_EQ(out.vertices[4].position, Vector3f(9.0f, 1.0f, 0.0f));
    EXPECT_EQ(out.vertices[6].position, Vector3f(17.0f, 11.0f, 0.0f));
    EXPECT_EQ(out.vertices[5].uv, Vector2f(0.1f, 0.1f));
    EXPECT_EQ(out.vertices[7].uv, Vector2f(0.0f, 0.0f));
    EXPECT_EQ(out.indices[0], (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4, 9, 10, 8, 10, 11, 8}));
    // Kerning moves the pen but is not part of the line width.
    EXPECT_EQ(out.maxLineWidth, 30.0f);
}

TEST_F(TextLayoutTest, ALineFeedStartsTheNextLineOneLineHeightDown)
{
    const LaidOutText out = Lay(Settings(u"A\nB", m_Font));
    EXPECT_EQ(out.lineStarts, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(out.cursors[2], Vector2f(0.0f, 12.0f));
    EXPECT_EQ(out.rect.height, 24.0f);
}

TEST_F(TextLayoutTest, WrappingBreaksWordsBetweenCharactersAndAfterSpaces)
{
    TextLayoutSettings settings = Settings(u"ABCDE", m_Font);
    settings.maxWidth = 25.0f;
    LaidOutText out = Lay(settings);
    EXPECT_EQ(out.lineStarts, (std::vector<int32_t>{0, 2, 4}));
    EXPECT_EQ(out.cursors[2], Vector2f(0.0f, 12.0f));
    EXPECT_EQ(out.cursors[4], Vector2f(0.0f, 24.0f));
    EXPECT_EQ(out.vertices[8].position, Vector3f(1.0f, 13.0f, 0.0f));

    // A glyph wider than the limit at the start of a line leaves an empty line before it.
    settings = Settings(u"W", m_Font);
    settings.maxWidth = 20.0f;
    out = Lay(settings);
    EXPECT_EQ(out.lineStarts, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(out.cursors[0], Vector2f(0.0f, 12.0f));
}

TEST_F(TextLayoutTest, TrailingSpacesCountForTheWidestLineButNotForAlignment)
{
    TextLayoutSettings settings = Settings(u"AB  CD", m_Font);
    settings.maxWidth = 45.0f;
    settings.alignment = kTextAlignRight;
    const LaidOutText out = Lay(settings);
    EXPECT_EQ(out.lineStarts, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(out.cursors[0].x, -20.0f); // "AB" ends at x = 0
    EXPECT_EQ(out.cursors[4], Vector2f(-20.0f, 12.0f));
    EXPECT_EQ(out.maxLineWidth, 30.0f);
}

TEST_F(TextLayoutTest, ACentredOddWidthIsShiftedByTheRoundedHalf)
{
    TextLayoutSettings settings = Settings(u"i", m_Font);
    settings.alignment = kTextAlignCenter;
    settings.pixelCorrect = true;
    const LaidOutText out = Lay(settings);
    EXPECT_EQ(out.cursors[0].x, -3.0f); // -floor(5 x 0.5 + 0.5)
    EXPECT_EQ(out.rect, Rectf(-3.0f, 0.0f, 5.0f, 12.0f));
}

TEST_F(TextLayoutTest, TabsStopAtMultiplesOfTheTabWidthOrEndTheLine)
{
    // Tab width 4 spaces of 5: stops every 20.
    TextLayoutSettings settings = Settings(u"A\tB", m_Font);
    LaidOutText out = Lay(settings);
    EXPECT_EQ(out.cursors[2], Vector2f(20.0f, 0.0f));
    EXPECT_EQ(out.advances[1], 0.0f);

    settings = Settings(u"AB\tC", m_Font);
    settings.maxWidth = 25.0f;
    out = Lay(settings);
    EXPECT_EQ(out.lineStarts, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(out.advances[2], 0.0f);
    EXPECT_EQ(out.cursors[3], Vector2f(0.0f, 12.0f));

    settings = Settings(u"AB\tC", m_Font);
    settings.tabSize = 0;
    out = Lay(settings);
    EXPECT_EQ(out.cursors[3], Vector2f(0.0f, 0.0f));
    EXPECT_EQ(out.vertices[12].position.x, 1.0f);
}

TEST_F(TextLayoutTest, TheHeightLimitStopsTheRunUnlessItKeepsGoing)
{
    TextLayoutSettings settings = Settings(u"A\nB\nC", m_Font);
    settings.maxHeight = 20.0f;
    LaidOutText out = Lay(settings);
    EXPECT_TRUE(out.prepared);
    EXPECT_FALSE(out.fits);
    EXPECT_EQ(out.lineStarts.size(), 1u);
    EXPECT_EQ(out.penY, 12.0f);

    settings.keepGoing = true;
    out = Lay(settings);
    EXPECT_FALSE(out.fits);
    EXPECT_EQ(out.lineStarts.size(), 3u);

    // A wrap that would pass the limit cuts the text: the glyph is taken back.
    settings = Settings(u"ABC", m_Font);
    settings.maxWidth = 25.0f;
    settings.maxHeight = 20.0f;
    out = Lay(settings);
    EXPECT_FALSE(out.fits);
    EXPECT_EQ(out.vertexCount, 8u);
    EXPECT_EQ(out.lineStarts, std::vector<int32_t>{0});
}

TEST_F(TextLayoutTest, MarkupCharactersAreDegenerateAndColourTheirRun)
{
    TextLayoutSettings settings = Settings(u"a<color=#ff0000>b</color>c", m_Font);
    settings.richText = true;
    const LaidOutText out = Lay(settings);
    ASSERT_EQ(out.tags.size(), 2u);
    // The tag's characters sit at the pen with no area and no indices.
    for (int v = 4; v < 4 * 16; ++v)
        EXPECT_EQ(out.vertices[v].position, Vector3f(10.0f, 0.0f, 0.0f)) << v;
    EXPECT_EQ(out.cursors[16].x, 10.0f);
    EXPECT_EQ(out.vertices[16 * 4].color.GetUInt32(), ColorRGBA32(255, 0, 0, 255).GetUInt32());
    EXPECT_EQ(out.vertices[25 * 4].color.GetUInt32(), ColorRGBA32(255, 255, 255, 255).GetUInt32());
    EXPECT_EQ(out.indices[0].size(), 18u);
    EXPECT_EQ(out.maxLineWidth, 30.0f);
}

TEST_F(TextLayoutTest, AQuadIsAsHighAsTheAscentAndAsWideAsItsAspect)
{
    TextLayoutSettings settings = Settings(u"<quad width=2 height=1>A", m_Font);
    settings.richText = true;
    const LaidOutText out = Lay(settings);
    const int last = 22; // the tag's last character carries the quad
    EXPECT_EQ(out.cursors[23].x, 20.0f);
    EXPECT_EQ(out.vertices[last * 4].position, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(out.vertices[last * 4 + 2].position, Vector3f(20.0f, 10.0f, 0.0f));
    EXPECT_EQ(out.vertices[last * 4].uv, Vector2f(0.0f, 1.0f));
    EXPECT_EQ(out.indices[0][0], uint16_t(last * 4 + 1));
}

TEST_F(TextLayoutTest, MaterialIndicesOutsideTheEightListsWarnAndUseTheFirst)
{
    for (const char16_t* text : {u"<material=9>A</material>", u"<material=-1>A</material>", u"<quad material=-3>A"})
    {
        LogCapture log;
        TextLayoutSettings settings = Settings(text, m_Font);
        settings.richText = true;
        const LaidOutText out = Lay(settings);
        EXPECT_TRUE(log.Contains("Only 8 materials are allowed per TextMesh.")) << log.Text();
        EXPECT_EQ(out.materialCount, 1);
        EXPECT_FALSE(out.indices[0].empty());
    }
    TextLayoutSettings settings = Settings(u"<material=2>A</material>", m_Font);
    settings.richText = true;
    const LaidOutText out = Lay(settings);
    EXPECT_EQ(out.materialCount, 3);
    EXPECT_EQ(out.indices[2].size(), 6u);
}

TEST_F(TextLayoutTest, MarkupSizesAreCappedWithAWarning)
{
    LogCapture log;
    TextLayoutSettings settings = Settings(u"<size=100000>A</size><size=99999999999>B</size>", m_Font);
    settings.richText = true;
    const LaidOutText out = Lay(settings);
    ASSERT_EQ(out.tags.size(), 4u);
    EXPECT_EQ(out.tags[0].size, 1000);
    EXPECT_EQ(out.tags[2].size, 1000);
    EXPECT_TRUE(log.Contains("is too large")) << log.Text();
}

TEST_F(TextLayoutTest, LongTextsStopAtTheCharacterLimit)
{
    const LaidOutText out = Lay(Settings(std::u16string(20000, u'A'), m_Font));
    EXPECT_EQ(out.vertices.size(), size_t(4 * 16382 + 4));
    EXPECT_EQ(out.cursors.size(), 16383u);
    EXPECT_EQ(out.indices[0].back(), uint16_t(4 * 16381));
}
} // namespace
