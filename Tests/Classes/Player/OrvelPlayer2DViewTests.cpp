// The player on the sample bundle's demo level, looking at its 2D physics view: a touch script taps the toolkit
// button on the 2D world (found by its 2D box through the view's toolkit camera), then the stack's report and its
// ray down follow in the log, and the screenshot's 2D view shows the stacked boxes in their colours, row by row,
// and the pendulum and rope bob where their joints allow.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleContacts2D.h"
#include "Tools/SampleBundle/SampleStack2D.h"

namespace
{
namespace stack = samplestack2d;
namespace contacts = samplecontacts2d;

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

// Where a point of the 2D world shows on the screen, in pixels from the top-left.
struct ScreenPoint
{
    double x, y;
};

double ViewPixelsPerUnit() { return stack::kViewport[3] * kHeight / (2.0 * stack::kViewHalfHeight); }

ScreenPoint OnScreen(double worldX, double worldY)
{
    const double left = stack::kViewport[0] * kWidth, width = stack::kViewport[2] * kWidth;
    const double top = (1.0 - stack::kViewport[1] - stack::kViewport[3]) * kHeight, height = stack::kViewport[3] * kHeight;
    return ScreenPoint{left + width * 0.5 + (worldX - stack::kViewCentreX) * ViewPixelsPerUnit(),
                       top + height * 0.5 - (worldY - stack::kViewCentreY) * ViewPixelsPerUnit()};
}

class OrvelPlayer2DView : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-2d-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_Root = pattern;
        const PlayerProcessResult made =
            RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_Root + "/bundle'", s_Root + "/make.log");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { std::system(("rm -rf '" + s_Root + "'").c_str()); }

protected:
    static std::string s_Root;
};
std::string OrvelPlayer2DView::s_Root;

bool NearColor(const uint8_t* pixel, const uint8_t rgb[3])
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(rgb[c])) > 4)
            return false;
    return true;
}

const uint8_t* PixelAt(const PlayerScreenshot& image, int x, int y)
{
    return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
}

// The pixels of the colour inside the screen rectangle, and their middle.
struct ColorSpot
{
    size_t count = 0;
    double x = 0.0, y = 0.0;
};

ColorSpot FindColor(const PlayerScreenshot& image, const uint8_t rgb[3])
{
    ColorSpot spot;
    const int left = int(stack::kViewport[0] * kWidth), right = int((stack::kViewport[0] + stack::kViewport[2]) * kWidth);
    const int top = int((1.0 - stack::kViewport[1] - stack::kViewport[3]) * kHeight);
    const int bottom = int((1.0 - stack::kViewport[1]) * kHeight);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (NearColor(PixelAt(image, x, y), rgb))
            {
                spot.count++;
                spot.x += x;
                spot.y += y;
            }
    if (spot.count > 0)
    {
        spot.x /= double(spot.count);
        spot.y /= double(spot.count);
    }
    return spot;
}

