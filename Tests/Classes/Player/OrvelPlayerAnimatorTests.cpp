// The player on the sample bundle's "Animator" level at 50 frames a second: the swimmer's Animator moves it by
// root motion on the "Swim" blend tree, and by frame 75 it is in "Turn", half round and seen edge-on. The
// screenshots of frames 50 and 75 are checked against the pose the clips give for those times as the
// orthographic camera projects it. In the same screenshots the humanoid figure, seen from its side, has its
// right hand raised above its head by its masked wave layer, and its leading foot changes sides between the
// walk and the mirrored walk; its script's target swings from high to low, and the figure's left hand reaches
// it and its face follows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleAnimator.h"
#include "Tools/SampleBundle/SampleFigure.h"
#include "Tools/SampleBundle/SampleLantern.h"
#include "Tools/SampleBundle/SampleLegacyBell.h"

namespace
{
constexpr int kSwimmerShotWidth = 400, kSwimmerShotHeight = 300;
constexpr float kSwimmerFrameTime = 0.02f;
// The "Swim" to "Turn" transition: at 0.9 of the one-second stroke, over 0.25 s.
constexpr float kSwimmerTurnStart = 0.9f, kSwimmerTurnBlend = 0.25f;
// The body quad's area centroid lies this far ahead of its node.
constexpr float kBodyCentroidAhead = 0.1f / 3.0f;

// How far root motion has carried the swimmer after t seconds of evaluation: the stroke's speed, faded
// out linearly over the transition into the turn (which moves it nowhere).
float SwimmerTravelled(float t)
{
    using sampleanimator::kSwimSpeed;
    if (t <= kSwimmerTurnStart)
        return kSwimSpeed * t;
    const float blend = std::min(t - kSwimmerTurnStart, kSwimmerTurnBlend);
    return kSwimSpeed * (kSwimmerTurnStart + blend - blend * blend / (2.0f * kSwimmerTurnBlend));
}

float SwimmerScreenX(float x)
{
    return kSwimmerShotWidth / 2.0f + x * kSwimmerShotHeight / (2.0f * sampleanimator::kViewHalfHeight);
}

bool NearSwimmerColour(const uint8_t* pixel, const float colour[3])
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255.0f))) > 12)
            return false;
    return true;
}

struct SwimmerRegions
{
    double bodyX = 0, bodyCount = 0, finX = 0, finCount = 0;
    int left = kSwimmerShotWidth, right = -1;
};

// The screen row of a height in the level.
int SwimmerScreenRow(float y)
{
    return int(kSwimmerShotHeight / 2.0f - y * kSwimmerShotHeight / (2.0f * sampleanimator::kViewHalfHeight));
}
// The lantern fish keeps above this row (its body quad reaches 0.6 below its node), the swimmer below it.
const int kLanternLowestRow = SwimmerScreenRow(samplelantern::kLanternLow - 0.6f);

SwimmerRegions MeasureSwimmer(const PlayerScreenshot& image)
{
    SwimmerRegions regions;
    for (uint32_t y = uint32_t(kLanternLowestRow + 1); y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
            if (NearSwimmerColour(pixel, sampleanimator::kClearColor) ||
                NearSwimmerColour(pixel, samplefigure::kBodyColor) || NearSwimmerColour(pixel, samplefigure::kLeftColor) ||
                NearSwimmerColour(pixel, samplefigure::kRightColor) ||
                NearSwimmerColour(pixel, samplefigure::kTargetColor) || NearSwimmerColour(pixel, samplefigure::kFaceColor) ||
                NearSwimmerColour(pixel, samplelegacybell::kBellColor) ||
                NearSwimmerColour(pixel, samplelegacybell::kOverrideSwimmerColor))
                continue;
            regions.left = std::min(regions.left, int(x));
            regions.right = std::max(regions.right, int(x));
            if (NearSwimmerColour(pixel, sampleanimator::kBodyColor))
                regions.bodyX += x, ++regions.bodyCount;
            else if (NearSwimmerColour(pixel, sampleanimator::kFinColor))
                regions.finX += x, ++regions.finCount;
        }
    if (regions.bodyCount > 0)
        regions.bodyX /= regions.bodyCount;
    if (regions.finCount > 0)
        regions.finX /= regions.finCount;
    return regions;
}

