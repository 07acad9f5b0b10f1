// The player on the sample bundle's "System Fonts" level with the bundle's font folder: on system 8.1 the phone's
// catalogue names the bundle's serif file "Helvetica", so the font without data of its own takes its faces from
// it and the logged width is DejaVu Serif's; on 9.0 the file is opened, reports its own family, "Helvetica" is not
// found and the text falls back to DejaVu Sans. The two pictures differ where the text is. Bad option values stop
// the player before it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleSystemFonts.h"

namespace
{
std::string s_FontsRoot;

PlayerProcessResult RunFontsCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_FontsRoot + "/run.log");
}

// What the engine's dynamic font sums: each glyph's unhinted advance at the size, rounded to a pixel.
float FreeTypeWidth(const std::string& file, const std::string& text, int size)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float width = -1.0f;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0 &&
        FT_Set_Char_Size(face, 0, size * 64, 72, 72) == 0)
    {
        width = 0.0f;
        for (char c : text)
            if (FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(c)), FT_LOAD_NO_HINTING) == 0)
                width += std::floor(float(face->glyph->metrics.horiAdvance) / 64.0f + 0.5f);
    }
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    return width;
}

class OrvelPlayerSystemFonts : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-fonts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_FontsRoot = pattern;
        const PlayerProcessResult made =
            RunFontsCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_FontsRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunFontsCommand("rm -rf '" + s_FontsRoot + "'"); }

    static std::string Bundle() { return s_FontsRoot + "/bundle"; }
    static std::string FontFolder() { return Bundle() + "/Data/" + samplesystemfonts::kFontFolder; }
    static PlayerProcessResult Play(const std::string& options)
    {
        return RunFontsCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + Bundle() + "' --home '" +
                               s_FontsRoot + "/home' --level 'System Fonts' --size 400x300 --frame-time 0.0166667" +
                               " --frames 600 --stop-after-log 'SampleFontReport:' 3 " + options);
    }
    // The width the report logged; -1 without the line.
    static float LoggedWidth(const std::string& output)
    {
        const std::string prefix = "SampleFontReport: \"Orvel\" is ";
        const size_t at = output.find(prefix);
        return at == std::string::npos ? -1.0f : std::stof(output.substr(at + prefix.size()));
    }
};

TEST_F(OrvelPlayerSystemFonts, TheOldPhonesCatalogueMakesTheSerifFileHelveticaAndTheNewOneFallsBackToSans)
{
    const std::string dejaVu = ORVEL_DEJAVU_FONT_DIR;
    const float serif = FreeTypeWidth(dejaVu + "/DejaVuSerif.ttf", "Orvel", samplesystemfonts::kFontSize);
    // The system map keeps a family's first plain face in file order unless a later one is named "Regular":
    // DejaVu Sans's "ExtraLight" file sorts before its "Book" file where the machine has both.
    const std::string sansFile = access((dejaVu + "/DejaVuSans-ExtraLight.ttf").c_str(), R_OK) == 0
                                     ? "/DejaVuSans-ExtraLight.ttf"
                                     : "/DejaVuSans.ttf";
    const float sans = FreeTypeWidth(dejaVu + sansFile, "Orvel", samplesystemfonts::kFontSize);
    ASSERT_GT(serif, 0.0f);
    ASSERT_NE(serif, sans);

    const std::string oldShot = s_FontsRoot + "/old.png", newShot = s_FontsRoot + "/new.png";
    const PlayerProcessResult old =
        Play("--font-folder '" + FontFolder() + "' --system-version 8.1 --screenshot '" + oldShot + "'");
    ASSERT_EQ(old.exitCode, 0) << old.output;
    EXPECT_NE(old.output.find("wide in Helvetica (names: Helvetica)"), std::string::npos) << old.output;
    EXPECT_FLOAT_EQ(LoggedWidth(old.output), serif) << old.output;

    const PlayerProcessResult latest =
        Play("--font-folder '" + FontFolder() + "' --system-version 9.0 --screenshot '" + newShot + "'");
    ASSERT_EQ(latest.exitCode, 0) << latest.output;
    EXPECT_FLOAT_EQ(LoggedWidth(latest.output), sans) << latest.output;

    // Both pictures show white text on the same dark blue; inside the text's rectangle the glyphs differ.
    PlayerScreenshot a, b;
    ASSERT_TRUE(ReadPlayerScreenshot(oldShot, a));
    ASSERT_TRUE(ReadPlayerScreenshot(newShot, b));
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int brightA = 0, brightB = 0, differing = 0, outsideDiffering = 0;
    for (png_uint_32 y = 0; y < a.height; ++y)
        for (png_uint_32 x = 0; x < a.width; ++x)
        {
            const size_t i = (size_t(y) * a.width + x) * 4;
            const bool inside = x >= 100 && x < 300 && y >= 100 && y < 200;
            const bool differs = std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 64;
            (inside ? differing : outsideDiffering) += differs ? 1 : 0;
            brightA += inside && a.rgba[i] > 200 ? 1 : 0;
            brightB += inside && b.rgba[i] > 200 ? 1 : 0;
        }
    EXPECT_GT(brightA, 300);
    EXPECT_GT(brightB, 300);
    EXPECT_GT(differing, 200);
    EXPECT_EQ(outsideDiffering, 0);
}

TEST_F(OrvelPlayerSystemFonts, ABadVersionOrAMissingFontFolderStopsThePlayerNamingTheValue)
{
    const PlayerProcessResult version = Play("--system-version 8.x");
    EXPECT_EQ(version.exitCode, 2);
    EXPECT_NE(version.output.find("--system-version wants a version such as 8.1, not '8.x'"), std::string::npos)
        << version.output;
    const PlayerProcessResult folder = Play("--font-folder '" + s_FontsRoot + "/no such folder'");
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_NE(folder.output.find("no such folder' is not a folder"), std::string::npos) << folder.output;
}
} // namespace
