// The frame driver: display-link intervals, ticks that pause the link until their frame has run, the
// rendering API choice, and the first activation scheduling the second start-up stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/OrvelFrameDriver.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Tests/Classes/HostTestState.h"

namespace
{
class FrameDriverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState();
        ResetRenderingAPIProbes();
        host::ClearRunLoop();
    }
    void TearDown() override
    {
        ResetRenderingAPIProbes();
        host::ClearRunLoop();
        ResetHostLayerState();
    }
};
} // namespace

TEST_F(FrameDriverTest, FrameIntervalsFollowTheTargetRate)
{
    struct Case
    {
        int rate, atCreation, onChange;
    };
    const Case cases[] = {{0, 2, 1}, {-5, 2, 1}, {30, 2, 2}, {45, 1, 1}, {60, 1, 1}, {120, 1, 1}, {20, 3, 3}, {1, 60, 60}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(FrameIntervalForTargetRate(c.rate), c.atCreation) << c.rate;
        EXPECT_EQ(FrameIntervalForRateChange(c.rate), c.onChange) << c.rate;
    }
}

TEST_F(FrameDriverTest, TicksPauseTheLinkUntilTheQueuedRepaintRan)
{
    OrvelAppController controller;
    controller.createDisplayLink();
    ASSERT_NE(controller.displayLink, nullptr);
    EXPECT_EQ(controller.displayLink->frameInterval(), 2); // no engine: the default rate of 30
    controller.callbackFramerateChange(0);
    EXPECT_EQ(controller.displayLink->frameInterval(), 1);

    controller.displayLink->Refresh();
    EXPECT_TRUE(controller.displayLink->isPaused());
    EXPECT_EQ(GetHostStandIn().framesRendered, 0); // the frame waits for a later turn
    controller.displayLink->Refresh();             // paused: nothing more is queued
    EXPECT_EQ(host::PendingRunLoopBlocks(), 1);
    host::RunLoopTurn();
    EXPECT_EQ(GetHostStandIn().framesRendered, 1);
    EXPECT_FALSE(controller.displayLink->isPaused());

    // While inactive the link still fires but renders nothing.
    GetOrvelHostFlags().resignedActive = true;
    controller.displayLink->Refresh();
    host::RunLoopTurn();
    EXPECT_EQ(GetHostStandIn().framesRendered, 1);
    EXPECT_FALSE(controller.displayLink->isPaused());
    host::RemoveDisplayLink(controller.displayLink.get());
}

TEST_F(FrameDriverTest, RenderingApiChoiceTable)
{
    struct Case
    {
        int setting;       // targetIOSGraphics
        bool system8;      // system version at least 8.0
        bool metalPresent; // the framework yields a device
        bool gles3Works;
        int expected;
    };
    const Case cases[] = {
        {-1, true, true, true, apiMetal},      {3, true, true, true, apiOpenGLES3},
        {2, true, true, true, apiOpenGLES2},   {-1, false, true, true, apiOpenGLES2},
        {-1, true, false, true, apiOpenGLES3}, {-1, true, false, false, apiOpenGLES2},
        {4, true, false, false, apiOpenGLES2},
    };
    for (const Case& c : cases)
    {
        ResetHostLayerState();
        GetOrvelHostFlags().osAtLeast8_0 = c.system8;
        std::vector<int> tried;
        RenderingAPIProbes& probes = GetRenderingAPIProbes();
        probes.isAllowed = [&](int api) { return c.setting == -1 || c.setting >= api; };
        probes.createMetalDevice = [&] {
            tried.push_back(apiMetal);
            return c.metalPresent;
        };
        probes.createEAGLContext = [&](int api) {
            tried.push_back(api);
            return api == apiOpenGLES2 || c.gles3Works;
        };
        OrvelAppController controller;
        controller.selectRenderingAPI();
        EXPECT_EQ(controller.renderingAPI(), c.expected) << c.setting << " " << c.system8 << " " << c.metalPresent;
        if (!c.system8)
        {
            EXPECT_EQ(tried, std::vector<int>{apiOpenGLES2});
        }
        // A second choice is refused and changes nothing.
        controller.selectRenderingAPI();
        EXPECT_STREQ(GetLastOrvelHostAssertion(), "[OrvelAppController selectRenderingApi] called twice");
        EXPECT_EQ(OrvelSelectedRenderingAPI(), c.expected);
    }
}

TEST_F(FrameDriverTest, NoUsableApiLeavesNoneAndAsksFail)
{
    RenderingAPIProbes& probes = GetRenderingAPIProbes();
    probes.createMetalDevice = [] { return false; };
    probes.createEAGLContext = [](int) { return false; };
    OrvelAppController controller;
    controller.selectRenderingAPI();
    EXPECT_EQ(controller.renderingAPI(), apiNone);
    EXPECT_STREQ(GetLastOrvelHostAssertion(),
                 "[OrvelAppController renderingAPI] called before [OrvelAppController selectRenderingApi]");
}

TEST_F(FrameDriverTest, MetalIsAbsentUnlessTheProfileMakesItPresent)
{
    // The default probes on this machine: no Metal framework, so a real OpenGL ES 3.0 context is chosen.
    RenderingAPIProbes& probes = GetRenderingAPIProbes();
    probes.isAllowed = [](int) { return true; };
    OrvelAppController controller;
    controller.selectRenderingAPI();
    EXPECT_EQ(controller.renderingAPI(), apiOpenGLES3);
    EXPECT_EQ(GetMetalDevice(), nullptr);
    EXPECT_NE(GetFirstEAGLContext(), nullptr);
    delete GetFirstEAGLContext();
    GetOrvelRenderingState().firstContext = nullptr;
}

TEST_F(FrameDriverTest, FirstActivationSchedulesTheStartOnceAndResignationBeforeItOnlyMarks)
{
    OrvelAppController controller;
    testing::internal::CaptureStdout();
    controller.didBecomeActive();
    controller.didBecomeActive(); // activation bounced before the start ran
    controller.willResignActive();
    EXPECT_TRUE(GetOrvelHostFlags().resignedActive);
    controller.didBecomeActive();
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace, "-> applicationDidBecomeActive()\n-> applicationDidBecomeActive()\n"
                     "-> applicationWillResignActive()\n-> applicationDidBecomeActive()\n");
    EXPECT_TRUE(GetOrvelHostFlags().startScheduled);
    EXPECT_FALSE(GetOrvelHostFlags().resignedActive);
    EXPECT_FALSE(GetOrvelHostFlags().engineStarted);
    EXPECT_EQ(host::PendingRunLoopBlocks(), 1); // startOrvel on a later turn, once
    host::ClearRunLoop();
}
