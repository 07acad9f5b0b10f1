// The font asset: character lookups of bitmap fonts, the stored form and what loading does with it.
#include <cmath>
#include <limits>

#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Text/FontTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace
{
class FontAssetTest : public FontFixture
{
};

CharacterInfo FontAssetRecord(uint32_t index, float width)
{
    CharacterInfo info;
    info.index = index;
    info.width = width;
    info.uv = Rectf(0.25f, 0.5f, 0.125f, -0.25f);
    info.vert = Rectf(1.0f, -2.0f, 8.0f, -9.0f);
    return info;
}

// A font body as stored, field by field; the parts a test varies are parameters.
struct FontAssetBody
{
    int32_t convertCase = 0;
    std::vector<CharacterInfo> records;
    std::vector<std::pair<std::pair<uint16_t, uint16_t>, float>> kerning;
    float pixelScale = 0.1f;
    float fontSize = 16.0f;
    int32_t padding = 0;
    int32_t spacing = 1;

    std::vector<uint8_t> Bytes() const
    {
        ObjectBodyWriter body;
        body.String("Stored").Int32(32).Float(1.0f).Float(20.0f).Int32(spacing).Int32(padding).Int32(convertCase);
        body.PPtr(0, 0).Int32(int32_t(records.size()));
        for (const CharacterInfo& r : records)
            body.UInt32Value(r.index).Float(r.uv.x).Float(r.uv.y).Float(r.uv.width).Float(r.uv.height)
                .Float(r.vert.x).Float(r.vert.y).Float(r.vert.width).Float(r.vert.height).Float(r.width)
                .Bool(r.flipped).Align();
        body.PPtr(0, 0).Int32(int32_t(kerning.size()));
        for (const auto& [key, amount] : kerning)
            body.Int16(int16_t(key.first)).Int16(int16_t(key.second)).Float(amount);
        body.Float(pixelScale).Align().Typeless({}).Float(fontSize).Float(12.5f).UInt32Value(0);
        body.Int32(1).String("Arial").Int32(0).Align().Int32(0);
        return body.Bytes();
    }
};

TEST_F(FontAssetTest, CharacterIndexFollowsCaseConversionAndOffset)
{
    Font* font = MakeBitmapFont();
    font->SetAsciiStartOffset(32);
    struct Case
    {
        int32_t convertCase;
        uint32_t code;
        int index;
    };
    const Case cases[] = {
        {Font::kLowerCase, 'A', 'a' - 32},
        {Font::kLowerCase, 0x141, 'a' - 32},       // only the low byte counts
        {Font::kLowerCase, 0x1E9, int8_t(0xE9) - 32}, // taken as a signed byte
        {Font::kUpperCase, 'z', 'Z' - 32},
        {0, 0x141, 0x141 - 32},
        {Font::kDynamicFont, 'A', 'A' - 32},
    };
    for (const Case& c : cases)
    {
        font->SetConvertCase(c.convertCase);
        EXPECT_EQ(font->GetCharacterIndex(c.code), c.index) << "case " << c.convertCase << " code " << c.code;
    }
}

TEST_F(FontAssetTest, LoadedRecordsFillTheTables)
{
    Font* font = MakeBitmapFont();
    std::vector<CharacterInfo>& records = font->GetCharacterRects();
    for (uint32_t i = 0; i < 5; ++i)
        records.push_back(FontAssetRecord(100 + i, 3.0f));
    records.push_back(FontAssetRecord(0xFFFFFFFFu, 4.0f)); // position 5
    records.push_back(FontAssetRecord(65, 7.0f));
    records.push_back(FontAssetRecord(65, 9.0f)); // the later of two records answers
    font->SetKerning(2.0f);
    font->FinishLoad(1);
    EXPECT_EQ(records[5].index, 5u);
    EXPECT_TRUE(font->HasCharacter(5));
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(65), 18.0f);
    Rectf vert, uv;
    bool flipped = true;
    font->GetCharacterRenderInfo(65, 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, Rectf(1.0f, -2.0f, 8.0f, -9.0f));
    EXPECT_FALSE(flipped);
    EXPECT_FALSE(font->HasCharacter(66));
    EXPECT_EQ(font->GetCharacterWidth(66), 0.0f);
    font->GetCharacterRenderInfo(300, 0, 0, vert, uv, flipped);
    EXPECT_EQ(uv, Rectf());
}

TEST_F(FontAssetTest, LegacyPixelScaleIsConvertedByTheTextureWidth)
{
    Texture2D* texture = MakeTexture();
    ASSERT_TRUE(texture->InitTexture(256, 4, kTexFormatAlpha8));
    Font* font = MakeBitmapFont();
    font->SetTexture(PPtr<Texture>(texture));
    font->SetPixelScale(-1.0f);
    font->SetLineSpacing(0.5f);
    font->GetCharacterRects().push_back(FontAssetRecord(65, 0.25f));
    font->FinishLoad(1);
    EXPECT_FLOAT_EQ(font->GetPixelScale(), 1.0f / 256.0f);
    EXPECT_EQ(font->GetCharacterRects()[0].vert, Rectf(0.0f, 0.0f, 256.0f, -256.0f));
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(65), 64.0f);
    EXPECT_FLOAT_EQ(font->GetLineSpacing(), 128.0f);

    // A texture of width 0 counts as none: scale 1, nothing infinite.
    ASSERT_TRUE(texture->InitTexture(0, 4, kTexFormatAlpha8));
    Font* empty = MakeBitmapFont();
    empty->SetTexture(PPtr<Texture>(texture));
    empty->SetPixelScale(-3.0f);
    empty->FinishLoad(1);
    EXPECT_EQ(empty->GetPixelScale(), 1.0f);
}

