// The player on the sample bundle's "Joints" level at 50 frames a second, 3.2 seconds in: each body has come to
// where its joint holds it, as the level's report logs and the screenshot shows. The 2D slider's box rests at
// its upper limit along its slanted rail; the 2D spring's ball hangs its rest length and its weight's stretch
// below its hook; the 2D wheel has turned at its motor's speed and sags its weight's stretch on its suspension;
// the configurable joint's box hangs its linear limit below where it started, not across; the character
// joint's limb, pushed sideways harder than its weight, leans as far as its swing limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleJoints.h"

namespace playerjoints
{

constexpr int kShotWidth = 400, kShotHeight = 300;
constexpr float kPixelsPerUnit = kShotHeight / (2.0f * samplejoints::kViewHalfHeight);
constexpr float kGravity = 9.81f;
constexpr float kDegrees = 0.017453292f;

float ScreenX(float x) { return kShotWidth / 2.0f + x * kPixelsPerUnit; }
float ScreenY(float y) { return kShotHeight / 2.0f - y * kPixelsPerUnit; }

// The mean place of a colour's pixels and its lowest row's mean column.
struct Region
{
    double x = 0, y = 0, count = 0;
    int bottom = -1;
    double bottomX = 0;
};
Region Measure(const PlayerScreenshot& image, const float colour[3])
{
    Region region;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255.0f))) <= 12;
            if (!near)
                continue;
            region.x += x, region.y += y, ++region.count;
            if (int(y) > region.bottom)
                region.bottom = int(y), region.bottomX = 0;
        }
    if (region.count == 0)
        return region;
    region.x /= region.count, region.y /= region.count;
    double bottomCount = 0;
    for (uint32_t x = 0; x < image.width; ++x)
    {
        const uint8_t* pixel = &image.rgba[(size_t(region.bottom) * image.width + x) * 4];
        if (std::abs(int(pixel[0]) - int(std::lround(colour[0] * 255.0f))) <= 12 &&
            std::abs(int(pixel[1]) - int(std::lround(colour[1] * 255.0f))) <= 12 &&
            std::abs(int(pixel[2]) - int(std::lround(colour[2] * 255.0f))) <= 12)
            region.bottomX += x, ++bottomCount;
    }
    region.bottomX /= std::max(bottomCount, 1.0);
    return region;
}

// The two numbers of the report's line that starts with the text.
bool ReportedNumbers(const std::string& log, const std::string& text, const char* format, double& a, double& b)
{
    const size_t at = log.find("SampleJoints: " + text);
    if (at == std::string::npos)
        return false;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    return std::sscanf(line.c_str(), format, &a, &b) >= 1;
}

class OrvelPlayerJoints : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Root = MakeSampleBundleFolder("joints", s_Failure);
        if (!s_Failure.empty())
            return;
        const std::string shot = s_Root + "/joints.png";
        const PlayerProcessResult run = RunCapturingOutput(
            std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --home '" + s_Root +
                "/home' --level Joints --size 400x300 --frame-time 0.02 --frames 160 --screenshot '" + shot + "'",
            s_Root + "/run.log");
        if (run.exitCode != 0 || !ReadPlayerScreenshot(shot, s_Shot))
            s_Failure = "the run: " + run.output;
        s_Log = run.output;
    }
    static void TearDownTestSuite()
    {
        if (!s_Root.empty())
            RunCapturingOutput("rm -rf '" + s_Root + "'", "/dev/null");
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Failure.empty()) << s_Failure;
        ASSERT_EQ(s_Shot.width, uint32_t(kShotWidth));
    }

    static inline std::string s_Root, s_Failure, s_Log;
    static inline PlayerScreenshot s_Shot;
};

TEST_F(OrvelPlayerJoints, TheSliderHoldsItsBoxAtItsLimitAlongTheRail)
{
    double along = 0, off = 1;
    ASSERT_TRUE(ReportedNumbers(s_Log, "the slider's box went",
                                "SampleJoints: the slider's box went %lf along its rail and %lf off it", along, off))
        << s_Log;
    EXPECT_NEAR(along, samplejoints::kSliderLimit, 0.05);
    EXPECT_NEAR(off, 0.0, 0.02);
    const Region box = Measure(s_Shot, samplejoints::kSliderColor);
    ASSERT_GT(box.count, 50) << "the box is drawn";
    const float angle = samplejoints::kSliderAngle * kDegrees;
    EXPECT_NEAR(box.x, ScreenX(samplejoints::kSliderX + samplejoints::kSliderLimit * std::cos(angle)), 2.0);
    EXPECT_NEAR(box.y, ScreenY(samplejoints::kSliderY + samplejoints::kSliderLimit * std::sin(angle)), 2.0);
}