// The figure's pixels: the top rows of its head (body colour) and of its right side's colour, and the mean
// column of each side's colour over the rows of its lower legs and feet.
struct FigureRegions
{
    int headTop = kSwimmerShotHeight, rightTop = kSwimmerShotHeight;
    double leftFootX = 0, leftFootCount = 0, rightFootX = 0, rightFootCount = 0;
};

// The rows of the lower legs and feet: below the figure's knees, about half a unit of the rig above its root.
constexpr int kFigureLowerLegRow =
    int(kSwimmerShotHeight / 2.0f - (samplefigure::kRootY + 0.45f * samplefigure::kScale) * kSwimmerShotHeight /
                                        (2.0f * sampleanimator::kViewHalfHeight));

FigureRegions MeasureFigure(const PlayerScreenshot& image)
{
    FigureRegions regions;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint8_t* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
            const bool left = NearSwimmerColour(pixel, samplefigure::kLeftColor),
                       right = NearSwimmerColour(pixel, samplefigure::kRightColor);
            if (NearSwimmerColour(pixel, samplefigure::kBodyColor))
                regions.headTop = std::min(regions.headTop, int(y));
            if (right)
                regions.rightTop = std::min(regions.rightTop, int(y));
            if (int(y) < kFigureLowerLegRow)
                continue;
            if (left)
                regions.leftFootX += x, ++regions.leftFootCount;
            if (right)
                regions.rightFootX += x, ++regions.rightFootCount;
        }
    if (regions.leftFootCount > 0)
        regions.leftFootX /= regions.leftFootCount;
    if (regions.rightFootCount > 0)
        regions.rightFootX /= regions.rightFootCount;
    return regions;
}

// One bundle and the screenshots of frames 50 and 75, shared by the level's tests.
class OrvelPlayerAnimator : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-animator-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        s_Root = pattern;
        const PlayerProcessResult made = RunCapturingOutput(
            std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_Root + "/bundle'", s_Root + "/made.log");
        if (made.exitCode != 0)
        {
            s_Failure = "the bundle: " + made.output;
            return;
        }
        for (int i = 0; i < 2; ++i)
        {
            const std::string shot = s_Root + "/frame" + std::to_string(kFrames[i]) + ".png";
            const PlayerProcessResult run = RunCapturingOutput(
                std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --home '" + s_Root +
                    "/home' --level Animator --size 400x300 --frame-time 0.02 --frames " + std::to_string(kFrames[i]) +
                    " --screenshot '" + shot + "'",
                s_Root + "/run.log");
            if (run.exitCode != 0 || !ReadPlayerScreenshot(shot, s_Shots[i]))
            {
                s_Failure = "frame " + std::to_string(kFrames[i]) + ": " + run.output;
                return;
            }
            s_Logs[i] = run.output;
        }
    }
    static void TearDownTestSuite()
    {
        if (!s_Root.empty())
            RunCapturingOutput("rm -rf '" + s_Root + "'", "/dev/null");
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Failure.empty()) << s_Failure;
        ASSERT_EQ(s_Shots[0].width, uint32_t(kSwimmerShotWidth));
        ASSERT_EQ(s_Shots[1].width, uint32_t(kSwimmerShotWidth));
    }

    static constexpr int kFrames[2] = {50, 75};
    static inline std::string s_Root, s_Failure;
    static inline PlayerScreenshot s_Shots[2];
    static inline std::string s_Logs[2];
};

