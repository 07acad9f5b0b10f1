// The player on the sample bundle's "Particle Modules" level: the floor's script logs the rain's first
// "OnParticleCollision" within the first second and then each second's count; the picture shows the fountain's
// green drops above the ledge's plane and none below it, orange sparks where the drops die near the ledge, and
// the blue rain over the floor at the right.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleParticleModules.h"

namespace
{
constexpr int kModulesShotWidth = 320, kModulesShotHeight = 240;

std::string s_ModulesRoot;

PlayerProcessResult RunModulesCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_ModulesRoot + "/run.log");
}

class OrvelPlayerParticleModules : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-particle-modules-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_ModulesRoot = pattern;
        const PlayerProcessResult made =
            RunModulesCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_ModulesRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunModulesCommand("rm -rf '" + s_ModulesRoot + "'"); }
};

// Where a world point lands in the picture (column, row from the top), through the level's camera: 60 degrees
// high, looking along +z.
std::pair<double, double> ModulesPixel(double x, double y, double z)
{
    using namespace sampleparticlemodules;
    const double half = std::tan(M_PI / 6.0), aspect = double(kModulesShotWidth) / kModulesShotHeight;
    const double dz = z - kCameraPosition[2];
    const double nx = (x - kCameraPosition[0]) / dz / (half * aspect), ny = (y - kCameraPosition[1]) / dz / half;
    return {(nx + 1.0) * 0.5 * kModulesShotWidth, (1.0 - ny) * 0.5 * kModulesShotHeight};
}

// The level for that many frames of 0.02 s, its last frame in the shot.
PlayerProcessResult RunModulesLevel(int frames, const std::string& shot)
{
    return RunModulesCommand(std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_ModulesRoot + "/bundle' --home '" +
                             s_ModulesRoot + "/home' --level 'Particle Modules' --size " +
                             std::to_string(kModulesShotWidth) + "x" + std::to_string(kModulesShotHeight) +
                             " --frame-time 0.02 --frames " + std::to_string(frames) + " --screenshot '" + shot + "'");
}

bool IsFountainGreen(const uint8_t* p) { return p[1] > 110 && p[1] > p[0] + 50 && p[1] > p[2] + 40; }
bool IsSparkOrange(const uint8_t* p) { return p[0] > 140 && p[0] > p[1] + 40 && p[1] > p[2] + 30; }
bool IsRainBlue(const uint8_t* p) { return p[2] > 130 && p[2] > p[0] + 50 && p[2] > p[1] + 20; }
} // namespace

TEST_F(OrvelPlayerParticleModules, TheRainsHitsAreLoggedAndTheFountainBouncesOnItsPlaneIntoSparks)
{
    using namespace sampleparticlemodules;
    const std::string shot = s_ModulesRoot + "/modules.png";
    const PlayerProcessResult run = RunModulesLevel(180, shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* problem : {"Unable to find", "Exception", "missing"})
        EXPECT_EQ(run.output.find(problem), std::string::npos) << problem << "\n" << run.output;

    // The first message names the rain, and the count of the second it came in follows it: it came within the
    // first second. Then one count a second, each with hits.
    const size_t first = run.output.find("SampleParticleHits: first OnParticleCollision from Rain");
    ASSERT_NE(first, std::string::npos) << run.output;
    const std::string prefix = "SampleParticleHits: ";
    size_t at = first;
    int expectedSecond = 0;
    for (at = run.output.find(prefix + "", at + 1); at != std::string::npos; at = run.output.find(prefix, at + 1))
    {
        int count = -1, second = -1;
        ASSERT_EQ(std::sscanf(run.output.c_str() + at + prefix.size(), "%d collisions in second %d", &count, &second), 2)
            << run.output.substr(at, 80);
        EXPECT_EQ(second, expectedSecond);
        EXPECT_GT(count, 0) << "second " << second;
        ++expectedSecond;
    }
    EXPECT_GE(expectedSecond, 3) << run.output;

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kModulesShotWidth);
    ASSERT_EQ(int(image.height), kModulesShotHeight);
    const auto pixel = [&](int x, int top) { return &image.rgba[(size_t(top) * image.width + size_t(x)) * 4]; };
    const auto count = [&](int left, int top, int right, int bottom, bool (*test)(const uint8_t*)) {
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, kModulesShotHeight); ++y)
            for (int x = std::max(left, 0); x < std::min(right, kModulesShotWidth); ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    };
    // The fountain's columns: the ledge's width, seen at the ledge's front edge.
    const int left = int(ModulesPixel(kPlanePosition[0] - kLedgeHalfX, 0, -kLedgeHalfZ).first);
    const int right = int(ModulesPixel(kPlanePosition[0] + kLedgeHalfX, 0, -kLedgeHalfZ).first);
    // Below the ledge's front face nothing of the fountain shows; above the plane it does.
    const int belowLedge = int(std::ceil(ModulesPixel(0, kPlanePosition[1] - kLedgeHalfY, -kLedgeHalfZ).second)) + 2;
    const int planeRow = int(ModulesPixel(0, kPlanePosition[1], kLedgeHalfZ).second);
    EXPECT_EQ(count(0, belowLedge, kModulesShotWidth, kModulesShotHeight, &IsFountainGreen), 0) << "fountain drops below the plane";
    EXPECT_GT(count(left, 0, right, planeRow, &IsFountainGreen), 60) << "fountain drops above the plane";
    // Sparks where drops die: in the fountain's columns, near the ledge.
    const int nearLedgeTop = int(ModulesPixel(0, kPlanePosition[1] + 0.6, 0).second);
    EXPECT_GT(count(left, nearLedgeTop, right, belowLedge, &IsSparkOrange), 4) << "sparks near the ledge";
    // The rain over the floor at the right.
    const int middle = kModulesShotWidth / 2;
    EXPECT_GT(count(middle, 0, kModulesShotWidth, kModulesShotHeight, &IsRainBlue), 30) << "rain";
    EXPECT_EQ(count(0, 0, middle, kModulesShotHeight, &IsRainBlue), 0) << "the rain keeps to the right";
}

