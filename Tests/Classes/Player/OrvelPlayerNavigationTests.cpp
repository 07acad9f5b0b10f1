// The player on the sample bundle's "Navigation" level: the level's settings load its NavMesh asset into the
// runtime, and the report logs a complete path from the floor's west end to its east end round the pillar's hole,
// with the corners and length the floor's polygons give, and a frame showing the floor, pillar and platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
constexpr int kNavShotWidth = 320, kNavShotHeight = 180;
std::string s_NavRoot;

PlayerProcessResult RunNavigationCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_NavRoot + "/run.log");
}

class OrvelPlayerNavigation : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-navigation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_NavRoot = pattern;
        const PlayerProcessResult made =
            RunNavigationCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_NavRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunNavigationCommand("rm -rf '" + s_NavRoot + "'"); }
};

struct NavCorner
{
    float x, y, z;
};

// The straight line from the west end to the east end crosses the pillar's hole near its south side, so the
// corners are the hole's two south corners.
std::vector<NavCorner> ExpectedCorners()
{
    const float* w = NavSampleFloor::kWestEnd;
    const float* e = NavSampleFloor::kEastEnd;
    return {{w[0], w[1], w[2]},
            {NavSampleFloor::kHoleMin[0], 0, NavSampleFloor::kHoleMin[1]},
            {NavSampleFloor::kHoleMax[0], 0, NavSampleFloor::kHoleMin[1]},
            {e[0], e[1], e[2]}};
}
} // namespace

TEST_F(OrvelPlayerNavigation, TheReportLogsTheCompletePathRoundThePillar)
{
    const std::string shot = s_NavRoot + "/navigation.png";
    const PlayerProcessResult run = RunNavigationCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_NavRoot + "/bundle' --home '" + s_NavRoot +
        "/home' --level Navigation --size " + std::to_string(kNavShotWidth) + "x" + std::to_string(kNavShotHeight) +
        " --frames 3 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"Creating NavMesh failed", "Unable to find", "Exception"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;

    const std::vector<NavCorner> expected = ExpectedCorners();
    float length = 0;
    for (size_t i = 1; i < expected.size(); ++i)
        length += std::hypot(expected[i].x - expected[i - 1].x, expected[i].z - expected[i - 1].z);
    const std::string head = "Path: complete, " + std::to_string(expected.size()) + " corners, length ";
    size_t at = run.output.find(head);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NEAR(std::strtof(run.output.c_str() + at + head.size(), nullptr), length, 1e-3f);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const std::string prefix = "Path corner " + std::to_string(i) + ": (";
        at = run.output.find(prefix, at);
        ASSERT_NE(at, std::string::npos) << prefix << "\n" << run.output;
        NavCorner logged{};
        ASSERT_EQ(std::sscanf(run.output.c_str() + at + prefix.size(), "%f, %f, %f", &logged.x, &logged.y, &logged.z), 3);
        EXPECT_NEAR(logged.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(logged.z, expected[i].z, 1e-3f) << i;
        // No corner lies inside the pillar's hole.
        EXPECT_FALSE(logged.x > NavSampleFloor::kHoleMin[0] + 1e-3f && logged.x < NavSampleFloor::kHoleMax[0] - 1e-3f &&
                     logged.z > NavSampleFloor::kHoleMin[1] + 1e-3f && logged.z < NavSampleFloor::kHoleMax[1] - 1e-3f)
            << i;
    }

    // Seen from above: the grey floor at the view's centre line, the dark pillar and the orange platform.
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto pixel = [&](float worldX, float worldZ) {
        // The camera's view: 7 units above and below the floor's middle, width by the shot's aspect.
        const float halfWidth = 7.0f * float(kNavShotWidth) / float(kNavShotHeight);
        const int px = int((worldX - 12.0f + halfWidth) / (2 * halfWidth) * kNavShotWidth);
        const int top = int((6.0f + 7.0f - worldZ) / 14.0f * kNavShotHeight);
        return &image.rgba[(size_t(top) * image.width + size_t(px)) * 4];
    };
    const uint8_t* floor = pixel(4, 8);
    EXPECT_NEAR(floor[0], 140, 12);
    EXPECT_NEAR(floor[1], 148, 12);
    const uint8_t* pillar = pixel(8, 2.5f);
    EXPECT_LT(pillar[0], 60);
    const uint8_t* platform = pixel(20, 9.5f);
    EXPECT_GT(platform[0], 200);
    EXPECT_LT(platform[2], 90);
}
