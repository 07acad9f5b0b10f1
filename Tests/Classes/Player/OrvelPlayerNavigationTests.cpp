// The player on the sample bundle's "Navigation" level: the level's settings load its NavMesh asset into the
// runtime, and the report logs a complete path from the floor's west end to its east end round the pillar's hole,
// with the corners and length the floor's polygons give, and a frame showing the floor, pillar, platform and
// ledge. At frame 60 the carving gate moves across Walker's way: the path asked for then goes round its hole, and
// Walker walks round it. The path from the floor onto the ledge climbs the ledge's off-mesh link, the only way up,
// before the carve and after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
constexpr int kNavShotWidth = 320, kNavShotHeight = 180;
std::string s_NavRoot;

PlayerProcessResult RunNavigationCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_NavRoot + "/run.log");
}

class OrvelPlayerNavigation : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-navigation-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_NavRoot = pattern;
        const PlayerProcessResult made =
            RunNavigationCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_NavRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunNavigationCommand("rm -rf '" + s_NavRoot + "'"); }
};

struct NavCorner
{
    float x, y, z;
};

// The straight line from the west end to the east end crosses the pillar's hole near its south side, so the
// corners are the hole's two south corners.
std::vector<NavCorner> ExpectedCorners()
{
    const float* w = NavSampleFloor::kWestEnd;
    const float* e = NavSampleFloor::kEastEnd;
    return {{w[0], w[1], w[2]},
            {NavSampleFloor::kHoleMin[0], 0, NavSampleFloor::kHoleMin[1]},
            {NavSampleFloor::kHoleMax[0], 0, NavSampleFloor::kHoleMin[1]},
            {e[0], e[1], e[2]}};
}
} // namespace

TEST_F(OrvelPlayerNavigation, TheReportLogsTheCompletePathRoundThePillar)
{
    const std::string shot = s_NavRoot + "/navigation.png";
    const PlayerProcessResult run = RunNavigationCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_NavRoot + "/bundle' --home '" + s_NavRoot +
        "/home' --level Navigation --size " + std::to_string(kNavShotWidth) + "x" + std::to_string(kNavShotHeight) +
        " --frames 3 --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"Creating NavMesh failed", "Unable to find", "Exception"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;

    const std::vector<NavCorner> expected = ExpectedCorners();
    float length = 0;
    for (size_t i = 1; i < expected.size(); ++i)
        length += std::hypot(expected[i].x - expected[i - 1].x, expected[i].z - expected[i - 1].z);
    const std::string head = "Path: complete, " + std::to_string(expected.size()) + " corners, length ";
    size_t at = run.output.find(head);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_NEAR(std::strtof(run.output.c_str() + at + head.size(), nullptr), length, 1e-3f);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const std::string prefix = "Path corner " + std::to_string(i) + ": (";
        at = run.output.find(prefix, at);
        ASSERT_NE(at, std::string::npos) << prefix << "\n" << run.output;
        NavCorner logged{};
        ASSERT_EQ(std::sscanf(run.output.c_str() + at + prefix.size(), "%f, %f, %f", &logged.x, &logged.y, &logged.z), 3);
        EXPECT_NEAR(logged.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(logged.z, expected[i].z, 1e-3f) << i;
        // No corner lies inside the pillar's hole.
        EXPECT_FALSE(logged.x > NavSampleFloor::kHoleMin[0] + 1e-3f && logged.x < NavSampleFloor::kHoleMax[0] - 1e-3f &&
                     logged.z > NavSampleFloor::kHoleMin[1] + 1e-3f && logged.z < NavSampleFloor::kHoleMax[1] - 1e-3f)
            << i;
    }

    // Seen from above: the grey floor at the view's centre line, the dark pillar, the orange platform and ledge.
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    const auto pixel = [&](float worldX, float worldZ) {
        // The camera's view: 7 units above and below the floor's middle, width by the shot's aspect.
        const float halfWidth = 7.0f * float(kNavShotWidth) / float(kNavShotHeight);
        const int px = int((worldX - 12.0f + halfWidth) / (2 * halfWidth) * kNavShotWidth);
        const int top = int((6.0f + 7.0f - worldZ) / 14.0f * kNavShotHeight);
        return &image.rgba[(size_t(top) * image.width + size_t(px)) * 4];
    };
    const uint8_t* floor = pixel(6, 8);
    EXPECT_NEAR(floor[0], 140, 12);
    EXPECT_NEAR(floor[1], 148, 12);
    const uint8_t* pillar = pixel(8, 2.5f);
    EXPECT_LT(pillar[0], 60);
    const float raisedCentres[][2] = {{20, 9.5f}, {2.5f, 9.5f}}; // the platform, the ledge
    for (const auto& at : raisedCentres)
    {
        const uint8_t* raised = pixel(at[0], at[1]);
        EXPECT_GT(raised[0], 200) << at[0];
        EXPECT_LT(raised[2], 90) << at[0];
    }
}