TEST_F(OrvelPlayerAnimator, TheSwimmerSwimsByRootMotionAndIsHalfRoundInItsTurnAtFrame75)
{
    const SwimmerRegions at[2] = {MeasureSwimmer(s_Shots[0]), MeasureSwimmer(s_Shots[1])};
    // The first frame has no time step: frame N shows N - 1 steps of evaluation.
    const float start = sampleanimator::kSwimmerStartX;
    const float at50 = start + SwimmerTravelled(49 * kSwimmerFrameTime),
                at75 = start + SwimmerTravelled(74 * kSwimmerFrameTime);
    EXPECT_GT(at[0].bodyCount, 800) << "the body is seen flat on";
    EXPECT_NEAR(at[0].bodyX, SwimmerScreenX(at50 + kBodyCentroidAhead), 2.0) << "moved by root motion";
    EXPECT_LT(at[0].finX, at[0].bodyX - 20.0) << "tail and fin behind it: it faces right";
    EXPECT_GT(SwimmerScreenX(at50) - SwimmerScreenX(start), 40.0f);
    // Half round about y in "Turn": edge-on, where the root motion left it.
    EXPECT_LE(at[1].right - at[1].left, 6) << at[1].left << ".." << at[1].right;
    EXPECT_NEAR(at[1].bodyX, SwimmerScreenX(at75), 2.0);
}

// The figure faces +x: a foot ahead is further right. Frame 50 is 0.78 into the walk's stride, where the right
// leg leads; frame 75 is at the same point of the mirrored walk, where the left one does.
TEST_F(OrvelPlayerAnimator, TheFiguresRightHandIsRaisedAndItsLeadingFootChangesSidesInTheMirroredWalk)
{
    const FigureRegions at[2] = {MeasureFigure(s_Shots[0]), MeasureFigure(s_Shots[1])};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(kFrames[i]));
        ASSERT_LT(at[i].headTop, kSwimmerShotHeight) << "the figure is drawn";
        EXPECT_LT(at[i].rightTop, at[i].headTop - 4) << "the right hand waves above the head";
        ASSERT_GT(at[i].leftFootCount, 20);
        ASSERT_GT(at[i].rightFootCount, 20);
    }
    EXPECT_GT(at[0].rightFootX, at[0].leftFootX + 10.0) << "the walk: the right foot ahead";
    EXPECT_GT(at[1].leftFootX, at[1].rightFootX + 10.0) << "mirrored: the left foot ahead";
}
// The mean column and row of a colour's pixels and its extent (0 counted when there are none).
struct ColourRegion
{
    double x = 0, y = 0, count = 0;
    int left = kSwimmerShotWidth, right = -1, top = kSwimmerShotHeight, bottom = -1;
};
ColourRegion MeasureColour(const PlayerScreenshot& image, const float colour[3])
{
    ColourRegion region;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (NearSwimmerColour(&image.rgba[(size_t(y) * image.width + x) * 4], colour))
            {
                region.x += x, region.y += y, ++region.count;
                region.left = std::min(region.left, int(x)), region.right = std::max(region.right, int(x));
                region.top = std::min(region.top, int(y)), region.bottom = std::max(region.bottom, int(y));
            }
    if (region.count > 0)
        region.x /= region.count, region.y /= region.count;
    return region;
}

