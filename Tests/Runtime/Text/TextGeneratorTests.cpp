// The script text generator's native side: boxes, anchors and pivots, overflow modes and best fit.
#include <cfloat>
#include <set>

#include "Runtime/Text/TextGenerator.h"
#include "Tests/Runtime/Text/TextLayoutTestSupport.h"

namespace
{
class TextGeneratorTest : public TextLayoutFixture
{
protected:
    void SetUp() override
    {
        TextLayoutFixture::SetUp();
        m_Font = MakeBlockFont();
    }
    TextGenerationSettings Box(float width, float height)
    {
        TextGenerationSettings settings;
        settings.font = m_Font;
        settings.fontSize = 10;
        settings.extents = Vector2f(width, height);
        return settings;
    }
    Font* m_Font = nullptr;
};

TEST_F(TextGeneratorTest, AnEmptyStringGivesTheEndQuadOneCharacterAndOneLine)
{
    TextGenerator generator;
    EXPECT_TRUE(generator.Populate("", Box(100.0f, 40.0f)));
    EXPECT_EQ(generator.vertexCount, 4);
    EXPECT_EQ(generator.vertices.size(), 4u);
    EXPECT_EQ(generator.characters.size(), 1u);
    ASSERT_EQ(generator.lines.size(), 1u);
    EXPECT_EQ(generator.lines[0].height, 12);
    // New records stand ready to draw.
    EXPECT_EQ(generator.vertices[0].normal, Vector3f(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(generator.vertices[0].tangent.w, -1.0f);
}

TEST_F(TextGeneratorTest, ThePivotPutsTheBoxAroundTheOriginAndTheAnchorPlacesTheText)
{
    const Vector2f offset = GetTextGeneratorOffset(100.0001f, 40.0001f, 4, Vector2f(0.5f, 0.5f), true, 20.0001f);
    EXPECT_NEAR(offset.x, 0.0f, 0.001f);
    EXPECT_NEAR(offset.y, -10.0f, 0.001f);

    m_Font->SetLineSpacing(20.0f);
    TextGenerationSettings settings = Box(100.0f, 40.0f);
    settings.anchor = 4;
    settings.pivot = Vector2f(0.5f, 0.5f);
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("", settings));
    EXPECT_NEAR(generator.characters[0].cursorPos.x, 0.0f, 0.001f);
    EXPECT_NEAR(generator.characters[0].cursorPos.y, 10.0f, 0.001f); // the line spans 10 down to -10
    EXPECT_NEAR(generator.vertices[0].position.y, 10.0f, 0.001f);
}

TEST_F(TextGeneratorTest, ALowerAnchorOverATooTallLineTurnsIntoTheUpperOne)
{
    TextGenerationSettings settings = Box(100.0f, 10.0f);
    settings.anchor = 8;
    settings.pivot = Vector2f(0.0f, 1.0f);
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("AB", settings));
    EXPECT_EQ(generator.vertexCount, 0);
    EXPECT_TRUE(generator.lines.empty());
    ASSERT_EQ(generator.characters.size(), 3u);
    EXPECT_NEAR(generator.characters[0].cursorPos.y, 0.0f, 0.001f); // anchor 8 would give -10
}

TEST_F(TextGeneratorTest, BoundsFromTextReportTheLaidOutExtents)
{
    TextGenerationSettings settings = Box(100.0f, 5.0f);
    settings.verticalMode = 1;
    settings.horizontalMode = 1;
    settings.boundsFromText = true;
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("AB\nC", settings));
    EXPECT_EQ(generator.rectHeight, 24.0f);
    EXPECT_EQ(generator.rectWidth, 20.0f);
    EXPECT_EQ(generator.lines.size(), 2u);

    settings.boundsFromText = false;
    ASSERT_TRUE(generator.Populate("AB\nC", settings));
    EXPECT_NEAR(generator.rectHeight, 5.0f, 0.001f);
}

