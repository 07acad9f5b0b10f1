// Dynamic glyphs: what is rendered for a request, where it is packed, what reaches the texture, and how a
// full texture is rebuilt and grown.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Tests/Runtime/Text/FontTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class DynamicGlyphTest : public FontFixture
{
protected:
    const CharacterInfo* Record(Font& font, uint32_t c, int size = 0, int style = 0)
    {
        for (const CharacterInfo& info : font.GetCharacterRects())
            if (info.index == c && info.size == size && info.style == style)
                return &info;
        return nullptr;
    }
};

// FreeType's own rendering of a character of a DejaVu file, as the font renders in mode 0.
struct DynamicGlyphReference
{
    int width = 0, rows = 0, left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> texels;

    static DynamicGlyphReference Of(const std::string& file, uint32_t c, int size)
    {
        DynamicGlyphReference glyph;
        FT_Library library;
        FT_Init_FreeType(&library);
        FT_Face face;
        FT_New_Face(library, (std::string(ORVEL_DEJAVU_FONT_DIR) + "/" + file).c_str(), 0, &face);
        FT_Set_Char_Size(face, 0, size * 64, 72, 72);
        FT_Load_Char(face, c, FT_LOAD_NO_HINTING);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.width = int(bitmap.width);
        glyph.rows = int(bitmap.rows);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.advance = std::floor(float(face->glyph->metrics.horiAdvance) / 64.0f + 0.5f);
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.texels.push_back(bitmap.buffer[y * bitmap.pitch + x]);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return glyph;
    }
};

TEST_F(DynamicGlyphTest, TheFirstGlyphGoesToTheFirstCellsCorner)
{
    Font* font = MakeDynamicFont("DejaVuSans.ttf", 16);
    font->SetAscent(12.0f);
    EXPECT_EQ(m_Device.fullClears, 1);
    EXPECT_EQ(font->GetCellSize(), 128u); // NextPowerOfTwo(8 × 16)
    ASSERT_TRUE(Request(*font, u"A"));
    const DynamicGlyphReference expected = DynamicGlyphReference::Of("DejaVuSans.ttf", 'A', 16);
    const CharacterInfo* info = Record(*font, 'A');
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(font->GetCellIndex(), 0u);
    ASSERT_EQ(font->GetPlacedRects().size(), 1u);
    EXPECT_EQ(font->GetPlacedRects()[0].x, 0);
    EXPECT_EQ(font->GetPlacedRects()[0].y, 0);
    EXPECT_EQ(font->GetPlacedRects()[0].width, expected.width + 1);
    EXPECT_EQ(info->uv.x, 0.0f);
    EXPECT_FLOAT_EQ(info->uv.height, -float(expected.rows) / 256.0f);
    EXPECT_FLOAT_EQ(info->uv.y, float(expected.rows) / 256.0f);
    EXPECT_EQ(info->vert, Rectf(float(expected.left), float(expected.top) - 12.0f, float(expected.width),
                                -float(expected.rows)));
    EXPECT_EQ(info->width, expected.advance);
    EXPECT_FALSE(info->flipped);
    // The texels of the box are FreeType's, top row at the lowest texel row.
    const AlphaMirrorDevice::Image& image = Mirror(*font);
    for (int y = 0; y < expected.rows; ++y)
        for (int x = 0; x < expected.width; ++x)
            ASSERT_EQ(image.texels[size_t(y) * 256 + size_t(x)], expected.texels[size_t(y * expected.width + x)])
                << x << "," << y;
    EXPECT_EQ(image.texels[size_t(expected.rows) * 256], 0); // cleared below the glyph
}

TEST_F(DynamicGlyphTest, AGlyphWiderThanHighIsStoredRotated)
{
    Font* font = MakeDynamicFont("DejaVuSans.ttf", 16);
    ASSERT_TRUE(Request(*font, u"-"));
    const DynamicGlyphReference dash = DynamicGlyphReference::Of("DejaVuSans.ttf", '-', 16);
    ASSERT_GT(dash.width, dash.rows);
    const CharacterInfo* info = Record(*font, '-');
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->flipped);
    EXPECT_FLOAT_EQ(info->uv.width * 256.0f, float(dash.rows));
    EXPECT_FLOAT_EQ(-info->uv.height * 256.0f, float(dash.width));
    EXPECT_EQ(info->vert.width, float(dash.width));
    // Stored (x', y') = source (W − 1 − y', H − 1 − x').
    const AlphaMirrorDevice::Image& image = Mirror(*font);
    for (int y = 0; y < dash.width; ++y)
        for (int x = 0; x < dash.rows; ++x)
            EXPECT_EQ(image.texels[size_t(y) * 256 + size_t(x)],
                      dash.texels[size_t((dash.rows - 1 - x) * dash.width + (dash.width - 1 - y))]);
}

