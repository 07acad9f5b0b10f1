// The player on the sample bundle's "Baked Lighting" level, on both OpenGL ES devices and Metal: the floor shows its
// generated lightmap (warm and bright at the left, cooler and dimmer at the right, the ball's shadow cast away from
// the sun), the ball the light of the probe box around it (warm on its left side, cool on its right) and the point
// lamp in front of it, the real-time sun's shadow of the ball darkens the tile at its right, a spot light's shadow of
// a hanging square darkens the middle of its pool on the tile at its left, and nothing is logged as an error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"

namespace
{
std::string s_BakedRoot;

PlayerProcessResult RunBakedCommand(const std::string& command) { return RunCapturingOutput(command, s_BakedRoot + "/run.log"); }

class OrvelPlayerBakedLighting : public testing::TestWithParam<const char*>
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-baked-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_BakedRoot = pattern;
        const PlayerProcessResult made =
            RunBakedCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_BakedRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunBakedCommand("rm -rf '" + s_BakedRoot + "'"); }
};

struct Pixel
{
    int r, g, b;
};

Pixel At(const PlayerScreenshot& image, int x, int row)
{
    const uint8_t* p = &image.rgba[(size_t(row) * image.width + size_t(x)) * 4];
    return Pixel{p[0], p[1], p[2]};
}

TEST_P(OrvelPlayerBakedLighting, TheFloorShowsItsLightmapAndTheBallItsProbes)
{
    const std::string shot = s_BakedRoot + "/baked-" + GetParam() + ".png";
    const PlayerProcessResult run = RunBakedCommand(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_BakedRoot + "/bundle' --home '" + s_BakedRoot +
        "/home' --level 'Baked Lighting' --size 400x300 --frame-time 0.02 --frames 3 --graphics-api " + GetParam() +
        " --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, 400u);
    ASSERT_EQ(image.height, 300u);
    // The floor near the bottom of the picture: its left is warmer and brighter than its right.
    const Pixel left = At(image, 40, 285), right = At(image, 360, 285);
    printf("%s: floor left (%d, %d, %d), right (%d, %d, %d)\n", GetParam(), left.r, left.g, left.b, right.r, right.g,
           right.b);
    EXPECT_GT(left.r, left.b + 40);
    EXPECT_GT(left.r + left.g + left.b, right.r + right.g + right.b + 60);
    EXPECT_GT(right.b - right.r, left.b - left.r + 40);
    // The ball (radius about 30 pixels around (200, 132)): warm at its left side, cool at its right.
    const Pixel warm = At(image, 178, 132), cool = At(image, 222, 132), front = At(image, 200, 140);
    printf("%s: ball left (%d, %d, %d), right (%d, %d, %d), front (%d, %d, %d)\n", GetParam(), warm.r, warm.g, warm.b,
           cool.r, cool.g, cool.b, front.r, front.g, front.b);
    EXPECT_GT(warm.r - warm.b, cool.r - cool.b + 60);
    EXPECT_GT(cool.b, cool.r);
    // The lamp in front of it lights its middle more than the side away from the sun.
    EXPECT_GT(front.r + front.g + front.b, cool.r + cool.g + cool.b + 100);
    // The tile right of the ball: dark in the ball's shadow, lit by the sun beside it.
    const Pixel shadowed = At(image, 240, 155), lit = At(image, 262, 165);
    printf("%s: tile in shadow (%d, %d, %d), lit (%d, %d, %d)\n", GetParam(), shadowed.r, shadowed.g, shadowed.b, lit.r,
           lit.g, lit.b);
    EXPECT_GT(lit.r, shadowed.r + 80);
    EXPECT_GT(lit.g, shadowed.g + 80);
    EXPECT_GT(lit.b, shadowed.b + 80);
    // The tile left of the ball: the spot above it lights it round the square's shadow in its middle, which keeps
    // the sun's light alone (as the sun-lit tile at the right has it).
    const Pixel spotShadow = At(image, 150, 152), ringLeft = At(image, 130, 150), ringRight = At(image, 170, 150);
    printf("%s: spot tile in shadow (%d, %d, %d), lit (%d, %d, %d) and (%d, %d, %d)\n", GetParam(), spotShadow.r,
           spotShadow.g, spotShadow.b, ringLeft.r, ringLeft.g, ringLeft.b, ringRight.r, ringRight.g, ringRight.b);
    for (const Pixel& ring : {ringLeft, ringRight})
    {
        EXPECT_GT(ring.r, spotShadow.r + 60);
        EXPECT_GT(ring.b, spotShadow.b + 60);
    }
    EXPECT_NEAR(spotShadow.r, lit.r, 8);
    EXPECT_NEAR(spotShadow.b, lit.b, 8);
}

INSTANTIATE_TEST_SUITE_P(Apis, OrvelPlayerBakedLighting, testing::Values("gles2", "gles3", "metal"));
} // namespace
