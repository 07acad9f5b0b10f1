#include "Runtime/Meshes/StripDraw.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

bool DrawCameraFacingStrip(LineParameters& parameters, const Vector3f* points, size_t count,
                           const Matrix4x4f& cameraToWorld, const RendererPropertyBlock* properties,
                           const VertexChannelBinding& channels)
{
    // 2 x count vertices must fit a 32-bit count; the device refuses chunks it cannot hold.
    if (count < 2 || count > 0x7FFFFFFFu / 2 || !IsGfxDeviceCreated())
        return false;
    const uint32_t vertexCount = uint32_t(count * 2);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetSharedDynamicBuffer();
    void* vertices = nullptr;
    if (!buffer.ReserveChunk(kStripChannelMask, vertexCount, 0, kPrimitiveTriangleStripDeprecated, &vertices, nullptr) ||
        vertices == nullptr)
        return false;
    parameters.output = static_cast<StripVertex*>(vertices);
    BuildCameraFacingStrip(parameters, points, int(count));
    parameters.output = nullptr;
    buffer.CommitChunk(vertexCount, 0);
    device.SetWorldMatrix(cameraToWorld.GetPtr());
    if (properties != nullptr)
        device.SetPerRendererProperties(properties->GetView());
    buffer.DrawCommittedChunk(channels);
    return true;
}
