// libFuzzer target over the lights and render settings a level file carries. The input is a 16-bit length, that
// many bytes of a light body, then a render settings body. Both are read and checked; the light's derived values
// and device record are made, its render settings finish loading, and a camera pass culls the light and renders
// its shadow map on the recording device; then both are written back and destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/ShadowMaps.h"
#include "Runtime/Rendering/VisibleLights.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Orvel;

namespace
{
template <class T>
T* LightsFuzzCreate()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// The render step renders each visible light's shadow map for receivers round the origin and gives it back.
void LightsFuzzRenderShadowMaps(Camera& camera, CullingOutput& output, int)
{
    MinMaxBox receivers;
    receivers.Encapsulate(Vector3f(-5, -5, -5));
    receivers.Encapsulate(Vector3f(5, 5, 5));
    for (const VisibleLight& light : output.visibleLights.lights)
    {
        Matrix4x4f matrices[4];
        if (RenderTexture* map = RenderShadowMap(camera, output, light, receivers, matrices))
            GetTempRenderTexturePool().ReleaseTempBuffer(map);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateMessageHandlerTable();
    BuildMessageHandlerTable();
    SetGfxDevice(new RecordingGfxDevice());
    // What the shadow maps of every light type need of the device.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.supportsRenderTextureFormat[kRTFormatARGB32] = caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.videoMemoryMB = 256.0f;
    GetCameraPassSteps().render = &LightsFuzzRenderShadowMaps;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size < 2)
        return 0;
    size_t lightSize = size_t(data[0]) | (size_t(data[1]) << 8);
    data += 2;
    size -= 2;
    lightSize = lightSize < size ? lightSize : size;
    const std::vector<UInt8> lightBody(data, data + lightSize);
    const std::vector<UInt8> settingsBody(data + lightSize, data + size);

    RenderSettings* settings = LightsFuzzCreate<RenderSettings>();
    ReadObjectFromMemory(*settings, settingsBody, kNoTransferInstructionFlags);
    settings->CheckConsistency();
    SetGlobalManager(kRenderSettings, settings);
    settings->FinishLoad(0);
    settings->ApplyAmbient();
    (void)settings->CalcFogFactor(10.0f);

    GameObject* lightObject = LightsFuzzCreate<GameObject>();
    lightObject->AttachComponent(*LightsFuzzCreate<Transform>());
    Light* light = LightsFuzzCreate<Light>();
    ReadObjectFromMemory(*light, lightBody, kNoTransferInstructionFlags);
    light->CheckConsistency();
    lightObject->AttachComponent(*light);
    lightObject->SetActive(true);
    light->FinishLoad(0);
    light->Precalc();
    DeviceLight record;
    light->GetDeviceLight(record);
    (void)light->IsValidToRender();

    GameObject* cameraObject = LightsFuzzCreate<GameObject>();
    cameraObject->AttachComponent(*LightsFuzzCreate<Transform>());
    cameraObject->SetActive(true);
    cameraObject->AttachComponent(*LightsFuzzCreate<Camera>());
    GetRenderManager().RenderCameras();

    std::vector<UInt8> written;
    WriteObjectToMemory(*light, written, kNoTransferInstructionFlags);
    WriteObjectToMemory(*settings, written, kNoTransferInstructionFlags);
    cameraObject->SetActive(false);
    DestroyObjectFully(cameraObject, false);
    lightObject->SetActive(false);
    DestroyObjectFully(lightObject, false);
    SetGlobalManager(kRenderSettings, nullptr);
    DeleteObjectImmediately(settings);
    return 0;
}
