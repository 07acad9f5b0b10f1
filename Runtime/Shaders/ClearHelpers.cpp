#include "Runtime/Shaders/ClearHelpers.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

namespace
{
const int kClearShaderPassCount = 8;
}

namespace GraphicsHelper
{
void Clear(GfxDevice& device, uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    int viewport[4];
    device.GetViewport(viewport);
    const int width = device.GetTargetWidth(), height = device.GetTargetHeight();
    const bool wholeTarget = viewport[0] == 0 && viewport[1] == 0 && viewport[2] == width && viewport[3] == height;
    if (GetDeviceCapabilities().clearHonoursViewport || wholeTarget)
        device.Clear(clearFlags, color, depth, stencil);
    else
        ClearWithQuad(device, clearFlags, color);
}

void ClearWithQuad(GfxDevice& device, uint32_t clearFlags, const float color[4])
{
    ClearWithQuad(device, clearFlags, color, Shader::GetClearShader());
}

void ClearWithQuad(GfxDevice& device, uint32_t clearFlags, const float color[4], Shader* shader)
{
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    Vitrail::RuntimeShader& runtime = *shader->GetRuntimeShader();
    if (runtime.GetActiveSubShader().GetPassCount() != kClearShaderPassCount)
        return;
    shader->SetPass(runtime.GetActiveSubShaderIndex(), int(clearFlags & 7), 0, runtime.GetDefaultProperties());

    // The wireframe state is the device state only some devices keep; a clear never draws in wireframe.
    const bool wireframe = device.IsWireframeMode();
    device.SetWireframeMode(false);
    {
        SavedDeviceMatrices saved(device);
        LoadFullScreenOrthoMatrix(device, -1.0f, 100.0f);
        device.ImmBegin(kPrimitiveQuads);
        device.ImmSetColor(color[0], color[1], color[2], color[3]);
        device.ImmAddVertex(0.0f, 0.0f, -100.0f);
        device.ImmAddVertex(0.0f, 1.0f, -100.0f);
        device.ImmAddVertex(1.0f, 1.0f, -100.0f);
        device.ImmAddVertex(1.0f, 0.0f, -100.0f);
        device.ImmEnd();
    }
    device.SetWireframeMode(wireframe);
}
} // namespace GraphicsHelper
