// libFuzzer target over what a render texture from a bundle reaches: its binary read, FinishLoad, Create on a
// recording device, activation and release. The first byte sets the device's render-texture capabilities, the
// second the dimension and the third the volume depth (neither is in the stored body, but scripts set both); the
// rest is the serialized body.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
RecordingGfxDevice* g_RenderTextureDevice = nullptr;

void SetRenderTextureCaps(uint8_t bits)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasRenderToTexture = (bits & 1) == 0;
    caps.npotRenderTextures = (bits >> 1) & 1;
    caps.hasRenderToCubemap = (bits & 4) != 0;
    caps.hasMultiSample = (bits & 8) != 0;
    caps.hasMultiSampleRenderToTexture = (bits & 16) != 0;
    caps.maxRenderTextureSize = (bits & 32) != 0 ? 512 : 2048;
    for (int format = 0; format < kRTFormatCapsCount; ++format)
        caps.supportsRenderTextureFormat[format] = format < 4 || (bits & 64) != 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    g_RenderTextureDevice = new RecordingGfxDevice();
    SetGfxDevice(g_RenderTextureDevice);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    g_RenderTextureDevice->calls.clear();
    SetRenderTextureCaps(data[0]);
    Object* object = Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    RenderTexture& texture = *static_cast<RenderTexture*>(object);
    texture.Reset();
    const std::vector<UInt8> body(data + 3, data + size);
    ReadObjectFromMemory(texture, body, kNoTransferInstructionFlags);
    texture.SetDimension(int(int8_t(data[1])));
    texture.SetVolumeDepth(int(int8_t(data[2])));
    texture.FinishLoad(1);
    texture.GetMemoryFootprint();

    // Whatever was accepted must activate, grab, discard and release cleanly; a refusal leaves no surfaces.
    if (texture.Create())
    {
        RenderTexture::SetActive(&texture);
        texture.GrabPixels(0, 0, 16, 16);
        texture.DiscardContentsIfCreated();
        RenderTexture::SetActive(nullptr);
    }
    texture.ApplySamplerSettings();
    std::vector<UInt8> written;
    WriteObjectToMemory(texture, written, kNoTransferInstructionFlags);
    // Destroyed while still active in half the runs: the active record must forget it.
    if ((data[0] & 128) != 0)
        RenderTexture::SetActive(&texture);
    DeleteObjectImmediately(object);
    RenderTexture::SetActive(nullptr);
    return 0;
}
