// The player on the sample bundle's "Terrain" level: the level's terrain components draw the ground (grass in front
// of the camera, the sandy basin at the left, the hill's snowy top far away), and the level's report
// logs the hill's heights at its three points as the level's own heights give them, then the active terrain.
// Over three seconds the crate lands on the terrain collider and the report's rays meet the ground and a tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleTerrain.h"

namespace
{
constexpr int kTerrainShotWidth = 320, kTerrainShotHeight = 240;

std::string s_TerrainRoot;

PlayerProcessResult RunTerrainCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_TerrainRoot + "/run.log");
}

class OrvelPlayerTerrain : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-terrain-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_TerrainRoot = pattern;
        const PlayerProcessResult made =
            RunTerrainCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_TerrainRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunTerrainCommand("rm -rf '" + s_TerrainRoot + "'"); }
};

// The height the level's writer stored at a world point that lies on a height sample.
float FixtureHeight(float x, float z)
{
    const float step = sampleterrain::kSize[0] / float(sampleterrain::kSide - 1);
    const int ix = int(std::lround(x / step)), iz = int(std::lround(z / step));
    return float(sampleterrain::SampleHeight(ix, iz)) / 32766.0f * sampleterrain::kSize[1];
}

TEST_F(OrvelPlayerTerrain, TheTerrainComponentsDrawTheGroundAndTheReportLogsTheFixturesHeights)
{
    const std::string shot = s_TerrainRoot + "/terrain.png";
    const PlayerProcessResult run = RunTerrainCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_TerrainRoot + "/bundle' --home '" + s_TerrainRoot +
        "/home' --level Terrain --size " + std::to_string(kTerrainShotWidth) + "x" +
        std::to_string(kTerrainShotHeight) + " --frame-time 0.0166667 --frames 20 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"Unable to find", "Exception", "missing"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;

    // Three heights in order, each within 1e-4 of the fixture's, then the active terrain: the last one enabled.
    size_t at = 0;
    for (const auto& point : sampleterrain::kReportPoints)
    {
        char prefix[64];
        std::snprintf(prefix, sizeof prefix, "Terrain: SampleHeight(%.1f, %.1f) = ", double(point[0]), double(point[1]));
        at = run.output.find(prefix, at);
        ASSERT_NE(at, std::string::npos) << prefix << "\n" << run.output;
        at += std::string(prefix).size();
        const float logged = std::strtof(run.output.c_str() + at, nullptr);
        EXPECT_NEAR(logged, FixtureHeight(point[0], point[1]), 1e-4f) << prefix;
    }
    EXPECT_NE(run.output.find("Terrain: activeTerrain Flat Terrain of 2", at), std::string::npos) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kTerrainShotWidth);
    ASSERT_EQ(int(image.height), kTerrainShotHeight);
    const auto pixel = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto isSky = [](const uint8_t* p) {
        return std::abs(p[0] - 153) <= 3 && std::abs(p[1] - 191) <= 3 && std::abs(p[2] - 230) <= 3;
    };
    // The sky above the horizon, and below the terrain's near edge (the camera looks past it); between them a
    // band of ground across the whole width.
    EXPECT_TRUE(isSky(pixel(5, 2)));
    EXPECT_TRUE(isSky(pixel(kTerrainShotWidth - 5, 2)));
    EXPECT_TRUE(isSky(pixel(kTerrainShotWidth / 2, kTerrainShotHeight - 4)));
    int sky = 0;
    for (int top = 150; top < 185; ++top)
        for (int x = 0; x < kTerrainShotWidth; ++x)
            sky += isSky(pixel(x, top)) ? 1 : 0;
    EXPECT_EQ(sky, 0);
    // Counts of the pixels in a box of the picture that pass a colour test.
    const auto count = [&](int left, int top, int right, int bottom, auto test) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    };
    // The grass splat in front, the sand of the basin at the left, the snow on the hill's top.
    const int grass = count(0, 165, kTerrainShotWidth, 180, [](const uint8_t* p) {
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    });
    EXPECT_GT(grass, kTerrainShotWidth * 15 * 9 / 10);
    const int sand = count(40, 110, 130, 170, [](const uint8_t* p) { return p[0] > 160 && p[1] > 140 && p[2] < 150; });
    EXPECT_GT(sand, 400);
    const int snow = count(120, 55, 200, 95, [](const uint8_t* p) { return p[0] > 215 && p[1] > 215 && p[2] > 215; });
    EXPECT_GT(snow, 20);
}
// The number right after the first `prefix` at or past `at`; `at` moves past it. NaN when the prefix is missing.
float NumberAfter(const std::string& output, const std::string& prefix, size_t& at)
{
    const size_t found = output.find(prefix, at);
    if (found == std::string::npos)
        return NAN;
    at = found + prefix.size();
    return std::strtof(output.c_str() + at, nullptr);
}

TEST_F(OrvelPlayerTerrain, TheCrateLandsOnTheTerrainColliderAndRaysMeetTheGroundAndATreeCapsule)
{
    const std::string shot = s_TerrainRoot + "/collider.png";
    const PlayerProcessResult run = RunTerrainCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_TerrainRoot + "/bundle' --home '" + s_TerrainRoot +
        "/home' --level Terrain --size " + std::to_string(kTerrainShotWidth) + "x" +
        std::to_string(kTerrainShotHeight) + " --frame-time 0.0166667 --frames 180 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"Unable to find", "Exception", "missing", "Could not create"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;

    // In this order: the ground under the crate, the crate at rest on it, the ray down, the ray onto the tree.
    size_t at = 0;
    char prefix[96];
    std::snprintf(prefix, sizeof prefix, "Terrain: ground under the crate at (%.1f, %.1f) = ",
                  double(sampleterrain::kCrate[0]), double(sampleterrain::kCrate[1]));
    const float ground = NumberAfter(run.output, prefix, at);
    ASSERT_FALSE(std::isnan(ground)) << run.output;
    EXPECT_GT(ground, 1.0f);
    const float restY = NumberAfter(run.output, "Terrain: the crate rests at y ", at);
    ASSERT_FALSE(std::isnan(restY)) << run.output;
    EXPECT_NEAR(restY, ground + 0.5f, 0.05f) << run.output;
    std::snprintf(prefix, sizeof prefix, "Terrain: the ray down at (%.1f, %.1f) hit Sample Terrain at y ",
                  double(sampleterrain::kRayDown[0]), double(sampleterrain::kRayDown[1]));
    const float hitY = NumberAfter(run.output, prefix, at);
    ASSERT_FALSE(std::isnan(hitY)) << run.output;
    const float sampled = NumberAfter(run.output, "(SampleHeight ", at);
    EXPECT_NEAR(hitY, sampled, 1e-4f * sampleterrain::kSize[1]);
    const float hitX = NumberAfter(run.output, "Terrain: the ray along +x hit Sample Terrain at x ", at);
    ASSERT_FALSE(std::isnan(hitX)) << run.output;
    EXPECT_NEAR(hitX, sampleterrain::kProbeTree[0] - sampleterrain::kProbeRadius, 1e-3f);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    // The ground still fills the band in front of the camera after three seconds of physics.
    int grass = 0;
    for (int top = 165; top < 180; ++top)
        for (int x = 0; x < kTerrainShotWidth; ++x)
        {
            const uint8_t* p = &image.rgba[(size_t(top) * image.width + size_t(x)) * 4];
            grass += p[1] > p[0] + 20 && p[1] > p[2] + 20 ? 1 : 0;
        }
    EXPECT_GT(grass, kTerrainShotWidth * 15 * 9 / 10);
}
} // namespace
