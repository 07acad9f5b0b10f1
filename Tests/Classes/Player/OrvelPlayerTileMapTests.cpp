// The player on the sample bundle's "Tile Map" level with a right-arrow press at frame 10 and a tap on the
// screen's right half at frame 100: the report logs the built map, the instruction text's change at the first
// jump, the jumper back at rest on the ground's top (the chunks' edge colliders held it), the coin's score and the
// camera's zoom, in order; the screenshot shows the decoration tiles' quadrants mirrored and turned as their
// flags say and the ground's corner gradient interpolated across it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Sample/SampleTileMapLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

// Named, not anonymous: in a batch with the other player runs its helpers would meet theirs.
namespace tilemaprun
{
namespace tiles = sampletilemap;

constexpr int kWidth = 400, kHeight = 300;
constexpr double kPixelsPerUnit = kHeight / (2.0 * tiles::kOrthographicSize);

std::vector<std::string> ReportLines(const std::string& output)
{
    return PrefixedLines(output, "SampleTileMapReport: ");
}

// The index of the first line starting with the text at or after `from`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& start, int from = 0)
{
    for (int i = from; i < int(lines.size()); ++i)
        if (lines[size_t(i)].rfind(start, 0) == 0)
            return i;
    return -1;
}

TEST(OrvelPlayerTileMap, AJumperOnTheBuiltMapLandsOnItsCollidersAndTheScreenShowsFlagsAndColours)
{
    char pattern[] = "/tmp/orvel-player-tile-map-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    std::ofstream(root + "/keys.txt") << "frame 10 key down 275\nframe 12 key up 275\n";
    std::ofstream(root + "/touches.txt") << "frame 100 down " << kWidth * 3 / 4 << " " << kHeight / 2 << "\nframe 102 up\n";
    const std::string shot = root + "/tile-map.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Tile Map' --size 400x300 --frame-time 0.0166667 --frames 321 --keyboard-script '" + root +
            "/keys.txt' --touch-script '" + root + "/touches.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    const std::vector<std::string> lines = ReportLines(run.output);
    const int built = Find(lines, "the map built 2 layer objects, 3 chunk objects and 2 edge colliders");
    const int coin = Find(lines, "the coin tile spawned 'Coin 1' at cell 12 3");
    const int text = Find(lines, "the instruction text changed to \"Keep jumping!\" at the first jump");
    EXPECT_GE(built, 0) << run.output;
    EXPECT_GT(coin, built) << run.output;
    ASSERT_GT(text, coin) << run.output;
    const int landed = Find(lines, "the jumper came to rest ", text);
    ASSERT_GT(landed, text) << run.output;
    double above = 1.0;
    std::sscanf(lines[size_t(landed)].c_str(), "the jumper came to rest %lf", &above);
    EXPECT_LT(std::fabs(above), 0.05) << lines[size_t(landed)];
    const int scored = Find(lines, "score 1", text);
    EXPECT_GT(scored, text) << run.output;
    const int zoomLine = Find(lines, "the camera's zoom is ", scored);
    ASSERT_GT(zoomLine, scored) << run.output;
    double zoom = 0.0;
    std::sscanf(lines[size_t(zoomLine)].c_str(), "the camera's zoom is %lf", &zoom);
    EXPECT_GE(zoom, 0.6);
    EXPECT_LE(zoom, 1.0);
    double cameraX = 0.0, cameraY = 0.0;
    const int placed = Find(lines, "the camera stands at ", zoomLine);
    ASSERT_GT(placed, 0) << run.output;
    ASSERT_EQ(std::sscanf(lines[size_t(placed)].c_str(), "the camera stands at %lf %lf", &cameraX, &cameraY), 2);

    // The run stops a frame after the report placed the camera, which moves at most a unit a second: half a pixel.
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    const auto pixel = [&image](double wx, double wy, double cx, double cy) {
        const int x = int(std::lround(kWidth / 2.0 + (wx - cx) * kPixelsPerUnit));
        const int y = int(std::lround(kHeight / 2.0 - (wy - cy) * kPixelsPerUnit));
        return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
    };
    // Each visible decoration tile: every quadrant's centre, sent through the tile's flags (the quarter turn first,
    // then the mirrors), shows that quadrant's colour.
    const uint8_t* quadrants[2][2] = {{tiles::kQuadrantLowerLeft, tiles::kQuadrantLowerRight},
                                      {tiles::kQuadrantUpperLeft, tiles::kQuadrantUpperRight}};
    int checked = 0;
    for (int k = 0; k < 8; ++k)
    {
        const double tileX = tiles::kDecorationFirstX + 2 * k;
        if (std::fabs(tileX - cameraX) > 6.0)
            continue;
        const int flags = tiles::kDecorationFlags[k];
        for (int qy = 0; qy < 2; ++qy)
            for (int qx = 0; qx < 2; ++qx)
            {
                double dx = qx ? 0.25 : -0.25, dy = qy ? 0.25 : -0.25;
                if (flags & 0x04000000)
                {
                    const double turned = -dx;
                    dx = dy;
                    dy = turned;
                }
                if (flags & 0x01000000)
                    dx = -dx;
                if (flags & 0x02000000)
                    dy = -dy;
                const uint8_t* p = pixel(tileX + dx, tiles::kDecorationY + dy, cameraX, cameraY);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(p[c], quadrants[qy][qx][c], 1) << "tile " << k << " quadrant " << qx << qy << " channel " << c;
                ++checked;
            }
    }
    EXPECT_GE(checked, 16);
    // The ground's gradient: at world x it is the corner gradient at (x + 0.5) / 64 of the map's width.
    for (double wx = cameraX - 6.0; wx < cameraX + 6.0; wx += 0.73)
    {
        const double t = (wx + 0.5) / tiles::kMapWidth;
        const uint8_t* p = pixel(wx, 1.0, cameraX, cameraY);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], tiles::kGradientLeft[c] + (tiles::kGradientRight[c] - tiles::kGradientLeft[c]) * t, 6)
                << "the ground at x " << wx << ", channel " << c;
    }
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace tilemaprun