// The figure's script swings its target from high (frame 50) to low (frame 75) and, from OnAnimatorIK, sets
// the left hand's goal on it and the look-at at it: the left arm's colour reaches the target in both frames and
// rises with it, and the dark face on the front of the head is higher while the target is high.
TEST_F(OrvelPlayerAnimator, TheFiguresLeftHandReachesItsSwingingTargetAndItsFaceFollowsIt)
{
    struct Reach
    {
        ColourRegion target, face, hand;
        double gap = 1e9;  // from the nearest left-arm pixel to the target's box
    };
    Reach at[2];
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(kFrames[i]));
        EXPECT_NE(s_Logs[i].find("SampleFigure: looks at the target and reaches for it, frame "), std::string::npos)
            << s_Logs[i];
        Reach& reach = at[i];
        reach.target = MeasureColour(s_Shots[i], samplefigure::kTargetColor);
        reach.face = MeasureColour(s_Shots[i], samplefigure::kFaceColor);
        ASSERT_GT(reach.target.count, 15) << "the target is drawn";
        ASSERT_GT(reach.face.count, 3) << "the face is drawn";
        // The left arm's pixels in front of the body, above the legs.
        const PlayerScreenshot& image = s_Shots[i];
        for (uint32_t y = 0; y < uint32_t(kFigureLowerLegRow); ++y)
            for (uint32_t x = uint32_t(reach.target.left - 12); x < image.width; ++x)
            {
                if (!NearSwimmerColour(&image.rgba[(size_t(y) * image.width + x) * 4], samplefigure::kLeftColor))
                    continue;
                ColourRegion& hand = reach.hand;
                ++hand.count;
                hand.top = std::min(hand.top, int(y)), hand.bottom = std::max(hand.bottom, int(y));
                const int dx = std::max({reach.target.left - int(x), int(x) - reach.target.right, 0});
                const int dy = std::max({reach.target.top - int(y), int(y) - reach.target.bottom, 0});
                reach.gap = std::min(reach.gap, std::sqrt(double(dx * dx + dy * dy)));
            }
        printf("frame %d: target rows %d..%d, columns %d..%d; left arm rows %d..%d, %.0f px, %.1f px from it; face "
               "row %.1f\n",
               kFrames[i], reach.target.top, reach.target.bottom, reach.target.left, reach.target.right, reach.hand.top,
               reach.hand.bottom, reach.hand.count, reach.gap, reach.face.y);
        EXPECT_LE(reach.gap, 1.5) << "the left hand is on the target";
    }
    const double pixelsPerUnit = kSwimmerShotHeight / (2.0 * sampleanimator::kViewHalfHeight);
    const double drop = at[1].target.y - at[0].target.y;
    EXPECT_GT(drop, 1.6 * samplefigure::kTargetSwing * pixelsPerUnit) << "the target swung from high to low";
    EXPECT_LT(at[0].hand.top, at[1].hand.top - 10) << "the hand rose with it";
    EXPECT_LT(at[0].face.y, at[1].face.y - 3.0) << "the face looks up at it, then down";
}

// The lantern fish's clip animates its renderer's colour, calls its script at the brightest glow and carries
// root motion to the right; its script defines OnAnimatorMove and moves it up instead. At frame 50 (0.98 s,
// the glow's dim end) it is deep blue, at frame 75 (1.48 s, near the bright half) pale yellow; between the two
// it rose half a unit at its script's speed and stayed where it was across.
TEST_F(OrvelPlayerAnimator, TheLanternsClipColoursItsRendererCallsItsScriptAndItsScriptTakesTheRootMotion)
{
    struct Lantern
    {
        double x = 0, y = 0, count = 0;
        double colour[3] = {};
    };
    Lantern at[2];
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE("frame " + std::to_string(kFrames[i]));
        EXPECT_NE(s_Logs[i].find("SampleLantern: OnAnimatorMove moves it itself, frame 1\n"), std::string::npos)
            << s_Logs[i];
        const PlayerScreenshot& image = s_Shots[i];
        for (uint32_t y = 0; y <= uint32_t(kLanternLowestRow); ++y)
            for (uint32_t x = 0; x < image.width / 3; ++x)
            {
                const uint8_t* pixel = &image.rgba[(size_t(y) * image.width + x) * 4];
                if (NearSwimmerColour(pixel, sampleanimator::kClearColor))
                    continue;
                at[i].x += x, at[i].y += y, ++at[i].count;
                for (int c = 0; c < 3; ++c)
                    at[i].colour[c] += pixel[c];
            }
        ASSERT_GT(at[i].count, 800) << "the lantern is drawn";
        at[i].x /= at[i].count, at[i].y /= at[i].count;
        for (double& c : at[i].colour)
            c /= at[i].count * 255.0;
    }
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(at[0].colour[c], samplelantern::kDimColor[c], 0.05) << "component " << c;
        EXPECT_NEAR(at[1].colour[c], samplelantern::kBrightColor[c], 0.05) << "component " << c;
    }
    EXPECT_NEAR(at[0].x, SwimmerScreenX(samplelantern::kLanternX + kBodyCentroidAhead), 1.5) << "never carried across";
    EXPECT_NEAR(at[1].x, at[0].x, 0.5);
    const double pixelsPerUnit = kSwimmerShotHeight / (2.0 * sampleanimator::kViewHalfHeight);
    EXPECT_NEAR(at[0].y - at[1].y, 25 * kSwimmerFrameTime * samplelantern::kLanternClimb * pixelsPerUnit, 1.0)
        << "rising at its script's speed";
    EXPECT_EQ(s_Logs[0].find("SampleLantern: glow 2"), std::string::npos);
    EXPECT_NE(s_Logs[1].find("SampleLantern: glow 1 at its brightest, frame 25\n"), std::string::npos) << s_Logs[1];
}

