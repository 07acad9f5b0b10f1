// The player on the sample bundle's "Canvas UI" level at 1600 x 600: the layout canvas's scaler blends the width
// and height ratios (2 and 1) to 1.41421, and the layout groups and fitters place every cell where the report logs
// it (canvas units from the layout canvas's upper left corner); the screen shot shows each cell's colour inside
// its rect and not beside it, and the level's earlier pieces (the panel and its mask) where they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasUI.h"
#include "Tools/SampleBundle/SampleLayoutCanvas.h"

namespace
{
constexpr int kShotWidth = 1600, kShotHeight = 600;
constexpr float kScale = 1.41421356f;

std::string s_LayoutRoot;

PlayerProcessResult RunLayoutCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_LayoutRoot + "/run.log");
}

struct ExpectedCell
{
    std::string name;
    float x, y, width, height;  // canvas units, y down from the root's upper left corner
    const float* colour;
};

std::vector<ExpectedCell> ExpectedCells()
{
    using namespace samplelayoutcanvas;
    std::vector<ExpectedCell> cells;
    // Three rows of equal height in 150 with two gaps of 10; 240 wide, two gaps of 10. The middle row's middle
    // cell is twice as flexible: 55, 110, 55.
    const float rowHeight = (kColumnPlace[3] - 2 * kSpacing) / 3.0f;
    const float even = (kColumnPlace[2] - 2 * kSpacing) / 3.0f;
    const float quarter = (kColumnPlace[2] - 2 * kSpacing) / 4.0f;
    for (int r = 0; r < 3; ++r)
    {
        float x = kColumnPlace[0];
        for (int c = 0; c < 3; ++c)
        {
            const float width = r == 1 ? (c == 1 ? 2 * quarter : quarter) : even;
            cells.push_back({"Cell " + std::to_string(r + 1) + "." + std::to_string(c + 1), x,
                             kColumnPlace[1] + r * (rowHeight + kSpacing), width, rowHeight, kRowColours[r][c]});
            x += width + kSpacing;
        }
    }
    // Three columns of 60 fit in 200: two rows.
    for (int i = 0; i < 5; ++i)
        cells.push_back({"Grid Cell " + std::to_string(i + 1), kGridPlace[0] + (i % 3) * (kGridCell + kSpacing),
                         kGridPlace[1] + float(i / 3) * (kGridCell + kSpacing), kGridCell, kGridCell, kGridColour});
    // The fitted row is its padding around the two cells' preferred sizes.
    cells.push_back({"Fitted Cell 1", kFittedRowPlace[0] + kFittedPadding, kFittedRowPlace[1] + kFittedPadding,
                     kFittedCells[0][0], kFittedCells[0][1], kFittedColour});
    cells.push_back({"Fitted Cell 2", kFittedRowPlace[0] + kFittedPadding + kFittedCells[0][0] + kSpacing,
                     kFittedRowPlace[1] + kFittedPadding, kFittedCells[1][0], kFittedCells[1][1], kFittedColour});
    cells.push_back({"Aspect Box", kAspectPlace[0], kAspectPlace[1], kAspectPlace[2], kAspectPlace[2] / kAspectRatio,
                     kAspectColour});
    return cells;
}

class OrvelPlayerLayoutCanvas : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_LayoutRoot = pattern;
        const PlayerProcessResult made =
            RunLayoutCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_LayoutRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunLayoutCommand("rm -rf '" + s_LayoutRoot + "'"); }
};

TEST_F(OrvelPlayerLayoutCanvas, TheScalerAndTheGroupsPlaceEveryCellWhereTheScreenShowsIt)
{
    const std::string shot = s_LayoutRoot + "/layout.png";
    const PlayerProcessResult run = RunLayoutCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_LayoutRoot + "/bundle' --home '" + s_LayoutRoot +
        "/home' --level 'Canvas UI' --size 1600x600 --frame-time 0.0166667 --frames 30 --screenshot '" + shot +
        "' --screenshot-after-log 'SampleLayoutReport: Layout Canvas scale factor' 1 --stop-after-log 'Screen shot saved' 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t scaleLine = run.output.find("SampleLayoutReport: Layout Canvas scale factor ");
    ASSERT_NE(scaleLine, std::string::npos) << run.output;
    float scale = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + scaleLine, "SampleLayoutReport: Layout Canvas scale factor %f", &scale), 1);
    EXPECT_NEAR(scale, kScale, 1e-5f);
    EXPECT_EQ(run.output.find("The referenced script on this Behaviour is missing"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("serializes no field"), std::string::npos);

    // Every cell's line, in hierarchy order, after the scale.
    const std::vector<ExpectedCell> cells = ExpectedCells();
    size_t from = scaleLine;
    for (const ExpectedCell& cell : cells)
    {
        const std::string start = "SampleLayoutReport: " + cell.name + " at (";
        const size_t at = run.output.find(start, from);
        ASSERT_NE(at, std::string::npos) << cell.name << "\n" << run.output;
        from = at;
        float x = 0, y = 0, width = 0, height = 0;
        ASSERT_EQ(std::sscanf(run.output.c_str() + at + start.size(), "%f, %f) size (%f, %f)", &x, &y, &width, &height), 4)
            << cell.name;
        EXPECT_NEAR(x, cell.x, 0.06f) << cell.name;
        EXPECT_NEAR(y, cell.y, 0.06f) << cell.name;
        EXPECT_NEAR(width, cell.width, 0.06f) << cell.name;
        EXPECT_NEAR(height, cell.height, 0.06f) << cell.name;
    }
    // The panel keeps its 20-pixel inset and the mask its quad.
    EXPECT_NE(run.output.find("SampleCanvasReport: Panel rect (-780.0, -280.0, 1560.0, 560.0)"), std::string::npos);
    EXPECT_NE(run.output.find("SampleCanvasQuads: quad (-80.0, -50.0, 160.0, 100.0) given to Mask as a mask"),
              std::string::npos);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kShotWidth);
    ASSERT_EQ(int(image.height), kShotHeight);
    const auto pixel = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto matches = [](const uint8_t* p, const float colour[4]) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - int(std::lround(colour[c] * 255.0f))) > 2)
                return false;
        return true;
    };
    for (const ExpectedCell& cell : cells)
    {
        const int left = int(std::lround(cell.x * kScale)), right = int(std::lround((cell.x + cell.width) * kScale));
        const int top = int(std::lround(cell.y * kScale)), bottom = int(std::lround((cell.y + cell.height) * kScale));
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        for (const auto& [x, y] : {std::pair{midX, midY}, std::pair{left + 1, midY}, std::pair{right - 2, midY},
                                   std::pair{midX, top + 1}, std::pair{midX, bottom - 2}})
            EXPECT_TRUE(matches(pixel(x, y), cell.colour)) << cell.name << " inside at " << x << "," << y;
        for (const auto& [x, y] : {std::pair{left - 2, midY}, std::pair{midX, top - 2}})
            EXPECT_FALSE(matches(pixel(x, y), cell.colour)) << cell.name << " beside at " << x << "," << y;
    }
    // The mask's centre shows the masked child, as before.
    using namespace samplecanvasui;
    const int maskX = kShotWidth / 2 + int(kMaskCentre[0]), maskY = kShotHeight / 2 - int(kMaskCentre[1]);
    EXPECT_TRUE(matches(pixel(maskX, maskY), kMaskedColor)) << maskX << "," << maskY;
}
} // namespace