TEST_F(OrvelPlayer2DView, ATapOnTheTwoDimensionalButtonClicksItAndTheViewShowsTheStackedBoxesInTheirRows)
{
    const ScreenPoint button = OnScreen(stack::kButtonX, stack::kButtonY);
    const std::string at = std::to_string(int(std::lround(button.x))) + " " + std::to_string(int(std::lround(button.y)));
    const std::string script = s_Root + "/tap-2d.txt";
    std::ofstream(script) << "frame 40 down " << at << "\nframe 42 up " << at << "\n";
    const std::string shot = s_Root + "/view-2d.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --home '" + s_Root +
            "/home' --frame-time 0.02 --size 750x1334 --frames 400 --touch-script '" + script +
            "' --stop-after-log 'Stack 2D: the ray down' 1 --screenshot '" + shot + "'",
        s_Root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string& out = run.output;
    const size_t clicked = out.find("Stack 2D: the 2D button was clicked\n");
    std::smatch top, ray;
    ASSERT_NE(clicked, std::string::npos) << out;
    EXPECT_EQ(out.find("Stack 2D: the 2D button was clicked", clicked + 1), std::string::npos) << "one click";
    ASSERT_TRUE(std::regex_search(out, top, std::regex("Stack 2D: the top box rests at ([-0-9.]+)\n"))) << out;
    ASSERT_TRUE(std::regex_search(out, ray, std::regex("Stack 2D: the ray down hits Stack Box 5 at ([-0-9.]+)\n"))) << out;
    EXPECT_LT(clicked, size_t(top.position(0)));
    EXPECT_LT(top.position(0), ray.position(0));
    EXPECT_NEAR(std::stof(top[1]), stack::kTopRestY, 0.02f);
    EXPECT_NEAR(std::stof(ray[1]), stack::kTopRestY + 0.5f * stack::kBoxSize, 0.03f);

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    ASSERT_EQ(image.height, png_uint_32(kHeight));
    // Each box at rest, one above the other: its colour fills it up to 2 px from its edges, and 2 px past the
    // stack's sides is the view's background.
    const double half = 0.5 * stack::kBoxSize * ViewPixelsPerUnit();
    for (int box = 0; box < stack::kBoxCount; ++box)
    {
        const double centreY = stack::kGroundTop + (box + 1) * (stack::kBoxSize + stack::kContactGap) - 0.5 * stack::kBoxSize;
        const ScreenPoint centre = OnScreen(stack::kStackX, centreY);
        size_t wrong = 0, checked = 0;
        for (int y = int(std::ceil(centre.y - half + 2)); y <= int(std::floor(centre.y + half - 2)); ++y)
            for (int x = int(std::ceil(centre.x - half + 2)); x <= int(std::floor(centre.x + half - 2)); ++x)
            {
                checked++;
                wrong += !NearColor(PixelAt(image, x, y), stack::kBoxColors[box]);
            }
        EXPECT_GT(checked, 100u);
        EXPECT_EQ(wrong, 0u) << "box " << box + 1 << " at row " << centre.y;
        for (const double side : {-half - 2.0, half + 2.0})
            EXPECT_TRUE(NearColor(PixelAt(image, int(std::lround(centre.x + side)), int(std::lround(centre.y))),
                                  stack::kViewClearColor))
                << "beside box " << box + 1;
    }
    // Above the top box (2 px past its upper face) the background again.
    const ScreenPoint above = OnScreen(stack::kStackX, stack::kTopRestY + 0.5 * stack::kBoxSize);
    EXPECT_TRUE(NearColor(PixelAt(image, int(std::lround(above.x)), int(std::lround(above.y - 2.0))), stack::kViewClearColor));

    // The rope bob hangs no further from the rope's top than the rope is long; the hinge's rod hangs below its pivot,
    // within its limits' reach.
    const ColorSpot bob = FindColor(image, stack::kBobColor);
    ASSERT_GT(bob.count, 20u) << "the rope bob is drawn";
    const ScreenPoint ropeTop = OnScreen(contacts::kRopeTopX, contacts::kRopeTopY);
    EXPECT_LE(std::hypot(bob.x - ropeTop.x, bob.y - ropeTop.y), (contacts::kRopeLength + 0.05) * ViewPixelsPerUnit());
    EXPECT_GT(bob.y, ropeTop.y) << "below the rope's top";
    const ColorSpot rod = FindColor(image, stack::kRodColor);
    ASSERT_GT(rod.count, 20u) << "the pendulum is drawn";
    const ScreenPoint pivot = OnScreen(contacts::kPivotX, contacts::kPivotY);
    EXPECT_NEAR(std::hypot(rod.x - pivot.x, rod.y - pivot.y), 0.5 * contacts::kRodLength * ViewPixelsPerUnit(),
                0.1 * ViewPixelsPerUnit());
    const double degrees = std::atan2(rod.x - pivot.x, rod.y - pivot.y) * 180.0 / M_PI;
    EXPECT_GE(degrees, contacts::kPendulumStartAngle - contacts::kHingeLimit - 1.0);
    EXPECT_LE(degrees, contacts::kPendulumStartAngle + contacts::kHingeLimit + 1.0);
}
} // namespace
