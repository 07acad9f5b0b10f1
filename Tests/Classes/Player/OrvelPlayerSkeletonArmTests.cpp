// The player on the sample bundle's "Skinned Arm" level at 50 frames a second: the skeleton arm below the first
// has no bone transforms; its Animator (without a Transform hierarchy) bends its elbow in its skeleton, and the
// skinned mesh renderer takes its bones from that skeleton. At frame 51, one second in, the elbow is at its full
// 60 degrees: the renderer's bounds and the drawn forearm both reach up to where the bent forearm's tip is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleSkinnedArm.h"

namespace playerskeletonarm
{

constexpr int kShotWidth = 400, kShotHeight = 300;
// The arm's mesh: two bones of 2 along +x, a square cross-section of half-size 0.25, the upper arm's bulge 0.15.
constexpr float kBoneLength = 2.0f, kHalfThickness = 0.25f, kBulge = 0.15f;
// The perspective camera of 60 degrees at the origin: pixels a unit at the arm's depth.
const float kPixelsPerUnit = kShotHeight / 2.0f / (sampleskinnedarm::kArmZ * std::tan(30.0f * 0.017453292f));

TEST(OrvelPlayerSkeletonArm, TheSkinFollowsTheElbowItsAnimatorBendsInItsSkeleton)
{
    std::string failure;
    const std::string root = MakeSampleBundleFolder("skeleton-arm", failure);
    ASSERT_TRUE(failure.empty()) << failure;
    const std::string shot = root + "/arm.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + root + "/bundle' --home '" + root +
            "/home' --level 'Skinned Arm' --size 400x300 --frame-time 0.02 --frames " +
            std::to_string(sampleskinnedarm::kSkeletonReportFrame) + " --screenshot '" + shot + "'",
        root + "/run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    RunCapturingOutput("rm -rf '" + root + "'", "/dev/null");

    const std::string prefix = "SampleSkeletonArm: bounds skinned from its Animator's skeleton at frame " +
                               std::to_string(sampleskinnedarm::kSkeletonReportFrame) + ": ";
    const size_t at = run.output.find(prefix);
    ASSERT_NE(at, std::string::npos) << run.output;
    float c[3], e[3];
    ASSERT_EQ(std::sscanf(run.output.c_str() + at + prefix.size(), "center (%f, %f, %f) extents (%f, %f, %f)", &c[0],
                          &c[1], &c[2], &e[0], &e[1], &e[2]),
              6);
    const float bend = sampleskinnedarm::kSkeletonElbowDegrees * 0.017453292f;
    const float top = sampleskinnedarm::kSkeletonArmY + kBoneLength * std::sin(bend) + kHalfThickness * std::cos(bend);
    const float bottom = sampleskinnedarm::kSkeletonArmY - kHalfThickness - kBulge;
    EXPECT_NEAR(c[1] + e[1], top, 0.05) << "the bent forearm's tip";
    EXPECT_NEAR(c[1] - e[1], bottom, 0.05) << "the upper arm, level";
    EXPECT_NEAR(c[0] + e[0], sampleskinnedarm::kArmX + kBoneLength * (1.0f + std::cos(bend)) + kHalfThickness * std::sin(bend), 0.05);

    // The highest arm pixel below the first arm: the skeleton arm's forearm tip.
    const float firstArmBottom = sampleskinnedarm::kArmY - kHalfThickness - kBulge;
    const int from = int(kShotHeight / 2.0f - firstArmBottom * kPixelsPerUnit) + 4;
    int highest = -1;
    for (int y = from; y < kShotHeight && highest < 0; ++y)
        for (int x = 0; x < kShotWidth; ++x)
        {
            const uint8_t* pixel = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
            // The pale blue clear has the most blue; the arm's skin colours the most red.
            if (pixel[0] > pixel[2] + 20)
            {
                highest = y;
                break;
            }
        }
    ASSERT_GE(highest, 0) << "the skeleton arm is drawn";
    EXPECT_NEAR(highest, kShotHeight / 2.0f - top * kPixelsPerUnit, 3.0) << "drawn bent as its skeleton is";
}
} // namespace playerskeletonarm
