// The player on the sample bundle's "Image Filters" level, on both OpenGL ES devices and Metal: the camera's two
// script image filters run in their order, the first writing the texture the second reads and the second the
// screen, and the picture is what the chain makes of the scene: every colour turned to its grey and tinted warm.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tools/SampleBundle/SampleImageFilters.h"

namespace
{
std::string s_FiltersRoot;

PlayerProcessResult RunFiltersCommand(const std::string& command)
{
    return RunCapturingOutput(command, s_FiltersRoot + "/run.log");
}

class OrvelPlayerImageFilters : public testing::TestWithParam<const char*>
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-image-filters-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_FiltersRoot = pattern;
        const PlayerProcessResult made =
            RunFiltersCommand(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_FiltersRoot + "/bundle'");
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite() { RunFiltersCommand("rm -rf '" + s_FiltersRoot + "'"); }
};

TEST_P(OrvelPlayerImageFilters, TheChainTurnsThePictureGreyThenTintsItWarm)
{
    using namespace sampleimagefilters;
    const std::string shot = s_FiltersRoot + "/filters-" + GetParam() + ".png";
    const PlayerProcessResult run = RunFiltersCommand(
        "ALSOFT_DRIVERS=null " + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_FiltersRoot + "/bundle' --home '" +
        s_FiltersRoot + "/home' --level 'Image Filters' --size 400x300 --frame-time 0.02 --frames 4 --graphics-api " +
        GetParam() + " --screenshot '" + shot + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    const size_t grey = run.output.find("SampleImageFilter: Grey filter wrote the next filter's texture at frame 1");
    const size_t sepia = run.output.find("SampleImageFilter: Sepia filter wrote the screen at frame 1");
    ASSERT_NE(grey, std::string::npos) << run.output;
    ASSERT_NE(sepia, std::string::npos) << run.output;
    EXPECT_LT(grey, sepia) << "the filters run in their components' order";

    PlayerScreenshot image;
    ASSERT_TRUE(ReadPlayerScreenshot(shot, image));
    ASSERT_EQ(image.width, 400u);
    ASSERT_EQ(image.height, 300u);
    const auto expectSepiaOf = [&](const float color[3], int x, int y, const char* what) {
        SCOPED_TRACE(what);
        const double luma = 0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2];
        const uint8_t* p = &image.rgba[(size_t(y) * image.width + size_t(x)) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], luma * kSepiaTint[c] * 255.0, 3.0) << "channel " << c;
    };
    // 30 pixels a unit: the blocks' middles at the view's centre row, 120 pixels apart; the sky above them.
    expectSepiaOf(sampleimagefilters::kClearColor, 200, 20, "the sky");
    static const char* const kBlocks[3] = {"the red block", "the green block", "the blue block"};
    for (int i = 0; i < 3; ++i)
        expectSepiaOf(kBlockColors[i], 200 + int(30 * kBlockSpacing) * (i - 1), 150, kBlocks[i]);
}

INSTANTIATE_TEST_SUITE_P(Apis, OrvelPlayerImageFilters, testing::Values("gles2", "gles3", "metal"));
} // namespace