// The override controller plays the swimmer's controller with the fast stroke swapped for the slow one: the
// second swimmer's root motion carries it at the slow stroke's speed, two thirds of the swimmer's, into the
// same turn.
TEST_F(OrvelPlayerAnimator, TheOverrideSwimmerSwimsTheSlowStrokeInPlaceOfTheFastOne)
{
    const ColourRegion at50 = MeasureColour(s_Shots[0], samplelegacybell::kOverrideSwimmerColor);
    ASSERT_GT(at50.count, 800) << "the override swimmer is drawn";
    const float start = sampleanimator::kSwimmerStartX;
    const float travelled = SwimmerTravelled(49 * kSwimmerFrameTime) * samplelegacybell::kOverrideSwimSpeed /
                            sampleanimator::kSwimSpeed;
    EXPECT_NEAR(at50.x, SwimmerScreenX(start + travelled + kBodyCentroidAhead), 2.0);
    const float swimmerTravelled = SwimmerTravelled(49 * kSwimmerFrameTime);
    EXPECT_GT(SwimmerScreenX(start + swimmerTravelled) - at50.x, 8.0) << "behind where the fast stroke would be";
    const int row = int(kSwimmerShotHeight / 2.0f - samplelegacybell::kOverrideSwimmerY * kSwimmerShotHeight /
                                                        (2.0f * sampleanimator::kViewHalfHeight));
    EXPECT_NEAR((at50.top + at50.bottom) / 2.0, row, 2.0);
}

// The bell's legacy Animation rings it once on loading (its default clip, the bell culled by its renderer,
// which is seen): it swings round, the ring's last event reaches its script at one second, which cross-fades to
// the sway, whose event comes once every two seconds. Seen at rest after the ring it is its unturned self.
TEST_F(OrvelPlayerAnimator, TheBellRingsOnceThenSwaysAndItsEventsReachItsScriptInOrder)
{
    const std::string shot = s_Root + "/bell.png";
    const PlayerProcessResult run = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --home '" + s_Root +
            "/home' --level Animator --size 400x300 --frame-time 0.02 --frames 210 --screenshot '" + shot +
            "' --screenshot-after-log 'SampleBell: rung' 1",
        s_Root + "/bell.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);)
        if (line.rfind("SampleBell: ", 0) == 0)
            lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"SampleBell: rung frame 51", "SampleBell: sway 1 frame 102",
                                               "SampleBell: sway 1 frame 202"}));
    // At rest after the ring it stands square, 2.1 units wide; at frame 14 the ring swings it near its full 30
    // degrees, narrower.
    const std::string swungShot = s_Root + "/bell-swung.png";
    const PlayerProcessResult swingRun = RunCapturingOutput(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_Root + "/bundle' --home '" + s_Root +
            "/home' --level Animator --size 400x300 --frame-time 0.02 --frames 14 --screenshot '" + swungShot + "'",
        s_Root + "/bell-swung.log");
    ASSERT_EQ(swingRun.exitCode, 0) << swingRun.output;
    PlayerScreenshot rest, swinging;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, rest));
    ASSERT_TRUE(ReadPlayerScreenshot(swungShot, swinging));
    const ColourRegion upright = MeasureColour(rest, samplelegacybell::kBellColor);
    const ColourRegion swung = MeasureColour(swinging, samplelegacybell::kBellColor);
    ASSERT_GT(upright.count, 300);
    ASSERT_GT(swung.count, 300);
    const double pixelsPerUnit = kSwimmerShotHeight / (2.0 * sampleanimator::kViewHalfHeight);
    EXPECT_NEAR((upright.left + upright.right) / 2.0, SwimmerScreenX(samplelegacybell::kBellX + 0.05f), 3.0);
    EXPECT_NEAR(upright.right - upright.left + 1, 2.1 * pixelsPerUnit, 3.0) << "unturned";
    EXPECT_LT(swung.right - swung.left + 1, upright.right - upright.left + 1 - 5) << "turned about z";
}
} // namespace
