#pragma once
// OrvelEngine.WebCamTexture: the live image of one of the device's cameras, chosen by name (none: the
// first); WebCamDevice: one camera as devices lists it.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
struct WebCamDevice
{
    ORVEL_STRUCT(WebCamDevice)
    ORVEL_DECLARE_FIELD_WITH(m_Name, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Flags, (.Private()), int32_t);

    managed::Ref<System::String> get_name() const { return m_Name; }
    ORVEL_EXPOSE(get_name);
    bool get_isFrontFacing() const { return (m_Flags & 1) != 0; }
    ORVEL_EXPOSE(get_isFrontFacing);
};

class WebCamTexture : public Texture
{
    ORVEL_CLASS(WebCamTexture)
public:
    void Ctor() { Internal_CreateWebCamTexture(this, nullptr, 0, 0, 0); }
    void Ctor(System::String* deviceName) { Internal_CreateWebCamTexture(this, deviceName, 0, 0, 0); }
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    void Ctor(System::String* deviceName, int32_t requestedWidth, int32_t requestedHeight, int32_t requestedFPS)
    {
        Internal_CreateWebCamTexture(this, deviceName, requestedWidth, requestedHeight, requestedFPS);
    }
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*, int32_t, int32_t, int32_t);
    static void Internal_CreateWebCamTexture(WebCamTexture* self, System::String* device, int32_t requestedWidth,
                                             int32_t requestedHeight, int32_t requestedFPS);

    void Play();
    ORVEL_EXPOSE(Play);
    void Pause();
    ORVEL_EXPOSE(Pause);
    void Stop();
    ORVEL_EXPOSE(Stop);
    bool get_isPlaying();
    ORVEL_EXPOSE(get_isPlaying);
    managed::Ref<System::String> get_deviceName();
    ORVEL_EXPOSE(get_deviceName);

    // The cameras, each under a name of its own.
    static managed::Ref<managed::Array<WebCamDevice>> get_devices();
    ORVEL_EXPOSE(get_devices);

private:
    static int32_t Internal_GetDeviceCount();
    static managed::Ref<System::String> Internal_GetDeviceName(int32_t index);
    static bool Internal_IsDeviceFrontFacing(int32_t index);
};
} // namespace OrvelEngine
