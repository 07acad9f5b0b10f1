#include "Runtime/Rendering/ScreenRects.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Platform/ScreenManager.h"

namespace
{
// Converts to an unsigned whole number: negative values (and NaN) give 0, values beyond int range saturate.
int TruncateUnsigned(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 2147483647.0f)
        return 2147483647;
    return int(value);
}

// The screen manager's size; 0 before it exists.
int ScreenWidth() { return GetScreenManagerPtr() != nullptr ? GetScreenManagerPtr()->GetWidth() : 0; }
int ScreenHeight() { return GetScreenManagerPtr() != nullptr ? GetScreenManagerPtr()->GetHeight() : 0; }

int RoundDown(float value)
{
    const float rounded = std::floor(value + 0.5f);
    if (!(rounded > -2147483648.0f))
        return rounded != rounded ? 0 : -2147483647 - 1;
    return rounded >= 2147483647.0f ? 2147483647 : int(rounded);
}
} // namespace

RectInt RectfToRectInt(const float rect[4])
{
    RectInt out;
    out.x = RoundDown(rect[0]);
    out.y = RoundDown(rect[1]);
    out.width = int(int64_t(TruncateUnsigned(rect[0] + rect[2] + 0.5f)) - out.x);
    out.height = int(int64_t(TruncateUnsigned(rect[1] + rect[3] + 0.5f)) - out.y);
    return out;
}

RectInt FlipScreenRect(GfxDevice& device, const RectInt& rect)
{
    RenderSurfaceHandle active = device.GetActiveColorSurface(0);
    const bool renderTextureActive = active != nullptr && active != device.GetBackBufferColor();
    if (!device.GetFlipProjection() || renderTextureActive)
        return rect;
    const int64_t screenHeight = ScreenHeight();
    const int64_t top = screenHeight - rect.y - rect.height, bottom = screenHeight - rect.y;
    RectInt out = rect;
    out.y = int(std::max<int64_t>(0, std::min(top, bottom)));
    out.height = int(std::max(top, bottom) - out.y);
    return out;
}

void SetViewportFromRect(GfxDevice& device, const float rect[4])
{
    RectInt whole;
    whole.x = RoundDown(rect[0]);
    whole.y = RoundDown(rect[1]);
    whole.width = TruncateUnsigned(rect[2] + 0.5f);
    whole.height = TruncateUnsigned(rect[3] + 0.5f);
    const RectInt flipped = FlipScreenRect(device, whole);
    device.SetViewport(flipped.x, flipped.y, flipped.width, flipped.height);
}

void GetRenderWindowRect(float rect[4])
{
    const RenderManagerSlots& slots = GetRenderManagerSlots();
    if (slots.getWindowRect != nullptr && slots.getWindowRect(rect))
        return;
    rect[0] = rect[1] = 0.0f;
    rect[2] = float(ScreenWidth());
    rect[3] = float(ScreenHeight());
}

bool GetCurrentCameraPixelRect(RectInt& rect)
{
    const RenderManagerSlots& slots = GetRenderManagerSlots();
    float pixels[4];
    if (slots.getCurrentCameraPixelRect == nullptr || !slots.getCurrentCameraPixelRect(pixels))
        return false;
    rect = RectfToRectInt(pixels);
    return true;
}
