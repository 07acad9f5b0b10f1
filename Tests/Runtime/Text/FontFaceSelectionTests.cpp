// Face selection: embedded faces, names with style suffixes, the system font map with its catalogue and
// directory scan, and the global fallback names.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Text/FontEngine.h"
#include "Runtime/Text/SystemFonts.h"
#include "Tests/Runtime/Text/FontTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class FontFaceSelectionTest : public FontFixture
{
protected:
    void SetProfile(const std::vector<host::FontCatalogueRow>& rows, const std::vector<std::string>& fallbacks)
    {
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.fontCatalogue = rows;
        profile.fallbackFontNames = fallbacks;
        host::SetDeviceProfile(profile);
    }
    static std::string StyleName(FontFaceHandle face) { return face != nullptr ? face->style_name : "(none)"; }
    static std::string FamilyName(FontFaceHandle face) { return face != nullptr ? face->family_name : "(none)"; }
};

TEST_F(FontFaceSelectionTest, StyleSuffixesInANameSelectTheFamilysStyle)
{
    InstallFont("DejaVuSans.ttf");
    InstallFont("DejaVuSans-Bold.ttf");
    FontFaceCache cache;
    struct Case
    {
        const char* name;
        uint32_t style;
        const char* styleName;
    };
    const Case cases[] = {
        {"DejaVu Sans Bold", 0, "Bold"},
        {"DejaVu Sans Bold Italic", 0, "Book"}, // (family, 3) has no face, so its regular one
        {"DejaVu Sans Italic", 0, "Book"},     // (family, 2) is missing: its regular face
        {"DejaVu Sans", 1, "Bold"},
        {"DejaVu Sans", 2, "Book"},
    };
    for (const Case& c : cases)
    {
        FontFaceHandle face = Font::FindFaceForCharacter(cache, {c.name}, {}, c.style, 'A');
        EXPECT_EQ(FamilyName(face), "DejaVu Sans") << c.name;
        EXPECT_EQ(StyleName(face), c.styleName) << c.name << " style " << c.style;
    }
    for (auto& entry : cache)
        CloseFontFace(entry.second);
}

TEST_F(FontFaceSelectionTest, AFaceWithoutTheCharacterPassesToTheNextNameAndTheFallbacks)
{
    InstallFont("DejaVuSans.ttf");
    InstallFont("DejaVuSansMono.ttf");
    SetProfile({}, {"DejaVu Sans"});
    const std::vector<std::string>& fallbacks = GetFallbackFontNames();
    ASSERT_GE(fallbacks.size(), 3u);
    EXPECT_EQ(fallbacks.front(), "Arial");
    EXPECT_EQ(fallbacks[fallbacks.size() - 2], "DejaVu Sans");
    EXPECT_EQ(fallbacks.back(), "LastResort");

    FontFaceCache cache;
    const uint32_t alef = 0x5D0; // in DejaVu Sans, not in DejaVu Sans Mono
    EXPECT_EQ(FamilyName(Font::FindFaceForCharacter(cache, {"DejaVu Sans Mono", "DejaVu Sans"}, {}, 0, alef)),
              "DejaVu Sans");
    EXPECT_EQ(FamilyName(Font::FindFaceForCharacter(cache, {"DejaVu Sans Mono"}, {}, 0, alef)), "DejaVu Sans");
    EXPECT_EQ(FamilyName(Font::FindFaceForCharacter(cache, {"DejaVu Sans Mono"}, {}, 0, 'A')), "DejaVu Sans Mono");
    EXPECT_EQ(Font::FindFaceForCharacter(cache, {"DejaVu Sans Mono"}, {}, 0, 0x0E01), nullptr); // no face has it
    for (auto& entry : cache)
        CloseFontFace(entry.second);
}

TEST_F(FontFaceSelectionTest, BoldAskedOfARegularFaceIsEmboldenedSynthetically)
{
    InstallFont("DejaVuSans.ttf");
    Font* font = MakeSystemFont({"DejaVu Sans"}, 16);
    ASSERT_TRUE(font->ClearDynamicTexture());
    Font::GlyphBitmap regular, bold;
    ASSERT_TRUE(font->RenderGlyphBitmap('H', 16, 0, regular));
    ASSERT_TRUE(font->RenderGlyphBitmap('H', 16, kFontStyleBold, bold));
    FontFaceHandle face = font->GetFaceCache().at(FaceKey{"DejaVu Sans", 0});
    FT_Matrix matrix;
    FT_Get_Transform(face, &matrix, nullptr);
    EXPECT_EQ(matrix.xx, 0x14000);
    EXPECT_EQ(matrix.xy, 0);
    EXPECT_GT(bold.width, regular.width);
    EXPECT_EQ(bold.advance, regular.advance); // the advance comes from the untransformed metrics
    ASSERT_TRUE(font->RenderGlyphBitmap('H', 16, kFontStyleItalic, regular));
    FT_Get_Transform(face, &matrix, nullptr);
    EXPECT_EQ(matrix.xx, 0x10000);
    EXPECT_EQ(matrix.xy, 0x4000);
}

