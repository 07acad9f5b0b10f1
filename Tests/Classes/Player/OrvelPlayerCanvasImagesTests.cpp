// The player on the sample bundle's "Canvas UI" level: the "Images" root's graphic raycaster answers at three
// points (the masked image only inside its mask, the outlined image over the shadowed one), and the screen shot
// shows the sliced frame's unstretched border, the tiles with their clipped last column, the radial fills'
// quadrants, the mask's clipping and the shadow one pixel right of and below its image.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasImages.h"

namespace
{
using namespace samplecanvasimages;

constexpr int kImagesShotWidth = 1024, kImagesShotHeight = 768;
constexpr int kColourTolerance = 4;

std::string s_ImagesRoot;

PlayerProcessResult RunImagesCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_ImagesRoot + "/run.log");
}

class OrvelPlayerCanvasImages : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-images-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_ImagesRoot = pattern;
        const PlayerProcessResult made =
            RunImagesCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_ImagesRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunImagesCommand("rm -rf '" + s_ImagesRoot + "'"); }

protected:
    // A screen pixel by canvas units from the screen's centre (y up), as x right and rows from the top.
    const uint8_t* At(float x, float y) const
    {
        const int column = kImagesShotWidth / 2 + int(std::floor(x));
        const int row = kImagesShotHeight / 2 - int(std::floor(y)) - 1;
        return &image.rgba[(size_t(row) * image.width + size_t(column)) * 4];
    }
    static bool Near(const uint8_t* p, const uint8_t* q)
    {
        return std::abs(p[0] - q[0]) <= kColourTolerance && std::abs(p[1] - q[1]) <= kColourTolerance &&
               std::abs(p[2] - q[2]) <= kColourTolerance;
    }
    static void Bytes(const float colour[4], uint8_t out[3])
    {
        for (int c = 0; c < 3; ++c)
            out[c] = uint8_t(colour[c] * 255.0f);  // the vertex colour, truncated
    }
    PlayerScreenshot image;
};