TEST_F(DynamicGlyphTest, RepeatsOnlyStampAndSizesAndStylesKeepTheirOwnRecords)
{
    Font* font = MakeDynamicFont("DejaVuSans.ttf", 16);
    ASSERT_TRUE(Request(*font, u"AA"));
    const int uploads = m_Device.rectUploads;
    ASSERT_TRUE(Request(*font, u"A", 16));
    EXPECT_EQ(m_Device.rectUploads, uploads);
    EXPECT_EQ(font->GetCharacterRects().size(), 1u);
    ASSERT_TRUE(Request(*font, u"A", 24));
    EXPECT_EQ(font->GetAsciiSlot('A').width, DynamicGlyphReference::Of("DejaVuSans.ttf", 'A', 16).advance);
    ASSERT_EQ(font->GetSizedCharacterTable().size(), 1u);
    EXPECT_EQ(font->GetSizedCharacterTable()[0].size, 24);
    EXPECT_TRUE(font->HasCharacter('A', 24, 0));
    EXPECT_FALSE(font->HasCharacter('A', 24, kFontStyleBold));

    // Control characters are never cached; surrogate halves are looked up and packed one by one, and a
    // character no face has is recorded empty and counts as present.
    ASSERT_TRUE(Request(*font, u"\t\n\U0001F600"));
    EXPECT_EQ(font->GetCharacterRects().size(), 4u);
    EXPECT_EQ(Record(*font, '\t'), nullptr);
    ASSERT_NE(Record(*font, 0xD83D), nullptr);
    ASSERT_NE(Record(*font, 0xDE00), nullptr);
    EXPECT_EQ(Record(*font, 0xD83D)->width, 0.0f);
    ASSERT_TRUE(Request(*font, u"\U0001F600"));
    EXPECT_EQ(font->GetCharacterRects().size(), 4u);
}

TEST_F(DynamicGlyphTest, AnASCIICharacterNoFaceRendersIsPackedOnce)
{
    Font* font = MakeSystemFont({"Missing"}, 16);
    font->FinishLoad(0);
    ASSERT_TRUE(Request(*font, u"AB"));
    ASSERT_TRUE(Request(*font, u"AB"));
    EXPECT_EQ(font->GetCharacterRects().size(), 2u);
    EXPECT_EQ(font->GetAsciiSlot('A').width, 0.0f);
    EXPECT_TRUE(font->IsCharacterAvailable('A'));
    EXPECT_FALSE(font->IsCharacterAvailable('\n'));
}

TEST_F(DynamicGlyphTest, TagsSetStyleAndSizeAndAreNotRequested)
{
    Font* font = MakeDynamicFont("DejaVuSans.ttf", 16);
    // "a<b>b</b><size=20>c</size>"
    const std::u16string text = u"a<b>b</b><size=20>c</size>";
    FormatTag bold;
    bold.start = 1;
    bold.length = 3;
    bold.flags = kFormatTagBold;
    FormatTag boldEnd = bold;
    boldEnd.start = 5;
    boldEnd.length = 4;
    boldEnd.flags = kFormatTagClosing | kFormatTagBold;
    FormatTag size;
    size.start = 9;
    size.length = 9;
    size.size = 20;
    size.flags = kFormatTagSize;
    FormatTag sizeEnd = size;
    sizeEnd.start = 19;
    sizeEnd.length = 7;
    sizeEnd.flags = kFormatTagClosing | kFormatTagSize;
    ASSERT_TRUE(Request(*font, text, 0, 0, {bold, boldEnd, size, sizeEnd}));
    ASSERT_EQ(font->GetCharacterRects().size(), 3u);
    EXPECT_NE(Record(*font, 'a'), nullptr);
    EXPECT_NE(Record(*font, 'b', 0, kFontStyleBold), nullptr);
    EXPECT_NE(Record(*font, 'c', 20, 0), nullptr);
}

TEST_F(DynamicGlyphTest, AFullTextureIsRebuiltThenGrownUntilTheLimit)
{
    std::u16string printable;
    for (char16_t c = 33; c < 127; ++c)
        printable.push_back(c);
    int clears = 0;
    static int* s_ClearCount = nullptr;
    s_ClearCount = &clears;
    SetClearTextGeneratorCacheSlot([] { ++*s_ClearCount; });

    Font* font = MakeDynamicFont("DejaVuSans.ttf", 64);
    ASSERT_TRUE(Request(*font, printable.substr(0, 20)));
    EXPECT_EQ(font->GetTextureWidth(), 256u);
    EXPECT_EQ(clears, 0);
    // One frame's glyphs that do not fit: rebuilt at the same size first, then grown one side at a time.
    ASSERT_TRUE(Request(*font, printable));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(font->GetTextureWidth(), 512u);
    EXPECT_EQ(font->GetTextureHeight(), 512u);
    EXPECT_EQ(font->GetCharacterRects().size(), printable.size());
    EXPECT_EQ(Mirror(*font).width, 512);
    EXPECT_GE(font->GetCellSize(), 512u);
    // The cell size never shrinks.
    font->SetFontSize(8);
    ASSERT_TRUE(font->ClearDynamicTexture());
    EXPECT_GE(font->GetCellSize(), 512u);

    // Past the device's limit: the message, false, and the size fields at the limit.
    GetDeviceCapabilities().maxTextureSize = 256;
    Font* small = MakeDynamicFont("DejaVuSans.ttf", 64);
    LogCapture log;
    EXPECT_FALSE(Request(*small, printable));
    EXPECT_TRUE(log.Contains("Failed to generate dynamic font texture, because all the needed characters do not fit "
                             "onto a single texture. Try using less text or a smaller font size."))
        << log.Text();
    EXPECT_EQ(small->GetTextureWidth(), 256u);
    EXPECT_EQ(small->GetTextureHeight(), 256u);
    SetClearTextGeneratorCacheSlot(nullptr);
}

