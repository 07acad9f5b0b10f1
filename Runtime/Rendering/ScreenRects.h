#pragma once
// Pixel rectangles between the render manager, cameras and the device: rounding to whole pixels, turning a
// bottom-left rectangle to the device's window origin, and the window rectangle the back buffer is viewed through.
#include <cstdint>

class GfxDevice;

struct RectInt
{
    int x = 0, y = 0, width = 0, height = 0;
};

// x and y rounded to the nearest pixel; the far edges rounded the same way (a negative edge gives 0) and the
// sizes taken between them.
RectInt RectfToRectInt(const float rect[4]);
// Turns a bottom-left pixel rectangle into the device's window coordinates: unchanged while the device flips
// projections itself or a render texture is bound, else mirrored on the screen height.
RectInt FlipScreenRect(GfxDevice& device, const RectInt& rect);
// Rounds, flips and sets the rectangle as the device viewport.
void SetViewportFromRect(GfxDevice& device, const float rect[4]);

// The render manager's window rectangle (x, y, width, height); the screen's size while it sets none.
void GetRenderWindowRect(float rect[4]);
// The current camera's pixel rectangle rounded to whole pixels; false without a current camera.
bool GetCurrentCameraPixelRect(RectInt& rect);