TEST_F(OrvelPlayerCanvasImages, TheRaycasterAnswersAndTheShotShowsEveryKind)
{
    const std::string shot = s_ImagesRoot + "/images.png";
    const PlayerProcessResult run = RunImagesCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_ImagesRoot + "/bundle' --home '" + s_ImagesRoot +
        "/home' --level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 5 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t masked = run.output.find("SampleImagesReport: at (702, 124) the topmost image is Masked Image of 2");
    ASSERT_NE(masked, std::string::npos) << run.output;
    const size_t outside = run.output.find("SampleImagesReport: at (757, 124) no image", masked);
    ASSERT_NE(outside, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SampleImagesReport: at (867, 139) the topmost image is Outlined Image of 2", outside),
              std::string::npos)
        << run.output;

    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kImagesShotWidth);
    ASSERT_EQ(int(image.height), kImagesShotHeight);
    uint8_t background[3];
    for (int c = 0; c < 3; ++c)
        background[c] = At(-480.0f, -150.0f)[c];  // the panel, where no image lies

    // The sliced frame: an 8-unit navy border on every side of the 140 x 70 rect, corners included, the centre pale.
    const float sx = kSlicedPlace[0], sy = kSlicedPlace[1], shalfW = kSlicedPlace[2] / 2, shalfH = kSlicedPlace[3] / 2;
    for (const auto& [x, y] : {std::pair{sx - shalfW + 3, sy}, std::pair{sx + shalfW - 4, sy}, std::pair{sx, sy + shalfH - 4},
                               std::pair{sx - shalfW + 3, sy - shalfH + 3}, std::pair{sx + shalfW - 4, sy + shalfH - 4}})
        EXPECT_TRUE(Near(At(x, y), kFrameBorderColour)) << "border " << x << "," << y;
    // (The centre stretches 16 texels, so it is read away from its filtered edges.)
    for (const auto& [x, y] : {std::pair{sx - shalfW / 2, sy}, std::pair{sx, sy}, std::pair{sx + shalfW / 2, sy - shalfH / 2 + 2}})
        EXPECT_TRUE(Near(At(x, y), kFrameCentreColour)) << "centre " << x << "," << y;

    // The tiles: 32-unit tiles from the lower left corner, each in its dark outline; the last column 4 wide.
    const float tx = kTiledPlace[0] - kTiledPlace[2] / 2, ty = kTiledPlace[1] - kTiledPlace[3] / 2;
    EXPECT_TRUE(Near(At(tx + 16, ty + 16), kTileColour));
    EXPECT_TRUE(Near(At(tx + 48, ty + 16), kTileColour));
    EXPECT_TRUE(Near(At(tx + 32.5f, ty + 16), kTileOutlineColour));
    EXPECT_TRUE(Near(At(tx + 16, ty + 32.5f), kTileOutlineColour));
    EXPECT_TRUE(Near(At(tx + 96.5f, ty + 16), kTileOutlineColour));
    EXPECT_TRUE(Near(At(tx + 102, ty + 16), background));

    // A radial fill of 0.25 lights the lower left quadrant alone; 0.6 both left quadrants, not the lower right.
    const float qx = kQuarterFillPlace[0], qy = kQuarterFillPlace[1];
    EXPECT_TRUE(Near(At(qx - 20, qy - 20), kTileColour));
    for (const auto& [x, y] : {std::pair{qx - 20, qy + 20}, std::pair{qx + 20, qy + 20}, std::pair{qx + 20, qy - 20}})
        EXPECT_TRUE(Near(At(x, y), background)) << "quarter " << x << "," << y;
    const float fx = kSixtyFillPlace[0], fy = kSixtyFillPlace[1];
    EXPECT_TRUE(Near(At(fx - 20, fy - 20), kTileColour));
    EXPECT_TRUE(Near(At(fx - 20, fy + 20), kTileColour));
    EXPECT_TRUE(Near(At(fx + 20, fy - 20), background));

    // The masked image shows inside the mask only (one unit in, and one out).
    uint8_t orange[3];
    Bytes(kMaskedColour, orange);
    const float mx = kMaskPlace[0], my = kMaskPlace[1], mhalf = kMaskPlace[2] / 2;
    for (const auto& [x, y] : {std::pair{mx, my}, std::pair{mx - mhalf + 1, my}, std::pair{mx + mhalf - 2, my},
                               std::pair{mx, my + mhalf - 2}, std::pair{mx, my - mhalf + 1}})
        EXPECT_TRUE(Near(At(x, y), orange)) << "masked " << x << "," << y;
    for (const auto& [x, y] : {std::pair{mx - mhalf - 2, my}, std::pair{mx + mhalf + 1, my}, std::pair{mx, my + mhalf + 1},
                               std::pair{mx - mhalf - 20, my - mhalf - 10}})
        EXPECT_TRUE(Near(At(x, y), background)) << "clipped " << x << "," << y;

    // The shadow: half-transparent black one unit right of and below the shadowed image, nothing left or above.
    uint8_t shaded[3];
    for (int c = 0; c < 3; ++c)
        shaded[c] = uint8_t(background[c] * (255 - 127) / 255);
    const float left = kShadowedPlace[0] - kShadowedPlace[2] / 2, right = kShadowedPlace[0] + kShadowedPlace[2] / 2;
    const float bottom = kShadowedPlace[1] - kShadowedPlace[3] / 2, top = kShadowedPlace[1] + kShadowedPlace[3] / 2;
    EXPECT_TRUE(Near(At(right + 0.5f, bottom + 10), shaded));
    EXPECT_TRUE(Near(At(left + 20, bottom - 0.5f), shaded));
    EXPECT_TRUE(Near(At(left - 0.5f, bottom + 10), background));
    EXPECT_TRUE(Near(At(left + 20, top + 0.5f), background));
    uint8_t blue[3], red[3];
    Bytes(kShadowedColour, blue);
    Bytes(kOutlinedColour, red);
    EXPECT_TRUE(Near(At(left + 10, bottom + 10), blue));
    // Where they overlap the outlined image lies on top.
    EXPECT_TRUE(Near(At(kReportPoints[2][0], kReportPoints[2][1]), red));
}
} // namespace