TEST_F(DynamicGlyphTest, ANestedRebuildSendsOneScriptNotification)
{
    static Font* s_Inner = nullptr;
    static int s_Refreshes = 0;
    static bool s_InnerResult = false;
    s_Refreshes = 0;
    s_Inner = MakeDynamicFont("DejaVuSans.ttf", 64);
    Font* outer = MakeDynamicFont("DejaVuSans.ttf", 64);
    SetRefreshAllTextMeshesSlot([] {
        ++s_Refreshes;
        if (s_Refreshes == 1)
        {
            std::u16string printable;
            for (char16_t c = 33; c < 127; ++c)
                printable.push_back(c);
            s_InnerResult = s_Inner->CacheCharactersForText(reinterpret_cast<const uint16_t*>(printable.data()),
                                                            int(printable.size()), 0, 0, {});
        }
    });
    static std::vector<Font*> s_Notified;
    s_Notified.clear();
    SetFontTextureRebuiltObserver([](Font& font) { s_Notified.push_back(&font); });
    std::u16string many;
    for (char16_t c = 33; c < 127; ++c)
        many.push_back(c);
    EXPECT_TRUE(Request(*outer, many));
    EXPECT_TRUE(s_InnerResult);
    EXPECT_EQ(s_Refreshes, 2); // the outer rebuild's and the inner one's
    // One script notification, from the outermost request.
    EXPECT_EQ(s_Notified, std::vector<Font*>{outer});
    SetFontTextureRebuiltObserver(nullptr);
    SetRefreshAllTextMeshesSlot(nullptr);
}

TEST_F(DynamicGlyphTest, ALoadedFontNotifiesScriptsAndAMadeOneRefreshesTextMeshes)
{
    static int s_Notifications = 0, s_Refreshes = 0;
    s_Notifications = s_Refreshes = 0;
    SetFontTextureRebuiltObserver([](Font&) { ++s_Notifications; });
    SetRefreshAllTextMeshesSlot([] { ++s_Refreshes; });
    Font* font = MakeSystemFont({"DejaVu Sans"}, 16);
    font->FinishLoad(1); // just read from a file
    EXPECT_EQ(s_Notifications, 1);
    EXPECT_EQ(s_Refreshes, 0);
    font->FinishLoad(0);
    EXPECT_EQ(s_Notifications, 1);
    EXPECT_EQ(s_Refreshes, 1);
    Font* bitmap = MakeBitmapFont();
    bitmap->FinishLoad(1);
    EXPECT_EQ(s_Refreshes, 1);
    bitmap->FinishLoad(0);
    EXPECT_EQ(s_Refreshes, 2);
    SetFontTextureRebuiltObserver(nullptr);
    SetRefreshAllTextMeshesSlot(nullptr);
}

TEST_F(DynamicGlyphTest, RequestsFailWithoutAUsableTexture)
{
    Font* font = MakeDynamicFont("DejaVuSans.ttf", 16);
    // Not a Texture2D: nothing would receive the glyphs.
    Font* notATexture = MakeBitmapFont();
    font->SetTexture(PPtr<Texture>(notATexture->GetInstanceID()));
    EXPECT_FALSE(Request(*font, u"A"));
    EXPECT_FALSE(font->ClearDynamicTexture());
    font->SetTexture(PPtr<Texture>());
    EXPECT_FALSE(Request(*font, u"A"));
    EXPECT_TRUE(font->GetCharacterRects().empty());

    // A size beyond the texture limit is left empty with a warning; FreeType never renders it.
    Font* huge = MakeDynamicFont("DejaVuSans.ttf", 16);
    LogCapture log;
    ASSERT_TRUE(Request(*huge, u"A", 5000));
    const CharacterInfo* info = Record(*huge, 'A', 5000);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 0.0f);
    EXPECT_TRUE(log.Contains("Font size is larger")) << log.Text();
}
} // namespace