// A spring of frequency f holds a mass under gravity g/(2 pi f)^2 longer than its rest length; the wheel's
// suspension the same way with its own frequency.
TEST_F(OrvelPlayerJoints, TheSpringAndTheWheelsSuspensionStretchByTheirWeightAndTheMotorTurnsTheWheel)
{
    const auto stretch = [](float frequency) {
        const float omega = 6.2831853f * frequency;
        return kGravity / (omega * omega);
    };
    double below = 0, across = 1;
    ASSERT_TRUE(ReportedNumbers(s_Log, "the spring's ball",
                                "SampleJoints: the spring's ball hangs %lf below its hook, %lf across", below, across))
        << s_Log;
    EXPECT_NEAR(below, samplejoints::kSpringDistance + stretch(samplejoints::kSpringFrequency), 0.06);
    EXPECT_NEAR(across, 0.0, 0.02);
    const Region ball = Measure(s_Shot, samplejoints::kSpringBallColor);
    ASSERT_GT(ball.count, 50) << "the ball is drawn";
    EXPECT_NEAR(ball.y, ScreenY(samplejoints::kSpringHookY - float(below)), 2.0);

    double turned = 0, sag = 1;
    ASSERT_TRUE(ReportedNumbers(s_Log, "the wheel turned",
                                "SampleJoints: the wheel turned %lf degrees on its motor and sags %lf on its suspension",
                                turned, sag))
        << s_Log;
    // Reported at three seconds; the motor's speed is reached within the first frames.
    EXPECT_GT(turned, 0.9 * samplejoints::kWheelMotorSpeed * samplejoints::kReportAfter);
    EXPECT_LT(turned, 1.05 * samplejoints::kWheelMotorSpeed * samplejoints::kReportAfter);
    EXPECT_NEAR(sag, stretch(samplejoints::kWheelFrequency), 0.02);
}

TEST_F(OrvelPlayerJoints, TheConfigurableJointHoldsItsBoxAtTheLinearLimitAndTheCharacterJointItsLimbAtTheSwingLimit)
{
    double below = 0, across = 1;
    ASSERT_TRUE(ReportedNumbers(s_Log, "the configurable joint",
                                "SampleJoints: the configurable joint holds its box %lf below its start, %lf across",
                                below, across))
        << s_Log;
    EXPECT_NEAR(below, samplejoints::kConfigurableLimit, 0.05);
    EXPECT_NEAR(across, 0.0, 0.01) << "locked across";
    const Region box = Measure(s_Shot, samplejoints::kConfigurableColor);
    ASSERT_GT(box.count, 100) << "the box is drawn";
    EXPECT_NEAR(box.y, ScreenY(samplejoints::kConfigurableY - samplejoints::kConfigurableLimit), 2.0);
    EXPECT_NEAR(box.x, ScreenX(samplejoints::kConfigurableX), 1.0);

    double lean = 0, unused = 0;
    ASSERT_TRUE(ReportedNumbers(s_Log, "the character joint",
                                "SampleJoints: the character joint's limb leans %lf degrees to the right", lean, unused))
        << s_Log;
    // Unlimited, the push would lean it to atan(push / weight), past 60 degrees.
    ASSERT_GT(std::atan(samplejoints::kLimbPush / kGravity) / kDegrees, 60.0f);
    EXPECT_NEAR(lean, samplejoints::kLimbSwingLimit, 3.0);
    const Region limb = Measure(s_Shot, samplejoints::kLimbColor);
    ASSERT_GT(limb.count, 50) << "the limb is drawn";
    // The lowest point is the foot edge's near corner, half the limb's width back along that edge.
    const float turn = float(lean) * kDegrees;
    const float corner = samplejoints::kLimbX + samplejoints::kLimbLength * std::sin(turn) -
                         0.5f * samplejoints::kLimbWidth * std::cos(turn);
    EXPECT_NEAR(limb.bottomX, ScreenX(corner), 2.0) << "its foot out to the right";
}
} // namespace playerjoints