TEST_F(TextGeneratorTest, WithoutAFontNothingChanges)
{
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("AB", Box(100.0f, 40.0f)));
    TextGenerationSettings settings = Box(100.0f, 40.0f);
    settings.font = nullptr;
    EXPECT_FALSE(generator.Populate("CDE", settings));
    EXPECT_FALSE(generator.populated);
    EXPECT_EQ(generator.characters.size(), 3u);
}

TEST_F(TextGeneratorTest, VerticesFollowTheTextsCharactersNotItsBytes)
{
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("\xC3\xA9\xC3\xA9", Box(100.0f, 40.0f))); // two characters in four bytes
    EXPECT_EQ(generator.vertexCount, 12);
    EXPECT_EQ(generator.characters.size(), 3u);
    ASSERT_TRUE(generator.Populate("\xC3(", Box(100.0f, 40.0f))); // illegal: the empty text
    EXPECT_EQ(generator.characters.size(), 1u);
}

class TextGeneratorBestFitTest : public TextGeneratorTest
{
protected:
    // The largest size at which the text fits the box, one layout per size.
    int LargestFittingSize(Font* font, const char16_t* text, float height, int low, int high)
    {
        int best = -1;
        for (int size = low; size <= high; ++size)
        {
            TextLayoutSettings settings = Settings(text, font);
            settings.fontSize = size;
            settings.pixelCorrect = true;
            settings.maxWidth = 1000.0001f;
            settings.maxHeight = height + 0.0001f;
            std::vector<UIVertex> vertices;
            TextLayout layout(settings, vertices);
            if (layout.PrepareLayout() && layout.LayOutText())
                best = size;
        }
        return best;
    }
    // Size 40 between 10 and 40 in a box of the height, over DejaVu Sans with line spacing 19 at size 16.
    TextGenerationSettings BestFit(Font*& font, float height)
    {
        font = MakeDynamicFont("DejaVuSans.ttf", 16);
        font->SetLineSpacing(19.0f);
        TextGenerationSettings settings;
        settings.font = font;
        settings.fontSize = 40;
        settings.bestFit = true;
        settings.bestFitMinSize = 10;
        settings.bestFitMaxSize = 40;
        settings.extents = Vector2f(1000.0f, height);
        return settings;
    }
    std::set<int> RequestedSizes(Font& font, uint32_t c)
    {
        std::set<int> sizes;
        for (const CharacterInfo& info : font.GetCharacterRects())
            if (info.index == c)
                sizes.insert(info.size);
        return sizes;
    }
};

TEST_F(TextGeneratorBestFitTest, BisectsFromTheLargestSizeToTheLargestThatFits)
{
    Font* font = nullptr;
    TextGenerationSettings settings = BestFit(font, 35.0f);
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("Hello", settings));
    const std::set<int> probed = RequestedSizes(*font, 'H');
    const int expected = LargestFittingSize(font, u"Hello", 35.0f, 10, 40);
    ASSERT_GT(expected, 10);
    ASSERT_LT(expected, 40);
    EXPECT_EQ(generator.fontSizeUsedForBestFit, expected);
    EXPECT_TRUE(probed.count(40) == 1 && probed.count(25) == 1);
    EXPECT_LE(probed.size(), 7u); // about log2(30) + 2 passes
    EXPECT_EQ(expected, 29); // 19 x 29 / 16 rounds to 34
}

TEST_F(TextGeneratorBestFitTest, NothingFittingFallsBackToTheStartSizeAndMaximumBelowMinimumIsTheMinimum)
{
    Font* font = nullptr;
    TextGenerationSettings settings = BestFit(font, 1.0f);
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate("Hello", settings));
    EXPECT_EQ(generator.fontSizeUsedForBestFit, 40);

    settings.extents = Vector2f(1000.0f, 200.0f);
    settings.bestFitMinSize = 20;
    settings.bestFitMaxSize = 10;
    ASSERT_TRUE(generator.Populate("Hello", settings));
    EXPECT_EQ(generator.fontSizeUsedForBestFit, 20);
}
} // namespace
