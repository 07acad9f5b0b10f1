#include <gtest/gtest.h>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Platform/ScreenManager.h"

namespace
{
class ScreenManagerTest : public testing::Test
{
protected:
    void SetUp() override { ResetScreenValues(); }
    void TearDown() override
    {
        ResetScreenValues();
        SetIdleTimerEnabled(true);
    }
    ScreenManagerIPhone screen;
};

TEST_F(ScreenManagerTest, ResolutionRequestsFollowTheOrientation)
{
    struct Case
    {
        int32_t requestedOrientation;
        int32_t contentOrientation;
        int32_t width, height;
        int32_t storedWidth, storedHeight;
    };
    const Case cases[] = {
        {kPortrait, kPortrait, 1280, 720, 720, 1280},
        {kPortraitUpsideDown, kPortrait, 1280, 720, 720, 1280},
        {kLandscapeLeft, kLandscapeLeft, 720, 1280, 1280, 720},
        {kLandscapeRight, kLandscapeLeft, 1280, 720, 1280, 720},
        {kAutoRotation, kLandscapeLeft, 1280, 720, 1280, 720},
        {kAutoRotation, kPortrait, 1280, 720, 720, 1280},
        {kPortrait, kPortrait, 0, 720, 0, 720},   // no request: stored as given
        {kPortrait, kPortrait, -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        ResetScreenValues();
        GetScreenValues().contentOrientation = c.contentOrientation;
        screen.SetRequestedOrientation(c.requestedOrientation);
        screen.RequestResolution(c.width, c.height, true, 60);
        EXPECT_EQ(GetScreenValues().requestedRenderingWidth, c.storedWidth) << c.requestedOrientation << " " << c.width;
        EXPECT_EQ(GetScreenValues().requestedRenderingHeight, c.storedHeight) << c.requestedOrientation << " " << c.width;
    }

    // A later orientation change turns the pending size; auto-rotation leaves it.
    ResetScreenValues();
    screen.SetRequestedOrientation(kLandscapeLeft);
    screen.RequestResolution(1280, 720, false, 0);
    screen.SetRequestedOrientation(kPortrait);
    EXPECT_EQ(GetScreenValues().requestedRenderingWidth, 720);
    screen.SetRequestedOrientation(kAutoRotation);
    EXPECT_EQ(GetScreenValues().requestedRenderingWidth, 720);
}

TEST_F(ScreenManagerTest, SurfaceSizeCorrectsOrientationAndUsesTheRequestedSize)
{
    SetSurfaceSize(1536, 2048, kLandscapeLeft);
    EXPECT_EQ(screen.GetScreenOrientation(), kPortraitUpsideDown);
    EXPECT_EQ(screen.GetWidth(), 1536);
    SetSurfaceSize(1536, 2048, kLandscapeRight);
    EXPECT_EQ(screen.GetScreenOrientation(), kPortrait);
    SetSurfaceSize(2048, 1536, kPortrait);
    EXPECT_EQ(screen.GetScreenOrientation(), kLandscapeLeft);
    SetSurfaceSize(2048, 1536, kPortraitUpsideDown);
    EXPECT_EQ(screen.GetScreenOrientation(), kLandscapeRight);

    screen.SetRequestedOrientation(kPortrait);
    screen.RequestResolution(640, 960, true, 0);
    SetSurfaceSize(1536, 2048, kPortrait);
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetHeight(), 960);
    EXPECT_EQ(screen.GetCurrentResolution().refreshRate, 60);
}

TEST_F(ScreenManagerTest, PendingRequestsApplyOnceAndSleepTimeoutDrivesTheIdleTimer)
{
    screen.RequestResolution(640, 960, true, 30);
    EXPECT_TRUE(screen.ApplyPendingRequests());
    EXPECT_EQ(screen.GetRequestedWidth(), -1);
    EXPECT_EQ(screen.GetRequestedFullscreen(), -1);
    EXPECT_FALSE(screen.ApplyPendingRequests());

    screen.SetSleepTimeout(-1);
    EXPECT_FALSE(IsIdleTimerEnabled());
    EXPECT_EQ(screen.GetSleepTimeout(), -1);
    screen.SetSleepTimeout(30);
    EXPECT_EQ(screen.GetSleepTimeout(), 15);

    screen.SetAllowedOrientation(1, true);
    screen.SetAllowedOrientation(8, true);
    screen.SetAllowedOrientation(1, false);
    EXPECT_EQ(screen.GetEnabledOrientations(), 8);
    screen.SetOrientationFromDefault(2);
    EXPECT_EQ(screen.GetRequestedOrientation(), kLandscapeRight);
    screen.SetOrientationFromDefault(4);
    EXPECT_EQ(screen.GetRequestedOrientation(), kLandscapeRight);
}
} // namespace