namespace
{
// The frame number a report line ends with ("... in frame N"); -1 when the line is missing.
int FrameOfLine(const std::string& output, const std::string& head, size_t* at)
{
    *at = output.find(head, *at);
    if (*at == std::string::npos)
        return -1;
    const size_t frame = output.find("in frame ", *at);
    return frame == std::string::npos ? -1 : std::atoi(output.c_str() + frame + 9);
}
} // namespace

TEST_F(OrvelPlayerNavigation, WalkerWalksEastPastThePillarWhileTheCrowdCrossesSouth)
{
    constexpr float kFrameTime = 0.02f, kWalkerSpeed = 3.5f, kWalkerAcceleration = 8.0f;
    const std::string shot = s_NavRoot + "/walker.png", passing = s_NavRoot + "/passing.png";
    const PlayerProcessResult run = RunNavigationCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_NavRoot + "/bundle' --home '" + s_NavRoot +
        "/home' --level Navigation --size " + std::to_string(kNavShotWidth) + "x" + std::to_string(kNavShotHeight) +
        " --frame-time 0.02 --frames 900 --screenshot '" + shot + "' --early-screenshot '" + passing +
        "' 'passes the pillar' 0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"Failed to create agent", "can only be called", "Exception", "agents missing",
                                "gate missing", "carving failed"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;

    // In order: the start, the pass, then the arrival, with the crowd's last member across after the start.
    size_t at = 0;
    at = run.output.find("Walker: walking east; crowd: 60 agents walking south");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int passed = FrameOfLine(run.output, "Walker: passes the pillar at (", &at);
    ASSERT_GT(passed, 0) << run.output;
    // The gate moves, the path asked for next goes round its hole (the gate grown by the agent radius 0.5), and
    // Walker passes it before arriving.
    size_t gateAt = 0;
    const int moved = FrameOfLine(run.output, "Gate: moved across Walker's way to (", &gateAt);
    EXPECT_EQ(moved, 60) << run.output;
    const size_t afterAt = run.output.find("Path after the gate moved: complete, ", gateAt);
    ASSERT_NE(afterAt, std::string::npos) << run.output;
    int afterCorners = 0;
    float afterLength = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + afterAt, "Path after the gate moved: complete, %d corners, length %f",
                          &afterCorners, &afterLength),
              2);
    EXPECT_GE(afterCorners, 3);
    for (int i = 0; i < afterCorners; ++i)
    {
        const std::string prefix = "Path after the gate moved corner " + std::to_string(i) + ": (";
        const size_t line = run.output.find(prefix, afterAt);
        ASSERT_NE(line, std::string::npos) << prefix;
        float cx = 0, cy = 0, cz = 0;
        ASSERT_EQ(std::sscanf(run.output.c_str() + line + prefix.size(), "%f, %f, %f", &cx, &cy, &cz), 3);
        EXPECT_FALSE(cx > 18.26f && cx < 19.74f && cz < 3.99f) << "corner " << i << " in the gate's hole";
    }
    size_t passedGateAt = afterAt;
    const int passedGate = FrameOfLine(run.output, "Walker: passes the gate at (", &passedGateAt);
    ASSERT_GT(passedGate, moved) << run.output;
    float gx = 0, gy = 0, gz = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.find('(', passedGateAt) + 1, "%f, %f, %f", &gx, &gy, &gz), 3);
    EXPECT_GE(gz, 3.99f) << "Walker passes north of the hole";
    const int arrived = FrameOfLine(run.output, "Walker: arrived at (", &at);
    const size_t arrivedAt = at;
    EXPECT_GT(arrivedAt, passedGateAt);
    ASSERT_GT(arrived, passed) << run.output;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.find('(', arrivedAt) + 1, "%f, %f, %f", &x, &y, &z), 3);
    EXPECT_NEAR(x, NavSampleFloor::kEastEnd[0], 0.05f);
    EXPECT_NEAR(z, NavSampleFloor::kEastEnd[2], 0.05f);
    // The path's length at full speed is the least; starting, braking and yielding to nobody add at most a second.
    const std::vector<NavCorner> corners = ExpectedCorners();
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += std::hypot(corners[i].x - corners[i - 1].x, corners[i].z - corners[i - 1].z);
    const int fastest = int(length / kWalkerSpeed / kFrameTime);
    // The detour after the gate moved is no longer than the whole path asked for then.
    const int slowest =
        int((std::fmax(length, afterLength) / kWalkerSpeed + kWalkerSpeed / kWalkerAcceleration + 1.0f) / kFrameTime) +
        1 + moved;
    EXPECT_GE(arrived, fastest);
    EXPECT_LE(arrived, slowest);
    size_t crowdAt = 0;
    const int across = FrameOfLine(run.output, "Crowd: the last of 60 agents across in frame", &crowdAt);
    EXPECT_GT(crowdAt, run.output.find("Walker: walking east"));
    EXPECT_GT(across, 0) << run.output;
    EXPECT_LT(across, 900);

    // The frame of the pass: Walker's blue beside the pillar, the pillar dark, the hole round it bare floor.
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(passing, image));

    const auto pixel = [&](float worldX, float worldZ) {
        const float halfWidth = 7.0f * float(kNavShotWidth) / float(kNavShotHeight);
        const int px = int((worldX - 12.0f + halfWidth) / (2 * halfWidth) * kNavShotWidth);
        const int top = int((6.0f + 7.0f - worldZ) / 14.0f * kNavShotHeight);
        return &image.rgba[(size_t(top) * image.width + size_t(px)) * 4];
    };
    const uint8_t* walker = pixel(8.0f, 1.4f);
    EXPECT_NEAR(walker[0], 51, 8);
    EXPECT_NEAR(walker[1], 115, 8);
    EXPECT_NEAR(walker[2], 242, 8);
    const uint8_t* pillar = pixel(8.0f, 2.5f);
    EXPECT_NEAR(pillar[0], 38, 8);
    EXPECT_NEAR(pillar[2], 51, 8);
    const float holes[2][2] = {{7.2f, 3.2f}, {8.8f, 3.2f}};
    for (const float* hole : holes)
    {
        const uint8_t* bare = pixel(hole[0], hole[1]);
        EXPECT_NEAR(bare[0], 140, 8) << hole[0];
        EXPECT_NEAR(bare[1], 148, 8) << hole[0];
        EXPECT_NEAR(bare[2], 153, 8) << hole[0];
    }
}

