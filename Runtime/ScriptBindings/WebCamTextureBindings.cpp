// The native bodies behind the script-side WebCamTexture: made by a script with a device name and the
// requested size and frame rate, played, paused and stopped; the host's cameras listed by index.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Video/WebCamTexture.h"

namespace
{
void WebCamTexture_Internal_Create(ScriptingObjectPtr self, ScriptingStringPtr device, int32_t width, int32_t height,
                                   int32_t fps)
{
    auto* texture = static_cast<WebCamTexture*>(
        Object::CreateObjectByClassID(WebCamTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return;
    texture->Reset();
    texture->SetDevice(ScriptingStringToCpp(device));
    texture->SetRequestedWidth(width);
    texture->SetRequestedHeight(height);
    texture->SetRequestedFPS(float(fps));
    ConnectScriptingWrapperToObject(self, texture);
}

void WebCamTexture_Play(ScriptingObjectPtr self) { GetNativeOrThrow<WebCamTexture>(self)->Play(); }
void WebCamTexture_Pause(ScriptingObjectPtr self) { GetNativeOrThrow<WebCamTexture>(self)->Pause(); }
void WebCamTexture_Stop(ScriptingObjectPtr self) { GetNativeOrThrow<WebCamTexture>(self)->Stop(); }
bool WebCamTexture_IsPlaying(ScriptingObjectPtr self) { return GetNativeOrThrow<WebCamTexture>(self)->IsPlaying(); }

ScriptingStringRef WebCamTexture_GetDeviceName(ScriptingObjectPtr self)
{
    return ScriptingStringFromCpp(GetNativeOrThrow<WebCamTexture>(self)->GetDevice());
}

int32_t WebCamTexture_GetDeviceCount() { return int32_t(WebCamTexture::GetDevices().size()); }

// An index outside the list (the cameras changed since the count) answers an empty name.
ScriptingStringRef WebCamTexture_GetDeviceName(int32_t index)
{
    const std::vector<WebCamDeviceInfo> devices = WebCamTexture::GetDevices();
    return ScriptingStringFromCpp(index >= 0 && size_t(index) < devices.size() ? devices[size_t(index)].name
                                                                               : std::string());
}

bool WebCamTexture_IsDeviceFrontFacing(int32_t index)
{
    const std::vector<WebCamDeviceInfo> devices = WebCamTexture::GetDevices();
    return index >= 0 && size_t(index) < devices.size() && devices[size_t(index)].frontFacing;
}

void RegisterWebCamTextureBindings()
{
    RegisterInternalCall("OrvelEngine.WebCamTexture::Internal_CreateWebCamTexture", &WebCamTexture_Internal_Create);
    RegisterInternalCall("OrvelEngine.WebCamTexture::INTERNAL_CALL_Play", &WebCamTexture_Play);
    RegisterInternalCall("OrvelEngine.WebCamTexture::INTERNAL_CALL_Pause", &WebCamTexture_Pause);
    RegisterInternalCall("OrvelEngine.WebCamTexture::INTERNAL_CALL_Stop", &WebCamTexture_Stop);
    RegisterInternalCall("OrvelEngine.WebCamTexture::get_isPlaying", &WebCamTexture_IsPlaying);
    RegisterInternalCall("OrvelEngine.WebCamTexture::get_deviceName",
                         static_cast<ScriptingStringRef (*)(ScriptingObjectPtr)>(&WebCamTexture_GetDeviceName));
    RegisterInternalCall("OrvelEngine.WebCamTexture::Internal_GetDeviceCount", &WebCamTexture_GetDeviceCount);
    RegisterInternalCall("OrvelEngine.WebCamTexture::Internal_GetDeviceName",
                         static_cast<ScriptingStringRef (*)(int32_t)>(&WebCamTexture_GetDeviceName));
    RegisterInternalCall("OrvelEngine.WebCamTexture::Internal_IsDeviceFrontFacing", &WebCamTexture_IsDeviceFrontFacing);
}

const bool s_WebCamTextureBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterWebCamTextureBindings);
    return true;
}();
} // namespace
