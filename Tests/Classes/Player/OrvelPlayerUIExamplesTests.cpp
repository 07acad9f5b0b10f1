// The player on the sample bundle's "UI Examples" level, driven as a person would: taps on the weapon slot (its
// equipped sword is picked up), on the head slot (which refuses the sword) and on storage slot 0 (which takes it),
// a tap on the chat field with "hello" typed and done, and a tap on the label's web link. The log holds, in order,
// the equip script's three items, the idle figure's two breaks (the first is the second: a draw among the first
// alone steps past the last index, 0), the three taps, the chat list's 31st line, the typewriter's end at the frame
// its text and rate give, the spinner's 36 degrees after 60 frames and the shader level of the quality level; the
// system's URL opener is handed the web link; the screen shot shows the slider's swatch yellow and the sword's icon
// in storage slot 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleUIExamples.h"

// Named, not anonymous: in a batch with the other player runs its helpers would meet theirs.
namespace uiexamplesrun
{
namespace ui = sampleuiexamples;

// The default phone: 750 x 1334 pixels at two pixels a point; the root keeps one unit a pixel.
constexpr int kWidth = 750, kHeight = 1334;

// A touch point (points from the top-left) of a root position (y up from the screen's centre).
std::string Point(float x, float y)
{
    return std::to_string((kWidth / 2.0f + x) / 2.0f) + " " + std::to_string((kHeight / 2.0f - y) / 2.0f);
}

std::string Tap(int frame, float x, float y)
{
    return "frame " + std::to_string(frame) + " down " + Point(x, y) + "\nframe " + std::to_string(frame + 2) + " up\n";
}

// The report's lines, without their prefix and frame.
std::vector<std::string> ReportLines(const std::string& output)
{
    std::vector<std::string> lines = PrefixedLines(output, "SampleExamplesReport: ");
    for (std::string& text : lines)
        if (const size_t frame = text.rfind(" (frame "); frame != std::string::npos)
            text.resize(frame);
    return lines;
}

// The frames the typewriter needs at 60 frames a second: each character waits 1/rate seconds after it is shown, a
// full stop, exclamation or question mark four times as long, each wait rounded up to whole frames; the last one
// shown, it ends on the next frame and the report sees it gone on the one after. The first shows on the first frame.
// The toolkit's clock, made on that frame, is read as it stood a frame before, so its first two frames read the
// same time and the first wait takes one frame more.
int TypewriterFrames(const std::string& text, int rate)
{
    const auto frames = [rate](int times) { return int(std::ceil(60.0 * times / rate)); };
    int total = 1 + 1;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        total += (text[i] == '.' || text[i] == '!' || text[i] == '?') ? frames(4) : frames(1);
    return total + 2;
}

bool NearPixel(const PlayerScreenshot& image, int x, int y, const uint8_t (&colour)[3], std::string& seen)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const uint8_t* p = &image.rgba[(size_t(y + dy) * image.width + size_t(x + dx)) * 4];
            bool near = true;
            for (int k = 0; k < 3; ++k)
                near = near && std::abs(int(p[k]) - int(colour[k])) <= 8;
            if (near)
                return true;
            if (dx == 0 && dy == 0)
                seen = std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
        }
    return false;
}

