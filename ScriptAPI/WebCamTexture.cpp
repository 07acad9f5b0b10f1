#include "ScriptAPI/WebCamTexture.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(WebCamDevice, "OrvelEngine.dll", "OrvelEngine", "WebCamDevice") {}
ORVEL_DEFINE_CLASS(WebCamTexture, Texture, "OrvelEngine.dll", "OrvelEngine", "WebCamTexture")
{
    c.Sealed();
}

void WebCamTexture::Internal_CreateWebCamTexture(WebCamTexture* self, System::String* device, int32_t requestedWidth,
                                                 int32_t requestedHeight, int32_t requestedFPS)
{
    ORVEL_ICALL(void (*)(WebCamTexture*, System::String*, int32_t, int32_t, int32_t),
                "OrvelEngine.WebCamTexture::Internal_CreateWebCamTexture(OrvelEngine.WebCamTexture,System.String,"
                "System.Int32,System.Int32,System.Int32)")(self, device, requestedWidth, requestedHeight, requestedFPS);
}

void WebCamTexture::Play()
{
    ORVEL_ICALL(void (*)(WebCamTexture*), "OrvelEngine.WebCamTexture::INTERNAL_CALL_Play(OrvelEngine.WebCamTexture)")(this);
}

void WebCamTexture::Pause()
{
    ORVEL_ICALL(void (*)(WebCamTexture*), "OrvelEngine.WebCamTexture::INTERNAL_CALL_Pause(OrvelEngine.WebCamTexture)")(this);
}

void WebCamTexture::Stop()
{
    ORVEL_ICALL(void (*)(WebCamTexture*), "OrvelEngine.WebCamTexture::INTERNAL_CALL_Stop(OrvelEngine.WebCamTexture)")(this);
}

bool WebCamTexture::get_isPlaying()
{
    return ORVEL_ICALL(bool (*)(WebCamTexture*), "OrvelEngine.WebCamTexture::get_isPlaying()")(this);
}

managed::Ref<System::String> WebCamTexture::get_deviceName()
{
    return ORVEL_ICALL(managed::Ref<System::String> (*)(WebCamTexture*), "OrvelEngine.WebCamTexture::get_deviceName()")(this);
}

int32_t WebCamTexture::Internal_GetDeviceCount()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.WebCamTexture::Internal_GetDeviceCount()")();
}

managed::Ref<System::String> WebCamTexture::Internal_GetDeviceName(int32_t index)
{
    return ORVEL_ICALL(managed::Ref<System::String> (*)(int32_t), "OrvelEngine.WebCamTexture::Internal_GetDeviceName(System.Int32)")(
        index);
}

bool WebCamTexture::Internal_IsDeviceFrontFacing(int32_t index)
{
    return ORVEL_ICALL(bool (*)(int32_t), "OrvelEngine.WebCamTexture::Internal_IsDeviceFrontFacing(System.Int32)")(index);
}

managed::Ref<managed::Array<WebCamDevice>> WebCamTexture::get_devices()
{
    // The host's list is read once per call; each entry is asked for by its index in that count.
    const int32_t count = Internal_GetDeviceCount();
    managed::Ref<managed::Array<WebCamDevice>> devices = managed::Array<WebCamDevice>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        (*devices)[i].m_Name = Internal_GetDeviceName(i);
        (*devices)[i].m_Flags = Internal_IsDeviceFrontFacing(i) ? 1 : 0;
    }
    return devices;
}
} // namespace OrvelEngine
