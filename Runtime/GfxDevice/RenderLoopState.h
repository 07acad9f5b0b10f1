#pragma once
// The few facts of scene rendering that pass application reads, kept here until scene rendering owns them:
// the render settings' fog mode, the render loop's stencil application switch and the current camera.
#include <cstdint>

// The process-wide fog mode passes with fog mode -1 use (0 off, 1 linear, 2 exp, 3 exp2).
int GetRenderSettingsFogMode();
void SetRenderSettingsFogMode(int mode);

// 1 at start; while 0, pass application leaves the stencil state alone.
uint8_t& ShaderStencilApplication();

// What grab passes need of the camera that renders now.
struct CurrentCameraState
{
    float pixelRect[4] = {0, 0, 0, 0}; // x, y, width, height
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint8_t hdr = 0;
};
// Null when no camera renders.
const CurrentCameraState* GetCurrentCamera();
// The camera state is copied; null clears it.
void SetCurrentCamera(const CurrentCameraState* camera);
