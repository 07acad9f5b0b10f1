// The cache of laid-out texts: keys, alignment from the anchor, placement, carets, frames and clearing.
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Tests/Runtime/Text/TextLayoutTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
int32_t s_CacheTestFrame = 0;

class TextGeneratorCacheTest : public TextLayoutFixture
{
protected:
    void SetUp() override
    {
        TextLayoutFixture::SetUp();
        InstallTextGeneratorCacheSlots();
        s_CacheTestFrame = 0;
        SetTextCacheFrameCounter([] { return s_CacheTestFrame; });
        m_Font = MakeBlockFont();
    }
    void TearDown() override
    {
        ClearCachedTextGenerators();
        SetTextCacheFrameCounter(nullptr);
        TextLayoutFixture::TearDown();
    }
    CachedTextGenerator* Lookup(const std::u16string& text, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255),
                                int anchor = 0, int alignment = 0, int fontSize = 0)
    {
        return GetCachedTextGenerator(MakeUTF16(text), m_Font, anchor, alignment, true, false, color, fontSize, 0.0f,
                                      4.0f, 1.0f, 0);
    }
    Font* m_Font = nullptr;
};

TEST_F(TextGeneratorCacheTest, TheSameKeyFindsTheSameEntryAndAnotherColourMakesAnother)
{
    CachedTextGenerator* first = Lookup(u"Score");
    EXPECT_EQ(Lookup(u"Score"), first);
    EXPECT_EQ(GetCachedTextGeneratorCount(), 1);
    CachedTextGenerator* red = Lookup(u"Score", ColorRGBA32(255, 0, 0, 255));
    EXPECT_NE(red, first);
    EXPECT_EQ(GetCachedTextGeneratorCount(), 2);
    EXPECT_NE(Lookup(u"Scores"), first);
}

TEST_F(TextGeneratorCacheTest, AnyAnchorFindsTheOldestLiveEntryOfTheTextAndBothZeroWrapsAreOneKey)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    s_CacheTestFrame = 10;
    CachedTextGenerator* right = Lookup(u"Name", white, 2);
    Lookup(u"Other", white, 2);
    CachedTextGenerator* middle = Lookup(u"Name", white, 4);
    ASSERT_NE(middle, right);
    EXPECT_EQ(Lookup(u"Name", white, 9), right);
    // The older entry goes stale: the next one of the text answers.
    s_CacheTestFrame = 14;
    Lookup(u"Name", white, 4);
    s_CacheTestFrame = 16;
    PurgeStaleTextGenerators();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 1);
    EXPECT_EQ(Lookup(u"Name", white, 9), middle);
    ClearCachedTextGenerators();
    CachedTextGenerator* fresh = Lookup(u"Name", white, 9);
    EXPECT_EQ(fresh->anchor, 0);
    EXPECT_EQ(GetCachedTextGeneratorCount(), 1);
    const auto wrapped = [&](float wrap) {
        return GetCachedTextGenerator(MakeUTF16(u"Name"), m_Font, 0, 0, true, false, white, 0, wrap, 4.0f, 1.0f, 0);
    };
    EXPECT_EQ(wrapped(-0.0f), wrapped(0.0f));
    EXPECT_NE(wrapped(40.0f), wrapped(0.0f));
}

TEST_F(TextGeneratorCacheTest, AnEntryHoldsTheTextAsAHiddenMeshWithItsRectangleAsBounds)
{
    CachedTextGenerator* entry = Lookup(u"AB\nC<material=1>D</material>");
    ASSERT_NE(entry->mesh, nullptr);
    const Mesh& mesh = *entry->mesh;
    EXPECT_EQ(mesh.GetHideFlags(), 13u);
    EXPECT_EQ(mesh.GetVertexCount(), uint32_t(4 * entry->text.length + 4));
    EXPECT_EQ(mesh.GetAvailableChannels(), 13u);
    ASSERT_EQ(mesh.GetSubMeshCount(), 2u);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 18u);
    EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 6u);
    EXPECT_EQ(entry->rect, Rectf(0.0f, 0.0f, 20.0f, 24.0f));
    EXPECT_EQ(mesh.GetBounds().GetCenter(), Vector3f(10.0f, 12.0f, 0.0f));
    EXPECT_EQ(mesh.GetBounds().GetExtent(), Vector3f(10.0f, 12.0f, 0.0f));
    EXPECT_EQ(entry->cursorPositions.size(), size_t(entry->text.length + 1));
}

TEST_F(TextGeneratorCacheTest, AlignmentThreeTakesTheAnchorsColumn)
{
    EXPECT_EQ(Lookup(u"x", ColorRGBA32(255, 255, 255, 255), 5, 3)->alignment, 2);
    EXPECT_EQ(Lookup(u"x", ColorRGBA32(255, 255, 255, 255), 7, 3)->alignment, 1);
    EXPECT_EQ(Lookup(u"x", ColorRGBA32(255, 255, 255, 255), 6, 3)->alignment, 0);
}