TEST_F(OrvelPlayerNavigation, WalkerGoesRoundTheGateItsCarvedHoleKeepsItOut)
{
    const std::string atGate = s_NavRoot + "/gate.png";
    const PlayerProcessResult run = RunNavigationCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_NavRoot + "/bundle' --home '" + s_NavRoot +
        "/home' --level Navigation --size " + std::to_string(kNavShotWidth) + "x" + std::to_string(kNavShotHeight) +
        " --frame-time 0.02 --frames 900 --screenshot '" + atGate + "' --screenshot-after-log 'passes the gate' 0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t at = run.output.find("Path after the gate moved: complete");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int passedGate = FrameOfLine(run.output, "Walker: passes the gate at (", &at);
    ASSERT_GT(passedGate, 60) << run.output;
    float gx = 0, gy = 0, gz = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.find('(', at) + 1, "%f, %f, %f", &gx, &gy, &gz), 3);
    PlayerScreenshot gateImage;
    ASSERT_TRUE(ReadPlayerScreenshot(atGate, gateImage));
    // The frame Walker passes the gate: its blue north of the gate, the gate red with no blue inside it.
    const auto gatePixel = [&](float worldX, float worldZ) {
        const float halfWidth = 7.0f * float(kNavShotWidth) / float(kNavShotHeight);
        const int px = int((worldX - 12.0f + halfWidth) / (2 * halfWidth) * kNavShotWidth);
        const int top = int((6.0f + 7.0f - worldZ) / 14.0f * kNavShotHeight);
        return &gateImage.rgba[(size_t(top) * gateImage.width + size_t(px)) * 4];
    };
    const uint8_t* beside = gatePixel(gx, gz);
    EXPECT_NEAR(beside[0], 51, 8);
    EXPECT_NEAR(beside[1], 115, 8);
    EXPECT_NEAR(beside[2], 242, 8);
    for (float z : {0.5f, 1.75f, 3.0f})
    {
        const uint8_t* gate = gatePixel(19.0f, z);
        EXPECT_NEAR(gate[0], 204, 8) << z;
        EXPECT_NEAR(gate[1], 38, 8) << z;
        EXPECT_NEAR(gate[2], 38, 8) << z;
    }
}

