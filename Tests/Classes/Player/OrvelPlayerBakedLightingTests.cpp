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

// The level run for that many frames on the device, its last frame (400 x 300) in the picture.
PlayerProcessResult RunBakedLevel(const std::string& name, const char* api, int frames, PlayerScreenshot& image)
{
    const std::string shot = s_BakedRoot + "/" + name + "-" + api + ".png";
    const PlayerProcessResult run = RunBakedCommand(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_BakedRoot + "/bundle' --home '" + s_BakedRoot +
        "/home' --level 'Baked Lighting' --size 400x300 --frame-time 0.02 --frames " + std::to_string(frames) +
        " --graphics-api " + api + " --screenshot '" + shot + "'");
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    if (run.exitCode == 0)
    {
        EXPECT_TRUE(ReadPlayerScreenshot(shot, image));
        EXPECT_EQ(image.width, 400u);
        EXPECT_EQ(image.height, 300u);
    }
    return run;
}

TEST_P(OrvelPlayerBakedLighting, TheFloorShowsItsLightmapAndTheBallItsProbes)
{
    PlayerScreenshot image;
    const PlayerProcessResult run = RunBakedLevel("baked", GetParam(), 3, image);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(HasFailure());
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

// The small ball at the front left stands outside the probes' box: their outer cells light it as the box lights
// the big ball, warm at its left and cool at its right. The annex level its script loads on top brings a tile
// with a lightmap of its own: appended after the floor's, it shows the annex's green pool, bright in the middle,
// not the floor's warm and cool light.
TEST_P(OrvelPlayerBakedLighting, TheOuterCellsLightTheOuterBallAndTheAnnexTileShowsItsAppendedLightmap)
{
    PlayerScreenshot image;
    const PlayerProcessResult run = RunBakedLevel("outer", GetParam(), 6, image);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(run.output.find("SampleBakedLightingReport: Outer Ball stands outside the light probes at (-3.00, 0.50, -3.30)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("SampleBakedLightingReport: Baked Lighting Annex loaded on top at frame 2: Annex Tile brings a "
                              "lightmap of its own"),
              std::string::npos)
        << run.output;
    // The outer ball (radius about 22 pixels around (67, 220)).
    const Pixel warm = At(image, 52, 220), cool = At(image, 82, 220);
    printf("%s: outer ball left (%d, %d, %d), right (%d, %d, %d)\n", GetParam(), warm.r, warm.g, warm.b, cool.r, cool.g,
           cool.b);
    EXPECT_GT(warm.r - warm.b, cool.r - cool.b + 40);
    EXPECT_GT(cool.b, 80);
    // The annex tile (a slanted square about x 290 to 370, y 212 to 258): pale green in the middle, darker green at its rim; the
    // floor beside it keeps the floor's cool light.
    const Pixel middle = At(image, 328, 233), rim = At(image, 328, 253), floor = At(image, 380, 233);
    printf("%s: annex tile middle (%d, %d, %d), rim (%d, %d, %d), floor (%d, %d, %d)\n", GetParam(), middle.r, middle.g,
           middle.b, rim.r, rim.g, rim.b, floor.r, floor.g, floor.b);
    EXPECT_GT(middle.g, middle.r + 20);
    EXPECT_GT(middle.g, middle.b + 20);
    EXPECT_GT(middle.g, rim.g + 60);
    EXPECT_GT(rim.g, rim.r + 15);
    EXPECT_GT(rim.g, rim.b + 15);
    EXPECT_GT(floor.b, floor.g);
}

// The annex tile's shader has no pre-pass, so the pre-pass camera draws it forward; as it receives shadows, the
// pre-pass first draws its depth with the camera's depth shader in its place, and the sun's shadows collected on
// screen over that depth darken the tile where the hanging square's shadow falls (its back right quarter) to two
// fifths of the pool's light mirrored across the pool's middle.
TEST_P(OrvelPlayerBakedLighting, TheForwardDrawnTileTakesTheSunsShadowThroughTheDepthDrawnForIt)
{
    PlayerScreenshot image;
    const PlayerProcessResult run = RunBakedLevel("annex-shadow", GetParam(), 6, image);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(run.output.find("SampleBakedLightingReport: Annex Tile is drawn forward and receives the sun's shadow through "
                              "the pre-pass depth"),
              std::string::npos)
        << run.output;
    const Pixel shadowed = At(image, 330, 220), mirrored = At(image, 316, 220), caster = At(image, 320, 208);
    printf("%s: annex tile in the shadow (%d, %d, %d), mirrored (%d, %d, %d), the square (%d, %d, %d)\n", GetParam(),
           shadowed.r, shadowed.g, shadowed.b, mirrored.r, mirrored.g, mirrored.b, caster.r, caster.g, caster.b);
    EXPECT_LT(shadowed.g * 10, mirrored.g * 6);
    EXPECT_GT(mirrored.g, mirrored.r + 20);
    // The square itself hangs above the tile's back edge, lit white by the sun.
    EXPECT_GT(caster.r, 120);
    EXPECT_NEAR(caster.r, caster.b, 30);
}

INSTANTIATE_TEST_SUITE_P(Apis, OrvelPlayerBakedLighting, testing::Values("gles2", "gles3", "metal"));
} // namespace
