#include "Runtime/GfxDevice/RenderLoopState.h"

namespace
{
int gFogMode = 0;
uint8_t gStencilApplication = 1;
CurrentCameraState gCamera;
bool gHasCamera = false;
} // namespace

int GetRenderSettingsFogMode() { return gFogMode; }
void SetRenderSettingsFogMode(int mode) { gFogMode = mode; }

uint8_t& ShaderStencilApplication() { return gStencilApplication; }

const CurrentCameraState* GetCurrentCamera() { return gHasCamera ? &gCamera : nullptr; }
void SetCurrentCamera(const CurrentCameraState* camera)
{
    gHasCamera = camera != nullptr;
    if (camera != nullptr)
        gCamera = *camera;
}

RenderManagerSlots& GetRenderManagerSlots()
{
    static RenderManagerSlots slots;
    return slots;
}