TEST_F(OrvelPlayerNavigation, ThePathOntoTheLedgeClimbsItsLinkBeforeAndAfterTheCarveAndJumperTakesIt)
{
    const PlayerProcessResult run = RunNavigationCommand(
        std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_NavRoot + "/bundle' --home '" + s_NavRoot +
        "/home' --level Navigation --size " + std::to_string(kNavShotWidth) + "x" + std::to_string(kNavShotHeight) +
        " --frame-time 0.02 --frames 120");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The managers in the bundles: the navigation layers are loaded, not made from code.
    EXPECT_EQ(run.output.find("creating from code 126"), std::string::npos) << run.output;
    // From (6, 0, 11) to (2.5, 1, 9.5): to the link's floor end, up to its end on the ledge, on to the target.
    const NavCorner expected[] = {{6, 0, 11}, {4.8f, 0, 9.5f}, {3.2f, 1, 9.5f}, {2.5f, 1, 9.5f}};
    size_t at = 0;
    for (const char* title : {"Path onto the ledge", "Path onto the ledge after the gate moved"})
    {
        const std::string head = std::string(title) + ": complete, 4 corners";
        at = run.output.find(head, at);
        ASSERT_NE(at, std::string::npos) << head << "\n" << run.output;
        for (size_t i = 0; i < std::size(expected); ++i)
        {
            const std::string prefix = std::string(title) + " corner " + std::to_string(i) + ": (";
            at = run.output.find(prefix, at);
            ASSERT_NE(at, std::string::npos) << prefix << "\n" << run.output;
            NavCorner logged{};
            ASSERT_EQ(std::sscanf(run.output.c_str() + at + prefix.size(), "%f, %f, %f", &logged.x, &logged.y, &logged.z),
                      3);
            EXPECT_NEAR(logged.x, expected[i].x, 0.05f) << title << " " << i;
            EXPECT_NEAR(logged.y, expected[i].y, 0.05f) << title << " " << i;
            EXPECT_NEAR(logged.z, expected[i].z, 0.05f) << title << " " << i;
        }
    }
    // Jumper, sent the same way, stands on the ledge at the target.
    const std::string arrived = "Jumper: arrived on the ledge at (";
    at = run.output.find(arrived);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_GT(at, run.output.find("Path onto the ledge: complete"));
    NavCorner jumper{};
    ASSERT_EQ(std::sscanf(run.output.c_str() + at + arrived.size(), "%f, %f, %f", &jumper.x, &jumper.y, &jumper.z), 3);
    EXPECT_NEAR(jumper.x, 2.5f, 0.05f);
    EXPECT_NEAR(jumper.y, 1.0f, 0.05f);
    EXPECT_NEAR(jumper.z, 9.5f, 0.05f);
}
