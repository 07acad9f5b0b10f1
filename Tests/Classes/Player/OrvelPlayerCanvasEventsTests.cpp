// The player on the sample bundle's "Canvas UI" level with scripted touches: the "Events" root's event system
// turns a tap, an 80-pixel drag and two fingers at once into the images' trigger events, logged in order with
// their pointer ids, and the screen shot shows the dragged image 80 pixels right of where it started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleCanvasEvents.h"

namespace
{
using namespace samplecanvasevents;

constexpr int kEventsShotWidth = 1024, kEventsShotHeight = 768;
constexpr int kDragDistance = 80, kDragSteps = 8;

// A point of the touch script (from the top-left) for canvas units from the screen's centre (y up).
int ScriptX(float x)
{
    return kEventsShotWidth / 2 + int(x);
}
int ScriptY(float y)
{
    return kEventsShotHeight / 2 - int(y);
}

TEST(OrvelPlayerCanvasEvents, TouchesReachTheTriggersInOrderAndTheDragMovesTheImage)
{
    char pattern[] = "/tmp/orvel-player-events-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const PlayerProcessResult made =
        RunCapturingOutput(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + root + "/bundle'", root + "/made.log");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const int tapX = ScriptX(kTapPlace[0]), tapY = ScriptY(kTapPlace[1]);
    const int dragX = ScriptX(kDragPlace[0]), dragY = ScriptY(kDragPlace[1]);
    const int leftX = ScriptX(kLeftFingerPlace[0]), rightX = ScriptX(kRightFingerPlace[0]);
    const int fingersY = ScriptY(kLeftFingerPlace[1]);
    {
        std::ofstream touches(root + "/touches.txt");
        touches << "frame 10 down " << tapX << " " << tapY << "\nframe 14 up\n";
        touches << "frame 30 down " << dragX << " " << dragY << "\n";
        for (int step = 1; step <= kDragSteps; ++step)
            touches << "frame " << 31 + step << " move " << dragX + step * kDragDistance / kDragSteps << " " << dragY << "\n";
        touches << "frame 44 up\n";
        touches << "frame 60 down " << leftX << " " << fingersY << " finger 0\nframe 60 down " << rightX << " "
                << fingersY << " finger 1\nframe 66 up finger 0\nframe 72 up finger 1\n";
    }
    const std::string shot = root + "/events.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 90 --touch-script '" + root +
            "/touches.txt' --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> expected = {"enter Tap Image pointer 0", "down Tap Image pointer 0",
                                         "up Tap Image pointer 0",    "click Tap Image pointer 0",
                                         "exit Tap Image pointer 0",  "begin drag Drag Image pointer 0"};
    for (int step = 0; step < kDragSteps; ++step)
        expected.push_back("drag Drag Image pointer 0");
    expected.push_back("end drag Drag Image pointer 0");
    for (const char* line : {"down Left Finger pointer 0", "down Right Finger pointer 1", "up Left Finger pointer 0",
                             "up Right Finger pointer 1"})
        expected.push_back(line);
    size_t at = 0;
    for (const std::string& line : expected)
    {
        at = run.output.find("SampleEventReport: " + line + " frame", at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << run.output;
        ++at;
    }
    // Every drag reports its delta; they sum to the distance, and the end names the pointer's last place.
    float summed = 0.0f;
    for (size_t drag = run.output.find("drag Drag Image pointer 0 frame"); drag != std::string::npos;
         drag = run.output.find("drag Drag Image pointer 0 frame", drag + 1))
    {
        const size_t delta = run.output.find("delta (", drag);
        const size_t lineEnd = run.output.find('\n', drag);
        if (delta != std::string::npos && delta < lineEnd && run.output.compare(drag - 6, 6, "begin ") != 0 &&
            run.output.compare(drag - 4, 4, "end ") != 0)
            summed += std::strtof(run.output.c_str() + delta + 7, nullptr);
    }
    EXPECT_FLOAT_EQ(summed, float(kDragDistance));
    char ended[96];
    std::snprintf(ended, sizeof ended, "at (%.1f, %.1f) moved (%.1f, 0.0)", double(dragX + kDragDistance),
                  double(kEventsShotHeight - dragY), double(kDragDistance));
    EXPECT_NE(run.output.find(ended), std::string::npos) << ended << "\n" << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kEventsShotWidth);
    ASSERT_EQ(int(image.height), kEventsShotHeight);
    const auto isDragColour = [&](float x, float y) {
        const int column = kEventsShotWidth / 2 + int(std::floor(x));
        const int row = kEventsShotHeight / 2 - int(std::floor(y)) - 1;
        const uint8_t* p = &image.rgba[(size_t(row) * image.width + size_t(column)) * 4];
        bool near = true;
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(int(p[c]) - int(kDragColour[c] * 255.0f)) <= 4;
        return near;
    };
    const float left = kDragPlace[0] + kDragDistance - kImageSide / 2, right = left + kImageSide;
    const float y = kDragPlace[1];
    EXPECT_TRUE(isDragColour(left + 1.0f, y));
    EXPECT_TRUE(isDragColour(right - 2.0f, y));
    EXPECT_FALSE(isDragColour(left - 2.0f, y));
    EXPECT_FALSE(isDragColour(right + 1.0f, y));
    EXPECT_FALSE(isDragColour(kDragPlace[0] - kImageSide / 4, y));  // where it started

    // Two taps after a log line that go down in the same frame: each batch lists both fingers among the view's
    // touches, so neither is taken for a stale touch and cancelled, and each finger's image sees its own touch.
    const std::string after = " 'SampleCanvasReport: OnCanvasHierarchyChanged' 20 ";
    const PlayerProcessResult both = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Canvas UI' --size 1024x768 --frame-time 0.0166667 --frames 60 --tap-after-log" + after +
            std::to_string(leftX) + " " + std::to_string(fingersY) + " --tap-after-log" + after +
            std::to_string(rightX) + " " + std::to_string(fingersY),
        root + "/both.log");
    ASSERT_EQ(both.exitCode, 0) << both.output;
    EXPECT_EQ(both.output.find("Stale touch detected!"), std::string::npos) << both.output;
    for (const char* line : {"down Left Finger pointer 0", "down Right Finger pointer 1", "up Left Finger pointer 0",
                             "up Right Finger pointer 1"})
        EXPECT_NE(both.output.find(std::string("SampleEventReport: ") + line + " frame"), std::string::npos)
            << line << "\n" << both.output;
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");
}
} // namespace
