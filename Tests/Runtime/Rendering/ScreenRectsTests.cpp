#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// A device whose invert-projection flag and bound colour surface the test chooses.
class ScreenRectsDevice : public RecordingGfxDevice
{
public:
    RenderSurfaceHandle GetActiveColorSurface(int) override { return activeColor; }
    RenderSurfaceHandle activeColor = nullptr;
};

bool ScreenRectsWindow(float rect[4])
{
    rect[0] = 5;
    rect[1] = 6;
    rect[2] = 70;
    rect[3] = 80;
    return true;
}
} // namespace

TEST(ScreenRects, RectfToRectIntRoundsEdges)
{
    struct Case
    {
        float rect[4];
        int x, y, width, height;
    };
    const Case cases[] = {
        {{10.4f, 10.6f, 99.5f, 50.2f}, 10, 11, 100, 50},
        {{0, 0, 960, 640}, 0, 0, 960, 640},
        {{-3.0f, -2.0f, 1.0f, 1.0f}, -3, -2, 3, 2}, // far edges below 0 give 0
    };
    for (const Case& c : cases)
    {
        const RectInt r = RectfToRectInt(c.rect);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
    }
}

TEST(ScreenRects, FlipOnlyWithInvertedProjectionOnTheBackBuffer)
{
    ScreenRectsDevice device;
    RectInt rect;
    rect.x = 1;
    rect.y = 10;
    rect.width = 20;
    rect.height = 30;
    // Projection not inverted: unchanged.
    RectInt out = FlipScreenRect(device, rect);
    EXPECT_EQ(out.y, 10);
    EXPECT_EQ(out.height, 30);

    device.SetFlipProjection(true);
    int texture = 0;
    device.activeColor = &texture; // a render texture is bound
    out = FlipScreenRect(device, rect);
    EXPECT_EQ(out.y, 10);

    // The back buffer of a 100 high screen: mirrored, y' = 100 - 10 - 30.
    device.activeColor = nullptr;
    const bool ownScreen = GetScreenManagerPtr() == nullptr;
    if (ownScreen)
        CreateScreenManager();
    const int savedWidth = GetScreenManager().GetWidth(), savedHeight = GetScreenManager().GetHeight();
    SetScreenSize(200, 100);
    out = FlipScreenRect(device, rect);
    SetScreenSize(savedWidth, savedHeight);
    if (ownScreen)
        ReleaseScreenManager();
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 60);
    EXPECT_EQ(out.height, 30);
}

TEST(ScreenRects, WindowRectComesFromTheRenderManagerSlot)
{
    RenderManagerSlots saved = GetRenderManagerSlots();
    GetRenderManagerSlots().getWindowRect = ScreenRectsWindow;
    float rect[4];
    GetRenderWindowRect(rect);
    EXPECT_EQ(rect[2], 70);
    EXPECT_EQ(rect[3], 80);
    GetRenderManagerSlots() = saved;
    RectInt camera;
    EXPECT_EQ(GetCurrentCameraPixelRect(camera), GetRenderManagerSlots().getCurrentCameraPixelRect != nullptr);
}