TEST_F(FontAssetTest, SizeAndStyleOverridesOfABitmapFontAreRefused)
{
    Font* font = MakeBitmapFont();
    font->SetFontSize(16);
    font->GetCharacterRects().push_back(FontAssetRecord(65, 5.0f));
    font->FinishLoad(1);
    {
        LogCapture log;
        EXPECT_TRUE(font->HasCharacter('A', 20, 0));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts.")) << log.Text();
    }
    LogCapture log;
    EXPECT_TRUE(font->HasCharacter('A', 16, 0));
    EXPECT_FLOAT_EQ(font->GetCharacterWidth('A', 16, 0), 5.0f);
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
    EXPECT_FLOAT_EQ(font->GetLineSpacing(0), font->GetLineSpacingValue());
    EXPECT_FLOAT_EQ(font->GetLineSpacing(32), 2.0f * font->GetLineSpacingValue());
    EXPECT_FLOAT_EQ(font->GetSizeForLineHeight(2.0f * font->GetLineSpacingValue()), 32.0f);
}

TEST_F(FontAssetTest, StoredValuesAreReadCheckedAndWrittenBackUnchanged)
{
    FontAssetBody stored;
    stored.records = {FontAssetRecord(33, 6.0f), FontAssetRecord(34, 7.0f)};
    stored.kerning = {{{'V', 'A'}, -1.5f}, {{'A', 'V'}, -1.0f}, {{'A', 'T'}, -0.5f}};
    stored.fontSize = 12.9f;
    Font* font = MakeBitmapFont();
    ReadObjectFromMemory(*font, stored.Bytes(), 0);
    EXPECT_STREQ(font->GetName(), "Stored");
    EXPECT_EQ(font->GetFontSize(), 12);
    EXPECT_EQ(font->GetAsciiStartOffset(), 32);
    EXPECT_FLOAT_EQ(font->GetAscent(), 12.5f);
    ASSERT_EQ(font->GetCharacterRects().size(), 2u);
    ASSERT_EQ(font->GetKerningValues().size(), 3u);
    EXPECT_EQ(font->GetKerningValues()[0].second, 'T'); // sorted on read
    EXPECT_FLOAT_EQ(font->GetKerningAmount('V', 'A'), -1.5f);
    EXPECT_EQ(font->GetKerningAmount('A', 'A'), 0.0f);

    std::vector<UInt8> written;
    WriteObjectToMemory(*font, written, 0);
    Font* copy = MakeBitmapFont();
    ReadObjectFromMemory(*copy, written, 0);
    std::vector<UInt8> again;
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(again, written);
}

TEST_F(FontAssetTest, HostileStoredValuesAreBroughtIntoRange)
{
    struct Case
    {
        float fontSize;
        int32_t expected;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, std::numeric_limits<int32_t>::max()},
        {-1e20f, std::numeric_limits<int32_t>::min()},
        {-3.7f, -3},
    };
    for (const Case& c : cases)
    {
        FontAssetBody stored;
        stored.fontSize = c.fontSize;
        stored.padding = -4;
        stored.spacing = -2;
        Font* font = MakeBitmapFont();
        LogCapture log;
        ReadObjectFromMemory(*font, stored.Bytes(), 0);
        EXPECT_EQ(font->GetFontSize(), c.expected) << c.fontSize;
        EXPECT_EQ(font->GetCharacterPadding(), 0);
        EXPECT_EQ(font->GetCharacterSpacing(), 0);
        EXPECT_TRUE(log.Contains("negative character padding")) << log.Text();
    }
    // A record count the bytes cannot hold reads as no records.
    FontAssetBody stored;
    std::vector<uint8_t> bytes = stored.Bytes();
    const size_t countAt = 4 + 8 + 4 * 6 + 8; // name, five fields and the case, the material reference
    bytes[countAt] = 0xFF;
    bytes[countAt + 1] = 0xFF;
    bytes[countAt + 2] = 0xFF;
    bytes[countAt + 3] = 0x0F;
    Font* font = MakeBitmapFont();
    LogCapture log;
    ReadObjectFromMemory(*font, bytes, 0);
    EXPECT_TRUE(font->GetCharacterRects().empty());
}

TEST_F(FontAssetTest, ADynamicFontWritesNoRecordsAndDropsStoredOnes)
{
    FontAssetBody stored;
    stored.convertCase = Font::kDynamicFont;
    stored.records = {FontAssetRecord(33, 6.0f)};
    Font* font = MakeBitmapFont();
    ReadObjectFromMemory(*font, stored.Bytes(), 0);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_TRUE(font->GetCharacterRects().empty());
    EXPECT_EQ(font->GetFontNames(), std::vector<std::string>{"Arial"});
}
} // namespace
