// The player on the sample bundle's "Waypoint Examples" level with a tap on the run-time path panel's first button
// and the right arrow key held: the walker's waypoint messages log a text, the reached-waypoint line with 3 and
// hold it two seconds of game time; the panel makes walker A and its path; the scrub walker arrives at the last
// waypoint of its path. The screenshot shows the walker at the route's end, walker A at its anchor and the scrub
// walker above the last waypoint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Sample/SampleWaypointExamplesLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"

// Named, not anonymous: in a batch with the other player runs its helpers would meet theirs.
namespace waypointexamplesrun
{
namespace ui = samplewaypointexamples;

constexpr int kWidth = 400, kHeight = 300;
constexpr double kPixelsPerUnit = kHeight / (2.0 * ui::kOrthographicSize);

int ScreenX(float x)
{
    return int(std::lround(kWidth / 2.0 + x * kPixelsPerUnit));
}
int ScreenY(float y)
{
    return int(std::lround(kHeight / 2.0 - y * kPixelsPerUnit));
}

// The log's lines of interest, in order: the report's (without its prefix) and the receiver's own.
std::vector<std::string> Lines(const std::string& output)
{
    const std::string prefix = "SampleWaypointExamplesReport: ";
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        const size_t at = line.find(prefix);
        if (at != std::string::npos)
            lines.push_back(line.substr(at + prefix.size()));
        else if (line == "the walker passes waypoint 1" || line == "Fish reached waypoint 3." || line.rfind("Spinner", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The time a line "<what> at T s" gives; -1 when no line says it.
double TimeOf(const std::vector<std::string>& lines, const std::string& what)
{
    for (const std::string& line : lines)
        if (line.rfind(what + " at ", 0) == 0)
            return std::atof(line.c_str() + what.size() + 4);
    return -1.0;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& start)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0)
            return i;
    return lines.size();
}

TEST(OrvelPlayerWaypointExamples, MessagesHoldTheWalkerThePanelMakesAWalkerAndTheScrubReachesTheEnd)
{
    char pattern[] = "/tmp/orvel-player-waypoint-examples-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // The panel's first button, "Make walker A", spans (10, 10) to (190, 40) in GUI pixels from the top left.
    std::ofstream(root + "/touches.txt") << "frame 20 down 100 25\nframe 22 up\n";
    std::ofstream(root + "/keys.txt") << "frame 60 key down right\n";
    const std::string shot = root + "/waypoint-examples.png";
    const PlayerProcessResult run = RunCapturingOutput(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Waypoint Examples' --size 400x300 --frame-time 0.0166667 --frames 300 --touch-script '" + root +
            "/touches.txt' --keyboard-script '" + root + "/keys.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;

    const std::vector<std::string> lines = Lines(run.output);
    const size_t passes = IndexOf(lines, "the walker passes waypoint 1"), reached = IndexOf(lines, "Fish reached waypoint 3."),
                 holds = IndexOf(lines, "the walker holds"), walksOn = IndexOf(lines, "the walker walks on"),
                 object = IndexOf(lines, "Spinner");
    ASSERT_LT(walksOn, lines.size()) << run.output;
    EXPECT_LT(passes, reached) << run.output;
    EXPECT_LT(reached, holds) << run.output;
    EXPECT_LT(holds, walksOn) << run.output;
    EXPECT_LT(walksOn, object) << run.output;
    EXPECT_NEAR(TimeOf(lines, "the walker walks on") - TimeOf(lines, "the walker holds"), ui::kHoldSeconds, 0.05) << run.output;
    EXPECT_GT(TimeOf(lines, "walker A and its path made"), 0.3) << run.output;
    EXPECT_LT(IndexOf(lines, "the scrub walker is at the last waypoint (6.00, -3.00)"), lines.size()) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, png_uint_32(kWidth));
    const auto pixel = [&image](int x, int y) { return &image.rgba[(size_t(y) * image.width + size_t(x)) * 4]; };
    struct PixelCase
    {
        const char* what;
        int x, y;
        const uint8_t* colour;
    };
    const float scrubX = ui::kScrubPathX[0] + ui::kScrubPathX[3], scrubY = ui::kScrubPathY + ui::kScrubHeight;
    const PixelCase cases[] = {
        {"the walker at the route's end", ScreenX(ui::kRouteX[3]), ScreenY(ui::kRouteY), ui::kWalkerColor},
        {"walker A at its anchor", ScreenX(ui::kAnchorAX), ScreenY(ui::kAnchorAY), ui::kMadeWalkerColor},
        {"the scrub walker", ScreenX(scrubX), ScreenY(scrubY), ui::kScrubColor},
        {"beside the scrub walker", ScreenX(scrubX - ui::kSquareSide), ScreenY(scrubY), ui::kBackground},
        {"the route's start, left behind", ScreenX(ui::kRouteX[0]), ScreenY(ui::kRouteY), ui::kBackground},
    };
    for (const PixelCase& c : cases)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pixel(c.x, c.y)[k], c.colour[k], 4) << c.what << ", channel " << k;
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace waypointexamplesrun