// The plume is prewarmed and simulated in closed form: at the second frame, before the other systems have more
// than a drop or two, its embers already stand along the whole path their velocity curves give them, red at the
// emitter and yellow where the oldest lean out to the right at the top.
TEST_F(OrvelPlayerParticleModules, ThePrewarmedPlumeStandsAlongItsVelocityCurvesFromTheStart)
{
    using namespace sampleparticlemodules;
    const std::string shot = s_ModulesRoot + "/plume.png";
    const PlayerProcessResult run = RunModulesLevel(2, shot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("SampleParticlePlume: Plume prewarmed, alive at frame 1"), std::string::npos) << run.output;
    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(int(image.width), kModulesShotWidth);
    // Embers of red to yellow (warm, with little blue) within a few pixels of a point of the path.
    const auto embersNear = [&](double x, double y, bool yellow) {
        const auto [cx, cy] = ModulesPixel(x, y, kPlumePosition[2]);
        int n = 0;
        for (int row = int(cy) - 4; row <= int(cy) + 4; ++row)
            for (int column = int(cx) - 4; column <= int(cx) + 4; ++column)
            {
                if (row < 0 || row >= kModulesShotHeight || column < 0 || column >= kModulesShotWidth)
                    continue;
                const uint8_t* p = &image.rgba[(size_t(row) * image.width + size_t(column)) * 4];
                const bool warm = p[0] > 150 && p[2] < 110;
                n += warm && (yellow ? p[1] > 150 : p[1] < 110) ? 1 : 0;
            }
        return n;
    };
    // An ember of age a (share t of its life) has moved drift * a across and rise * L * (t - 0.4 t^2) up.
    const auto place = [&](double t) {
        return std::pair<double, double>{kPlumePosition[0] + kPlumeDrift * kPlumeLifetime * t,
                                         kPlumePosition[1] + kPlumeRise * kPlumeLifetime * (t - 0.4 * t * t)};
    };
    const auto [youngX, youngY] = place(0.05);
    const auto [middleX, middleY] = place(0.5);
    const auto [oldX, oldY] = place(0.95);
    EXPECT_GT(embersNear(youngX, youngY, false), 3) << "red embers at the emitter";
    EXPECT_GT(embersNear(middleX, middleY, false) + embersNear(middleX, middleY, true), 3) << "embers half way up";
    EXPECT_GT(embersNear(oldX, oldY, true), 3) << "yellow embers at the top";
    // Nothing of the plume where the curves never take it: as high as the top, straight above the emitter.
    EXPECT_EQ(embersNear(kPlumePosition[0] - 0.3, oldY, true) + embersNear(kPlumePosition[0] - 0.3, oldY, false), 0);
}
