// The player on the sample bundle's "Sprite Kinds" level: the screenshot shows the clipped bar's left half only,
// the sliced panel's border at its corner and its centre colour inside, the tiled floor's seams where 2.5 tiles
// put them, the run-time sprites' generated colours, the packer sprite and the batch's two rows of dots; the log
// holds the ray's hit on the panel's box, the 2D point's hit on the floor's box and the fin marker's place on the
// fish's first two frames, in that order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/Sample/SampleSpriteKindsLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

namespace
{
namespace kinds = samplespritekinds;

// Where a point of the level's plane lies on a 400 x 300 screen (from the top left).
constexpr int kKindsWidth = 400, kKindsHeight = 300;
constexpr double kKindsPixelsPerUnit = kKindsHeight / (2.0 * kinds::kOrthographicSize);
int KindsX(float x)
{
    return int(std::lround(kKindsWidth / 2.0 + x * kKindsPixelsPerUnit));
}
int KindsY(float y)
{
    return int(std::lround(kKindsHeight / 2.0 - y * kKindsPixelsPerUnit));
}

TEST(OrvelPlayerSpriteKinds, EverySpriteKindDrawsWhereItsLevelPutsItAndTheReportFindsItsColliders)
{
    char pattern[] = "/tmp/orvel-player-sprite-kinds-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shot = root + "/kinds.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Sprite Kinds' --size 400x300 --frame-time 0.0166667 --frames 90 --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = {
        "SampleSpriteKindsReport: the ray hits Sliced Panel's box at (2.50, 3.00, -0.50)",
        "SampleSpriteKindsReport: the point (-4.40, -0.54) lies in Tiled Floor's 2D box",
        "SampleSpriteKindsReport: frame fish_a puts Fin Marker at (-4.90, -3.50)",
        "SampleSpriteKindsReport: frame fish_b puts Fin Marker at (-4.90, -3.25)",
    };
    size_t at = 0;
    for (const std::string& line : lines)
    {
        const size_t found = run.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << run.output;
        at = found + line.size();
    }
    EXPECT_NE(run.output.find("SampleSpriteKindsReport: the packer text gave 2 sprites"), std::string::npos);
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, kKindsWidth);
    const uint8_t background[3] = {31, 36, 46};
    struct PixelCase
    {
        const char* what;
        float x, y;
        const uint8_t* colour;
    };
    const float tileSeam = kinds::kFloorX + kinds::kTileSide, floorMiddle = kinds::kFloorY + kinds::kFloorHeight / 2;
    const PixelCase cases[] = {
        {"the bar's left half", kinds::kBarCentreX - 1.0f, kinds::kBarCentreY, kinds::kBarColor},
        {"right of the bar's clip", kinds::kBarCentreX + 1.0f, kinds::kBarCentreY, background},
        {"the panel's corner", kinds::kPanelX + 0.08f, kinds::kPanelY + 0.08f, kinds::kPanelBorderColor},
        {"the panel's centre", kinds::kPanelX + kinds::kPanelWidth / 2, kinds::kPanelY + kinds::kPanelHeight / 2,
         kinds::kPanelCentreColor},
        {"the floor's first tile", kinds::kFloorX + kinds::kTileSide / 2, floorMiddle, kinds::kTileColor},
        {"the floor's first seam", tileSeam, floorMiddle, kinds::kTileEdgeColor},
        {"the floor's second seam", tileSeam + kinds::kTileSide, floorMiddle, kinds::kTileEdgeColor},
        {"the floor's cut half tile", kinds::kFloorX + 2.25f * kinds::kTileSide, floorMiddle, kinds::kTileColor},
        {"right of the floor", kinds::kFloorX + kinds::kFloorWidth + 0.2f, floorMiddle, background},
        {"the generated sprite's left", kinds::kGeneratedX - 0.5f, kinds::kGeneratedY, kinds::kGeneratedLeftColor},
        {"the generated sprite's right", kinds::kGeneratedX + 0.5f, kinds::kGeneratedY, kinds::kGeneratedRightColor},
        {"the sprite from a texture", kinds::kTextureSpriteX, kinds::kTextureSpriteY, kinds::kTextureSpriteColor},
        {"the packer star", kinds::kPackerStarX, kinds::kPackerStarY, kinds::kPackerStarColor},
        {"the batch's first dot", kinds::kBatchX, kinds::kBatchY, kinds::kBatchColorA},
        {"the batch's sixth dot", kinds::kBatchX + 5 * kinds::kBatchStep, kinds::kBatchY, kinds::kBatchColorA},
        {"the batch's second row", kinds::kBatchX + 2 * kinds::kBatchStep, kinds::kBatchY - 1.0f, kinds::kBatchColorB},
        {"between two dots", kinds::kBatchX + kinds::kBatchStep / 2, kinds::kBatchY, background},
    };
    for (const PixelCase& c : cases)
    {
        const size_t pixel = (size_t(KindsY(c.y)) * image.width + size_t(KindsX(c.x))) * 4;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(image.rgba[pixel + size_t(k)], c.colour[k], 4) << c.what << ", channel " << k;
    }
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
