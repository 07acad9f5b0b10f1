// Every demo level of the sample bundle (but the two network levels, which need a peer), its default level and the
// boot bundle's first level lose their OpenGL ES context (as a GPU reset or a phone's background switch does) and
// draw on: the frames after the loss equal the same frames of a run that kept its context, on both OpenGL ES
// devices, with no OpenGL ES error and no failed reload logged. Frames run at a fixed step so both runs animate
// alike; a part of a level's picture that differs between any two runs is left out.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "Game/Sample/SampleBadgePictures.h"
#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleUITaps.h"

namespace playercontextloss
{
std::string s_Root;

struct Region
{
    int left, top, right, bottom; // right and bottom excluded
};

struct LossCase
{
    const char* level; // null: the bundle's first level
    bool boot = false; // the game's boot bundle instead of the sample bundle
    std::vector<Region> moving = {}; // parts that follow the real clock
};

// The default level's pulsing smile and the inside of its badge (within its rim of one texture pixel) follow the
// real clock; the widget is one pixel wider than the picture and centred.
constexpr int kBadgeScale = int(samplebadge::kScale);
constexpr int kBadgeLeft = sampleuitaps::kBadgeCentreX - (samplebadge::kFrameWidth + 1) / 2 * kBadgeScale;
constexpr int kBadgeTop = sampleuitaps::kBadgeCentreY - samplebadge::kFrameHeight / 2 * kBadgeScale;
const std::vector<Region> kDefaultLevelMoving = {
    {640, 22, 690, 74},
    {kBadgeLeft + kBadgeScale, kBadgeTop + kBadgeScale, kBadgeLeft + (samplebadge::kFrameWidth - 1) * kBadgeScale,
     kBadgeTop + (samplebadge::kFrameHeight - 1) * kBadgeScale}};

const LossCase kCases[] = {
    {nullptr, false, kDefaultLevelMoving},
    {"Skinned Arm"},
    {"Shadows"},
    {"Canvas UI"},
    {"UI Controls"},
    {"GUI Demo"},
    {"Terrain"},
    {"Legacy Particles"},
    {"Scene Effects"},
    {"Half Resolution"},
    {"Social"},
    {"UI Widgets"},
    {"Particle Modules"},
    {"Navigation"},
    {"System Fonts"},
    {"Sprite Legacy"},
    {"Detail and Rooms"},
    {"Sprite Kinds"},
    {"Animator"},
    {"Sprite UI"},
    {"Sprite Controls"},
    // The rings follow "$time" as the worker last generated them, which the reload's regeneration moves on.
    {"Procedural Textures", false, {{28, 133, 348, 454}}},
    {"Canvas Lists"},
    {"Canvas Form"},
    {"Tile Map"},
    {"Waypoint Examples"},
    // The two list rows are filled in a random order.
    {"Sprite UI Demo", false, {{0, 800, 750, 960}}},
    {"Sprite Demo"},
    // The three item slots are dealt random items.
    {"UI Examples", false, {{140, 85, 610, 240}}},
    // The spot's light-volume marks are drawn with the error shader, whose programs the reload must make again.
    {"Baked Lighting"},
    // The two image filters' temporary textures are made again on the new context.
    {"Image Filters"},
    {"Joints"},
    {nullptr, true},
};

using RunResult = PlayerProcessResult;

RunResult RunShell(const std::string& command) { return RunCapturingOutput(command, s_Root + "/run.log"); }

class OrvelPlayerContextLoss : public testing::TestWithParam<std::tuple<size_t, const char*>>
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-context-loss-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_Root = pattern;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_Root); }

    static std::string MakeBundle(bool boot)
    {
        const std::string bundle = s_Root + (boot ? "/boot" : "/sample");
        if (!std::filesystem::exists(bundle))
        {
            const RunResult made =
                RunShell(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + (boot ? " --boot '" : " '") + bundle + "'");
            EXPECT_EQ(made.exitCode, 0) << made.output;
        }
        return bundle;
    }
};

// The level loses its context after frame 3; frames 4 (the first drawn on the new context) and 6 are compared. One
// run of six frames gives both pictures: frame 4's is taken by its count from the engine's start-up line.
TEST_P(OrvelPlayerContextLoss, ThePictureAfterALostContextIsTheKeptOnes)
{
    const LossCase& c = kCases[std::get<0>(GetParam())];
    const std::string api = std::get<1>(GetParam());
    const std::string bundle = MakeBundle(c.boot);
    ASSERT_FALSE(HasFailure());
    const std::string home = s_Root + "/home-" + api + "-" + std::to_string(std::get<0>(GetParam()));
    std::string common = std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + bundle + "' --home '" + home +
                         "' --frame-time 0.0166667 --frames 6 --graphics-api " + api;
    if (c.level != nullptr)
        common += std::string(" --level '") + c.level + "'";
    const auto shots = [](const std::string& run) {
        return " --screenshot '" + s_Root + "/" + run + "-6.png' --early-screenshot '" + s_Root + "/" + run +
               "-4.png' 'Initialize engine version' 3";
    };
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const RunResult kept = RunShell(common + shots("kept"));
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    // The bundle tool writes each stored object as the player reads it.
    EXPECT_EQ(kept.output.find("Mismatched serialization"), std::string::npos) << kept.output;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const RunResult lost = RunShell(common + shots("lost") + " --lose-context-at 3");
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    ASSERT_NE(lost.output.find("The lost OpenGL ES context was replaced"), std::string::npos) << lost.output;
    EXPECT_EQ(lost.output.find("OpenGLES error"), std::string::npos) << lost.output;
    EXPECT_EQ(lost.output.find("Trying to reload asset"), std::string::npos) << lost.output;
    // The frame after the loss waits for the device's recovery before it binds the display's surfaces.
    EXPECT_EQ(lost.output.find("called without a current context"), std::string::npos) << lost.output;

    for (int frames : {4, 6})
    {
        SCOPED_TRACE("frame " + std::to_string(frames));
        PlayerScreenshot before, after;
        ASSERT_TRUE(ReadPlayerScreenshot(s_Root + "/kept-" + std::to_string(frames) + ".png", before));
        ASSERT_TRUE(ReadPlayerScreenshot(s_Root + "/lost-" + std::to_string(frames) + ".png", after));
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        const PlayerScreenshotDifference difference = CompareScreenshots(before, after, [&c](int x, int y) {
            for (const Region& r : c.moving)
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                    return true;
            return false;
        });
        EXPECT_EQ(difference.pixels, 0u) << "first at (" << difference.firstX << ", " << difference.firstY << ")";
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<size_t, const char*>>& info)
{
    const LossCase& c = kCases[std::get<0>(info.param)];
    std::string name = c.level != nullptr ? c.level : c.boot ? "BootBundle" : "DefaultLevel";
    std::string out;
    for (char ch : name)
        if (std::isalnum(static_cast<unsigned char>(ch)))
            out += ch;
    return out + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, OrvelPlayerContextLoss,
                         testing::Combine(testing::Range(size_t(0), std::size(kCases)),
                                          testing::Values("gles2", "gles3")),
                         CaseName);
} // namespace playercontextloss