TEST_F(FontFaceSelectionTest, TheSystemMapKeepsTheFirstFaceUnlessALaterOneHasTheCanonicalStyleName)
{
    // Catalogued files are answered from their rows: these need not even be fonts.
    for (const char* file : {"A1.ttf", "A2.ttf", "B1.ttf", "B2.ttf", "Collection.ttc"})
        std::ofstream(m_FontFolder + "/" + file) << "not a font";
    const int32_t scalable = 1;
    SetProfile({{"A1", 0, "Alpha", "Book", 0, scalable},
                {"A2", 0, "Alpha", "Regular", 0, scalable},
                {"B1", 0, "Beta", "Book", 2, scalable},
                {"B2", 0, "Beta", "Heavy", 2, scalable},
                {"Collection", 0, "Gamma", "Regular", 0, scalable},
                {"Collection", 1, "Gamma", "Bold", 2, scalable},
                {"Collection", 2, "Gamma", "Italic", 1, scalable},
                {"Collection", 3, "Gamma", "Bold Italic", 3, 0}}, // not scalable: skipped
               {});
    BuildSystemFontMap();
    const SystemFontMap& map = *GetSystemFontMap();
    EXPECT_EQ(map.at(FaceKey{"Alpha", 0}).path, m_FontFolder + "/A2.ttf");
    EXPECT_EQ(map.at(FaceKey{"Beta", 1}).path, m_FontFolder + "/B1.ttf");
    EXPECT_EQ(map.at(FaceKey{"Gamma", 2}).faceIndex, 2);
    EXPECT_EQ(map.at(FaceKey{"Gamma", 1}).faceIndex, 1);
    EXPECT_EQ(map.count(FaceKey{"Gamma", 3}), 0u);
    EXPECT_EQ(map.size(), 5u);

    bool found = false;
    FontFileFaceInfo info;
    int32_t faceCount = 1;
    EXPECT_TRUE(LookUpFontCatalogue("Collection", 3, found, info, faceCount));
    EXPECT_TRUE(found);
    EXPECT_EQ(faceCount, 4);
    EXPECT_FALSE(LookUpFontCatalogue("Unknown", 0, found, info, faceCount));
}

TEST_F(FontFaceSelectionTest, UncataloguedFilesAreOpenedAndLinkedDirectoriesAreNotFollowed)
{
    InstallFont("DejaVuSans.ttf", "sub/inner/DejaVuSans.TTF");
    std::ofstream(m_FontFolder + "/broken.otf") << "not a font";
    std::ofstream(m_FontFolder + "/readme.txt") << "text";
    ASSERT_EQ(symlink(m_FontFolder.c_str(), (m_FontFolder + "/sub/loop").c_str()), 0);
    const std::vector<std::string> files = ListSystemFontFiles();
    EXPECT_EQ(files, (std::vector<std::string>{m_FontFolder + "/broken.otf", m_FontFolder + "/sub/inner/DejaVuSans.TTF"}));
    BuildSystemFontMap();
    ASSERT_EQ(GetSystemFontMap()->size(), 1u);
    EXPECT_EQ(GetSystemFontMap()->begin()->first.name, "DejaVu Sans");
}

TEST_F(FontFaceSelectionTest, AnEmbeddedFaceAnswersItsStyleAndTheRegularOne)
{
    Font* font = MakeDynamicFont("DejaVuSans-Bold.ttf", 16, {"Arial"});
    EXPECT_EQ(font->GetFontNames(), (std::vector<std::string>{"DejaVu Sans", "Arial"}));
    FontFaceCache& cache = font->GetFaceCache();
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_EQ(StyleName(cache.at(FaceKey{"DejaVu Sans", 1})), "Bold");
    EXPECT_EQ(StyleName(cache.at(FaceKey{"DejaVu Sans", 0})), "Bold");
    // The system fonts are not consulted for what the font holds itself.
    EXPECT_EQ(GetSystemFontMap(), nullptr);
    EXPECT_NE(Font::FindFaceForCharacter(cache, font->GetFontNames(), {}, 0, 'A'), nullptr);
    EXPECT_EQ(GetSystemFontMap(), nullptr);

    // A fallback font's faces are found through it; its cache is not written.
    Font* other = MakeSystemFont({"Nothing"}, 16);
    other->GetFallbackFonts().push_back(PPtr<Font>(font));
    FontFaceCache otherCache;
    EXPECT_EQ(Font::FindFaceForCharacter(otherCache, {"DejaVu Sans"}, other->GetFallbackFonts(), 1, 'A'),
              cache.at(FaceKey{"DejaVu Sans", 1}));
    EXPECT_TRUE(otherCache.empty());
}

TEST_F(FontFaceSelectionTest, NewFontBytesCloseTheFacesReadFromTheOldOnes)
{
    Font* font = MakeDynamicFont("DejaVuSans.ttf", 16);
    ASSERT_FALSE(font->GetFaceCache().empty());
    font->SetFontData(ReadDejaVu("DejaVuSansMono.ttf"));
    EXPECT_TRUE(font->GetFaceCache().empty());
    font->FinishLoad(0);
    EXPECT_EQ(font->GetFontNames().front(), "DejaVu Sans Mono");

    LogCapture log;
    font->SetFontData(std::vector<char>(100, 'x'));
    font->FinishLoad(0);
    EXPECT_TRUE(log.Contains("Failed to load font from memory")) << log.Text();
    EXPECT_TRUE(font->GetFaceCache().empty());
}
} // namespace