TEST_F(TextGeneratorCacheTest, SizeOverridesOnABitmapFontWarnOncePerNewEntryAndLeaveTheKey)
{
    LogCapture log;
    CachedTextGenerator* entry = Lookup(u"x", ColorRGBA32(255, 255, 255, 255), 0, 0, 20);
    EXPECT_EQ(entry->fontSize, 0);
    EXPECT_EQ(Lookup(u"x", ColorRGBA32(255, 255, 255, 255), 0, 0, 20), entry);
    size_t warnings = 0;
    for (const LogCapture::Line& line : log.Lines())
        warnings += line.text.find("Font size and style overrides are only supported for dynamic fonts.") !=
                    std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(TextGeneratorCacheTest, TheAnchorPlacesTheTextInsideTheRectangle)
{
    CachedTextGenerator entry;
    entry.rect = Rectf(0.0f, 0.0f, 30.0f, 20.0f);
    const Rectf box(0.0f, 0.0f, 100.0f, 50.0f);
    struct Case
    {
        int anchor;
        Vector2f offset;
    };
    const Case cases[] = {{0, Vector2f(0, 0)},   {4, Vector2f(50, 15)},  {8, Vector2f(100, 30)},
                          {6, Vector2f(0, 30)},  {2, Vector2f(100, 0)},  {9, Vector2f(0, 0)},
                          {-1, Vector2f(0, 0)}};
    for (const Case& c : cases)
    {
        entry.anchor = c.anchor;
        EXPECT_EQ(GetTextAnchorOffset(entry, box), c.offset) << c.anchor;
    }
    entry.anchor = 4;
    entry.pixelCorrect = true;
    EXPECT_EQ(GetTextAnchorOffset(entry, Rectf(0.0f, 0.0f, 101.0f, 51.0f)), Vector2f(51.0f, 16.0f));
}

TEST_F(TextGeneratorCacheTest, CaretIndicesAreClampedToTheText)
{
    CachedTextGenerator* entry = Lookup(u"ABC");
    const Rectf box(5.0f, 7.0f, 0.0f, 0.0f);
    EXPECT_EQ(GetCachedCursorPosition(*entry, box, -1), Vector2f(5.0f, 7.0f));
    EXPECT_EQ(GetCachedCursorPosition(*entry, box, 1), Vector2f(15.0f, 7.0f));
    EXPECT_EQ(GetCachedCursorPosition(*entry, box, 99), Vector2f(35.0f, 7.0f));
    EXPECT_EQ(GetCachedCursorPosition(*entry, box, 16383), Vector2f(35.0f, 7.0f));
}

TEST_F(TextGeneratorCacheTest, EntriesUnusedForMoreThanFiveFramesArePurged)
{
    s_CacheTestFrame = 10;
    Lookup(u"kept");
    ASSERT_EQ(Lookup(u"kept")->lastUsedFrame, 10);
    Lookup(u"new"); // never drawn: stamped 0
    s_CacheTestFrame = 11;
    PurgeStaleTextGenerators();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 1);
    for (s_CacheTestFrame = 12; s_CacheTestFrame <= 15; ++s_CacheTestFrame)
        PurgeStaleTextGenerators();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 1);
    s_CacheTestFrame = 16;
    PurgeStaleTextGenerators();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 0);
}

TEST_F(TextGeneratorCacheTest, AFontRebuildEmptiesTheCacheThroughItsSlot)
{
    CachedTextGenerator* before = Lookup(u"A");
    s_CacheTestFrame = 3;
    ASSERT_EQ(Lookup(u"A"), before);
    ClearTextGeneratorCache();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 0);
    EXPECT_EQ(Lookup(u"A")->lastUsedFrame, 0); // a new entry: a miss
}

TEST_F(TextGeneratorCacheTest, ThePlayerLoopAndStartUpReachTheCache)
{
    EXPECT_EQ(GetPlayerLoopSlots().expireTextGenerators, &PurgeStaleTextGenerators);
    EXPECT_EQ(GetEngineStartupSlots().clearTextGeneratorCache, &ClearCachedTextGenerators);
    Lookup(u"A");
    s_CacheTestFrame = 7;
    GetPlayerLoopSlots().expireTextGenerators();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 0);
    Lookup(u"A");
    GetEngineStartupSlots().clearTextGeneratorCache();
    EXPECT_EQ(GetCachedTextGeneratorCount(), 0);
}

TEST_F(TextGeneratorCacheTest, WithoutAnyFontTheEntryHasNoMeshAndOneError)
{
    LogCapture log;
    CachedTextGenerator* entry = GetCachedTextGenerator(MakeUTF16(u"x"), nullptr, 0, 0, false, false,
                                                        ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mesh, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(GetCachedCursorPosition(*entry, Rectf(1.0f, 2.0f, 0.0f, 0.0f), 0), Vector2f(1.0f, 2.0f));
}
} // namespace