TEST(OrvelPlayerUIExamples, TheSlotsCarryTheSwordTheChatTakesALineAndTheLinkReachesTheOpener)
{
    char pattern[] = "/tmp/orvel-player-ui-examples-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const float slot0X = ui::kStorageX + ui::kStorageMargin + ui::kStorageSpacing / 2.0f;
    const float slot0Y = ui::kStorageY - ui::kStorageMargin - ui::kStorageSpacing / 2.0f;
    std::ofstream(root + "/touches.txt") << Tap(10, ui::kSlotX[0], ui::kSlotY) << Tap(16, ui::kSlotX[1], ui::kSlotY)
                                         << Tap(22, slot0X, slot0Y) << Tap(26, 0.0f, ui::kChatInputY)
                                         << Tap(80, ui::kLinkX + 20.0f, ui::kLinkY);
    std::ofstream(root + "/keys.txt") << "frame 30 text hello\nframe 33 done\n";
    const std::string opened = root + "/opened.txt", opener = root + "/url-opener.sh";
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string shot = root + "/ui-examples.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null ORVEL_URL_OPENER='" + opener + "' " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root +
            "/bundle' --home '" + root + "/home' --level 'UI Examples' --frame-time 0.0166667 --frames 100 --touch-script '" +
            root + "/touches.txt' --keyboard-script '" + root + "/keys.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    const std::vector<std::string> lines = ReportLines(run.output);
    const std::string typed =
        "the typewriter is done after " + std::to_string(TypewriterFrames(ui::kTypewriterText, ui::kTypewriterRate)) + " frames";
    const std::vector<std::string> expected = {"equipped the Sword on Weapon as",
                                               "equipped the Shield on Shield as",
                                               "equipped the Helmet on Head as",
                                               "the idle figure has 2 breaks, the first \"idle break 2\"",
                                               "Weapon Slot picked up the Sword, carrying it",
                                               "Head Slot refused the Sword, still carrying it",
                                               "storage slot 0 holds the Sword now",
                                               "chat line 31 \"hello\"",
                                               typed,
                                               "the spinner turned ",
                                               "shader level "};
    ASSERT_EQ(lines.size(), expected.size()) << run.output;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << i << ": " << lines[i];
    EXPECT_NEAR(std::atof(lines[9].c_str() + expected[9].size()), 36.0, 0.5) << lines[9];
    int level = -1, quality = -1;
    ASSERT_EQ(std::sscanf(lines[10].c_str(), "shader level %d at quality %d", &level, &quality), 2) << lines[10];
    EXPECT_EQ(level, (quality + 1) * 100);

    std::stringstream urls;
    urls << std::ifstream(opened).rdbuf();
    EXPECT_EQ(urls.str(), std::string(ui::kHttpLink) + "\n");

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    ASSERT_EQ(image.height, png_uint_32(kHeight));
    std::string seen;
    const uint8_t yellow[3] = {255, 235, 4};
    EXPECT_TRUE(NearPixel(image, int(kWidth / 2 + ui::kSwatchX), int(kHeight / 2 - ui::kSliderY), yellow, seen))
        << "the swatch at the slider's middle: " << seen;
    // The sword icon's gold cross-guard, 11 and 18 pixels from the icon's top-left corner (24 x 24, centred).
    const uint8_t gold[3] = {235, 190, 50};
    EXPECT_TRUE(NearPixel(image, int(kWidth / 2 + slot0X) - 12 + 11, int(kHeight / 2 - slot0Y) - 12 + 18, gold, seen))
        << "the sword in storage slot 0: " << seen;
    // The motion row: the badge turned to face the world's camera and the one panned by the pointer keep their
    // colours at their centres; the bar behind the spinner shows its ends beyond the spinner's face.
    const uint8_t blue[3] = {102, 178, 255}, green[3] = {153, 255, 153}, orange[3] = {255, 153, 51};
    EXPECT_TRUE(NearPixel(image, int(kWidth / 2 + ui::kFacingX), int(kHeight / 2 - ui::kMotionY), blue, seen))
        << "the facing badge: " << seen;
    EXPECT_TRUE(NearPixel(image, int(kWidth / 2 + ui::kPanX), int(kHeight / 2 - ui::kMotionY), green, seen))
        << "the pan badge: " << seen;
    const int cx = int(kWidth / 2 + ui::kSpinnerX), cy = int(kHeight / 2 - ui::kSpinnerY), reach = ui::kTrailLength / 2;
    size_t trail = 0;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
        {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            const uint8_t* p = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
            if (d2 >= 34 * 34 && d2 <= reach * reach && std::abs(int(p[0]) - orange[0]) <= 8 &&
                std::abs(int(p[1]) - orange[1]) <= 8 && std::abs(int(p[2]) - orange[2]) <= 8)
                ++trail;
        }
    EXPECT_GT(trail, 40u) << "the trailing bar's ends beyond the spinner";
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace uiexamplesrun
