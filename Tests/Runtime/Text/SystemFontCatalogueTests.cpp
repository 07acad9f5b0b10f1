// The phone's system font catalogue: the set each system version selects, its counts, the rows that tell
// the sets apart, and how a build combines the set with the device profile's own rows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/Text/SystemFontRowSets.h"
#include "Runtime/Text/SystemFonts.h"
#include "Tests/Runtime/Text/FontTestSupport.h"

namespace
{
class SystemFontCatalogueTest : public FontFixture
{
protected:
    // A fresh catalogue built for the system version, with the profile's rows (none unless given).
    SystemFontCatalogue Build(const char* version, const std::vector<host::FontCatalogueRow>& rows = {})
    {
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.systemVersion = version;
        profile.fontCatalogue = rows;
        host::SetDeviceProfile(profile);
        SystemFontCatalogue catalogue;
        BuildSystemFontCatalogue(catalogue);
        return catalogue;
    }
    static const char* VersionOfSet(char set)
    {
        switch (set)
        {
        case 'A': return "7.0";
        case 'B': return "8.0";
        case 'C': return "8.1";
        case 'D': return "8.2";
        default: return "9.0";
        }
    }
    static size_t RowCount(const SystemFontCatalogue& catalogue)
    {
        size_t rows = 0;
        for (const auto& file : catalogue)
            rows += file.second.size();
        return rows;
    }
};

TEST_F(SystemFontCatalogueTest, EachSetHasItsRowsAndKeysAndEveryFileNumbersItsFacesWithoutAGap)
{
    struct Case
    {
        char set;
        size_t rows, keys;
    };
    for (const Case& c : {Case{'A', 301, 119}, Case{'B', 297, 123}, Case{'C', 314, 121}, Case{'D', 358, 165},
                          Case{'E', 499, 238}})
    {
        const SystemFontCatalogue catalogue = Build(VersionOfSet(c.set));
        EXPECT_EQ(RowCount(catalogue), c.rows) << c.set;
        EXPECT_EQ(catalogue.size(), c.keys) << c.set;
        for (const auto& [file, faces] : catalogue)
        {
            int32_t expected = 0;
            for (const auto& face : faces)
                EXPECT_EQ(face.first, expected++) << c.set << " " << file;
            for (const auto& face : faces)
                EXPECT_EQ(face.second.faceFlags & 1, 1) << c.set << " " << file << " face " << face.first;
        }
    }
}

TEST_F(SystemFontCatalogueTest, TheFirstVersionTheSystemIsBelowSelectsTheSetUnderIt)
{
    struct Case
    {
        const char* version;
        SystemFontRowSet set;
    };
    const Case cases[] = {
        {"7.0", SystemFontRowSet::kA},  {"7.9", SystemFontRowSet::kA},  {"8.0", SystemFontRowSet::kB},
        {"8.0.2", SystemFontRowSet::kB}, {"8.1", SystemFontRowSet::kC}, {"8.2", SystemFontRowSet::kD},
        {"8.10", SystemFontRowSet::kD}, {"9.0", SystemFontRowSet::kE},  {"10.3", SystemFontRowSet::kE},
    };
    for (const Case& c : cases)
    {
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.systemVersion = c.version;
        host::SetDeviceProfile(profile);
        EXPECT_EQ(ChooseSystemFontRowSet(), c.set) << c.version;
    }
    // A build reads the version when it runs: 8.10 has the emoji files of 8.2 up to 9.0.
    EXPECT_EQ(Build("8.10").count("AppleColorEmoji_2x"), 1u);
}

// Rows as the phone reports them, and (family null) faces or files a set does not have.
struct RowCase
{
    const char* sets;
    const char* file;
    int32_t face;
    const char* family;
    const char* style;
    int32_t styleFlags;
    int32_t faceFlags;
};

const RowCase kRowCases[] = {
    {"ABCDE", "CourierNew", 0, "Courier New", "Regular", 0, 2079},
    {"ABCDE", "CourierNewBold", 0, "Courier New", "Bold", 2, 2077},
    {"ABCDE", "CourierNewItalic", 0, "Courier New", "Italic", 1, 2077},
    {"ABCDE", "Zapfino", 0, "Zapfino", "Regular", 1, 2073},
    {"ABCDE", "AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {"ABCDE", "EuphemiaCAS", 2, "Euphemia UCAS", "Italic", 1, 2075},
    {"ABCD", "Symbol", 0, "Symbol", "Regular", 0, 2075},
    {"E", "Symbol", 0, "Symbol", "Regular", 0, 2073},
    {"AB", "AlNile", 1, "Al Nile", "Bold", 2, 2073},
    {"AB", "AlNile", 2, nullptr, nullptr, 0, 0},
    {"CDE", "AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073},
    {"AB", "Damascus", 0, "Damascus", "Regular", 0, 2073},
    {"AB", "Damascus", 1, "Damascus", "Semi Bold", 0, 2073},
    {"AB", "Damascus", 2, "Damascus", "Medium", 0, 2073},
    {"AB", "Damascus", 3, "Damascus", "Bold", 2, 2073},
    {"AB", "Damascus", 4, nullptr, nullptr, 0, 0},
    {"CDE", "Damascus", 9, ".Damascus PUA", "Semi Bold", 0, 2073},
    {"AB", "Farah", 1, nullptr, nullptr, 0, 0},
    {"CDE", "Farah", 1, ".Farah PUA", "Regular", 0, 2073},
    {"AB", "GeezaPro", 1, nullptr, nullptr, 0, 0},
    {"CDE", "GeezaPro", 6, ".Geeza PUA", "Bold", 0, 2073},
    {"AB", "GeezaProLight", 0, "Geeza Pro", "Light", 0, 2073},
    {"CDE", "GeezaProBold", 0, nullptr, nullptr, 0, 0},
    {"A", "Keycaps", 0, ".Keycaps", "Keys", 2, 2137},
    {"A", "Keycaps", 3, ".Keycaps", "Thin", 2, 2137},
    {"AB", "Keycaps", 4, nullptr, nullptr, 0, 0},
    {"B", "Keycaps", 0, ".Keycaps", "Keys", 0, 2137},
    {"B", "Keycaps", 1, ".Keycaps", "Popups", 0, 2137},
    {"CD", "Keycaps", 1, ".Keycaps A", "Keys", 2, 2137},
    {"CD", "Keycaps", 7, ".Keycaps", "Thin", 2, 2137},
    {"E", "Keycaps", 7, ".Keycaps", "Thin", 0, 2137},
    {"ACD", "KeycapsPad", 1, ".Keycaps Pad", "Light", 2, 2137},
    {"BE", "KeycapsPad", 1, ".Keycaps Pad", "Light", 0, 2137},
    {"A", "Kohinoor", 0, nullptr, nullptr, 0, 0},
    {"B", "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601},
    {"CD", "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 537},
    {"BCD", "Kohinoor", 1, nullptr, nullptr, 0, 0},
    {"E", "Kohinoor", 2, "Kohinoor Devanagari", "Light", 0, 537},
    {"ABCD", "GujaratiSangamMN", 1, "Gujarati Sangam MN", "Bold", 2, 2137},
    {"E", "GujaratiSangamMN", 1, "Gujarati Sangam MN", "Bold", 0, 2137},
    {"A", "TamilSangamMN", 1, "Tamil Sangam MN", "Bold", 2, 2137},
    {"BCDE", "TamilSangamMN", 1, "Tamil Sangam MN", "Bold", 0, 2137},
    {"B", "PhoneKeyCaps", 0, ".PhoneKeyCaps", "Regular", 0, 2137},
    {"ACDE", "PhoneKeyCaps", 0, ".PhoneKeyCaps", "Regular", 2, 2137},
    {"D", "Courier", 0, "Courier", "Regular", 0, 2073},
    {"D", "Courier", 1, "Courier", "Bold", 2, 2073},
    {"D", "Courier", 3, "Courier", "Bold Oblique", 3, 2073},
    {"E", "Courier", 0, "Courier", "Regular", 0, 2077},
    {"ABC", "Courier", 0, nullptr, nullptr, 0, 0},
    {"D", "Futura", 2, "Futura", "Condensed Medium", 0, 2073},
    {"D", "Futura", 3, "Futura", "Condensed ExtraBold", 2, 2073},
    {"E", "Futura", 0, "Futura", "Medium", 0, 2137},
    {"D", "GillSans", 0, "Gill Sans", "Bold", 2, 2073},
    {"D", "GillSans", 2, "Gill Sans", "Italic", 1, 2073},
    {"D", "GillSans", 5, "Gill Sans", "Regular", 0, 2073},
    {"D", "GillSans", 6, nullptr, nullptr, 0, 0},
    {"E", "GillSans", 4, "Gill Sans", "SemiBold", 0, 2137},
    {"D", "Cochin", 0, "Cochin", "Regular", 0, 2139},
    {"E", "Cochin", 0, "Cochin", "Regular", 0, 2137},
    {"ABC", "_H_Cochin", 3, "Cochin", "Bold Italic", 3, 2139},
    {"ABC", "_H_Courier", 0, "Courier", "Regular", 0, 2073},
    {"ABC", "_H_GillSans", 5, "Gill Sans", "Regular", 0, 2073},
    {"ABC", "_H_Helvetica", 4, "Helvetica", "Light", 0, 2137},
    {"ABC", "_H_Helvetica", 7, ".Helvetica Light", "Oblique", 1, 2137},
    {"DE", "_H_Helvetica", 0, nullptr, nullptr, 0, 0},
    {"DE", "Helvetica", 1, "Helvetica", "Bold", 2, 2073},
    {"ABC", "_H_Menlo", 0, "Menlo", "Regular", 0, 2077},
    {"ABC", "_H_ZapfDingbats", 0, "Zapf Dingbats", "Regular", 0, 2073},
    {"A", "_H_HelveticaNeue", 11, ".Helvetica Neue Interface", "Bold", 2, 2137},
    {"A", "_H_HelveticaNeue", 12, nullptr, nullptr, 0, 0},
    {"BC", "_H_HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3, 2137},
    {"A", "_H_HelveticaNeueExtras", 2, nullptr, nullptr, 0, 0},
    {"BC", "_H_HelveticaNeueExtras", 2, ".Helvetica Neue Interface", "Heavy", 2, 2137},
    {"A", "_H_HelveticaNeueInterface", 6, ".Helvetica Neue Interface", "UltraLight", 0, 2137},
    {"BC", "_H_HelveticaNeueInterface", 6, nullptr, nullptr, 0, 0},
    {"A", "_H_HelveticaNeueLights", 5, "Helvetica Neue", "Thin", 0, 2137},
    {"A", "_H_HelveticaNeueLights", 7, "Helvetica Neue", "Thin Italic", 0, 2137},
    {"A", "_H_HelveticaNeueLights", 8, nullptr, nullptr, 0, 0},
    {"BC", "_H_HelveticaNeueLights", 8, "Helvetica Neue", "Thin Italic", 0, 2137},
    {"AB", "_H_SnellRoundhand", 0, "Snell Roundhand", "Bold", 0, 2137},
    {"AB", "_H_SnellRoundhand", 2, "Snell Roundhand", "Regular", 0, 2137},
    {"C", "_H_SnellRoundhand", 0, "Snell Roundhand", "Regular", 0, 2137},
    {"C", "_H_SnellRoundhand", 2, "Snell Roundhand", "Black", 0, 2137},
    {"A", "STHeiti-Light", 0, ".HeitiUI TC", "Light", 0, 2105},
    {"A", "STHeiti-Light", 9, ".Heiti J", "Light", 0, 2105},
    {"BCD", "STHeiti-Light", 0, "Heiti TC", "Light", 0, 2105},
    {"BCD", "STHeiti-Light", 5, nullptr, nullptr, 0, 0},
    {"A", "STHeiti-Medium", 7, ".Heiti GB18030PUA", "Medium", 2, 2105},
    {"A", "STHeiti-UltraLight", 4, ".HeitiUI J", "Ultra Light", 0, 2105},
    {"BCD", "STHeiti-UltraLight", 4, ".HeitiUI J", "Ultra Light", 0, 2107},
    {"E", "STHeiti-Thin", 0, nullptr, nullptr, 0, 0},
    {"A", "AppleSDGothicNeoBold", 0, "Apple SD Gothic Neo", "Bold", 0, 57},
    {"BCD", "AppleSDGothicNeo-Bold", 0, "Apple SD Gothic Neo", "Bold", 0, 57},
    {"BC", "AppleSDGothicNeo-UltraLight", 0, "Apple SD Gothic Neo", "UltraLight", 0, 57},
    {"ADE", "AppleSDGothicNeo-UltraLight", 0, nullptr, nullptr, 0, 0},
    {"E", "AppleSDGothicNeo", 13, ".Apple SD Gothic NeoW", "UltraLight", 0, 57},
    {"ABCD", "AppleSDGothicNeo", 0, nullptr, nullptr, 0, 0},
    {"ABCD", "AppleSDGothicNeo-Regular", 0, "Apple SD Gothic Neo", "Regular", 0, 57},
    {"ABCD", "HiraginoKakuGothicW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57},
    {"ABCD", "BanglaSangamMN", 1, "Bangla Sangam MN", "Bold", 2, 2137},
    {"ABCD", "TeluguSangamMN", 0, "Telugu Sangam MN", "Regular", 0, 2137},
    {"ABCE", "AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {"D", "AppleColorEmoji_1x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {"D", "AppleColorEmoji@2x", 0, nullptr, nullptr, 0, 0},
    {"D", "SanFranciscoText-ThinItalic", 0, ".San Francisco Text", "Thin Italic", 0, 537},
    {"D", "SanFranciscoText-Semibold", 0, ".San Francisco Text", "Semibold", 0, 537},
    {"D", "SanFranciscoText-RegularItalicG2", 0, ".San Francisco Text", "Italic G2", 0, 537},
    {"D", "SanFranciscoRounded-Ultralight", 0, ".San Francisco Rounded", "Ultralight", 0, 537},
    {"ABC", "SanFranciscoDisplay-Black", 0, nullptr, nullptr, 0, 0},
    {"E", "SFCompactText-Semibold", 0, "System Font", "SemiBold", 0, 537},
    {"E", "SFCompactDisplay-Ultralight", 0, "System Font", "UltraLight", 0, 537},
    {"E", "SFCompactRounded-Semibold", 0, ".SF Compact Rounded", "Semibold", 0, 537},
    {"E", "SFUIText-SemiboldItalic", 0, ".SF UI Text", "Semibold Italic", 0, 537},
    {"E", "SFUIText-BoldItalicG3", 0, ".SF UI Text", "Bold Italic G3", 0, 537},
    {"E", "SFUIDisplay-Heavy", 0, ".SF UI Display", "Heavy", 0, 537},
    {"ABCD", "SFUIDisplay-Heavy", 0, nullptr, nullptr, 0, 0},
    {"E", "NotoSansNKo-Regular", 0, "Noto Sans NKo", "Regular", 0, 2073},
    {"E", "NotoSansEgyptianHieroglyphs-Regular", 0, "Noto Sans Egyptian Hieroglyphs", "Regular", 0, 2073},
    {"E", "PingFang", 0, "PingFang HK", "Regular", 0, 57},
    {"E", "PingFang", 5, "PingFang SC", "Medium", 0, 57},
    {"E", "PingFang", 18, ".PingFang HK", "Regular", 0, 57},
    {"E", "PingFang", 35, ".PingFang SC", "Ultralight", 0, 57},
    {"E", "Savoye", 1, ".Savoye LET CC.", "Plain", 0, 2073},
    {"E", "HelveticaNeueInterface", 1, ".Helvetica Neue Interface", "Regular", 0, 2137},
    {"ABCD", "Charter", 0, nullptr, nullptr, 0, 0},
    {"ABC", "AmericanTypewriter", 0, nullptr, nullptr, 0, 0},
    {"ABC", "_H_AmericanTypewriter", 4, "American Typewriter", "Condensed Bold", 2, 2073},
    {"DE", "AmericanTypewriter", 5, "American Typewriter", "Condensed Light", 0, 2073},
};

TEST_F(SystemFontCatalogueTest, EachSetHoldsThePhonesRowsForItsFiles)
{
    for (char set : std::string("ABCDE"))
    {
        const SystemFontCatalogue catalogue = Build(VersionOfSet(set));
        for (const RowCase& c : kRowCases)
        {
            if (std::string(c.sets).find(set) == std::string::npos)
                continue;
            const std::string where = std::string(1, set) + " " + c.file + " face " + std::to_string(c.face);
            auto file = catalogue.find(c.file);
            const CatalogueFace* face = nullptr;
            if (file != catalogue.end() && file->second.count(c.face) != 0)
                face = &file->second.at(c.face);
            if (c.family == nullptr)
            {
                EXPECT_EQ(face, nullptr) << where;
                continue;
            }
            ASSERT_NE(face, nullptr) << where;
            EXPECT_EQ(face->family, c.family) << where;
            EXPECT_EQ(face->styleName, c.style) << where;
            EXPECT_EQ(face->styleFlags, c.styleFlags) << where;
            EXPECT_EQ(face->faceFlags, c.faceFlags) << where;
        }
    }
}

TEST_F(SystemFontCatalogueTest, LargeFilesHaveAllTheirFacesAndDsCourierKeepsTheNewestBoldFace)
{
    const SystemFontCatalogue latest = Build("9.0");
    EXPECT_EQ(latest.at("PingFang").size(), 36u);
    EXPECT_EQ(latest.at("HiraginoKakuGothic").size(), 12u);
    EXPECT_EQ(latest.at("AppleSDGothicNeo").size(), 14u);
    EXPECT_EQ(latest.at("HelveticaNeue").size(), 13u);
    const SystemFontCatalogue d = Build("8.2");
    EXPECT_EQ(d.at("Courier").size(), 4u);
    EXPECT_EQ(d.at("Courier").at(1).family, latest.at("Courier").at(1).family);
    EXPECT_EQ(d.at("Courier").at(1).styleName, "Bold");
    EXPECT_EQ(Build("8.1").at("_H_SnellRoundhand").at(1).styleName, "Bold");
}

TEST_F(SystemFontCatalogueTest, ABuildAddsTheProfilesRowsAfterTheSetAndASecondBuildChangesNothing)
{
    const SystemFontCatalogue set = Build("9.0");
    const SystemFontCatalogue withRows =
        Build("9.0", {{"OwnFont", 0, "Own Font", "Book", 0, 1}, {"Zapfino", 0, "Zapfino Here", "Plain", 0, 1}});
    EXPECT_EQ(withRows.size(), set.size() + 1);
    EXPECT_EQ(withRows.at("OwnFont").at(0).family, "Own Font");
    // The profile describes this machine's file, so it wins over the phone's row for the same key.
    EXPECT_EQ(withRows.at("Zapfino").at(0).family, "Zapfino Here");
    EXPECT_EQ(withRows.at("Zapfino").at(0).styleFlags, 0);

    SystemFontCatalogue again = withRows;
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.systemVersion = "7.0";
    profile.fontCatalogue = {{"Zapfino", 0, "Changed", "Plain", 0, 1}, {"Extra", 0, "Extra", "Book", 0, 1}};
    host::SetDeviceProfile(profile);
    BuildSystemFontCatalogue(again);
    EXPECT_EQ(again.size(), withRows.size());
    EXPECT_EQ(again.at("Zapfino").at(0).family, "Zapfino Here");
    EXPECT_EQ(again.count("Extra"), 0u);
    EXPECT_EQ(again.count("_H_Helvetica"), 0u);
}

TEST_F(SystemFontCatalogueTest, ACataloguedFilesFacesAreListedWithoutOpeningIt)
{
    // Not a font at all: the catalogue answers for it, so the font library never sees its bytes.
    std::ofstream(m_FontFolder + "/_H_Helvetica.ttf") << "not a font";
    std::ofstream(m_FontFolder + "/Zapfino.ttf") << "not a font";
    Build("8.1");
    BuildSystemFontMap();
    const SystemFontMap& map = *GetSystemFontMap();
    EXPECT_EQ(map.at(FaceKey{"Helvetica", 0}).path, m_FontFolder + "/_H_Helvetica.ttf");
    EXPECT_EQ(map.at(FaceKey{"Helvetica", 3}).faceIndex, 3);
    EXPECT_EQ(map.at(FaceKey{"Zapfino", 2}).path, m_FontFolder + "/Zapfino.ttf");
    EXPECT_EQ(map.count(FaceKey{"Zapfino", 0}), 0u);
}
} // namespace
