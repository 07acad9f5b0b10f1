#include "Runtime/Video/WebCamTexture.h"

#include <cstring>
#include <unordered_set>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Video/CameraCaptureSlots.h"

IMPLEMENT_OBJECT_CLASS(WebCamTexture)
IMPLEMENT_OBJECT_SERIALIZE(WebCamTexture)

namespace
{
bool NameIsListed(const std::vector<WebCamDeviceInfo>& devices, const std::string& name)
{
    for (const WebCamDeviceInfo& device : devices)
        if (device.name == name)
            return true;
    return false;
}

void AddDevice(void* context, const char* name, int frontFacing)
{
    auto& devices = *static_cast<std::vector<WebCamDeviceInfo>*>(context);
    const std::string base = name != nullptr ? name : "";
    std::string unique = base;
    for (int counter = 1; NameIsListed(devices, unique); ++counter)
        unique = base + " " + std::to_string(counter);
    devices.push_back(WebCamDeviceInfo{unique, frontFacing != 0});
}

// The records of the captures running now: a frame for any other user data is not a webcam texture's.
std::unordered_set<const void*>& LiveCaptureRecords()
{
    static std::unordered_set<const void*> s_Records;
    return s_Records;
}

bool RendersWithMetal() { return IsGfxDeviceCreated() && GetRealGfxDeviceOrCurrent().GetRenderer() == kGfxRendererMetal; }
} // namespace

WebCamTexture::WebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture() { WebCamTexture::CleanupOnMainThread(); }

bool WebCamTexture::CleanupOnMainThread()
{
    // The capture stops before anything it may still write to goes.
    Stop();
    m_DeviceName.clear();
    return BaseVideoTexture::CleanupOnMainThread();
}

std::vector<WebCamDeviceInfo> WebCamTexture::GetDevices()
{
    std::vector<WebCamDeviceInfo> devices;
    if (CameraCaptureSlots& slots = GetCameraCaptureSlots(); slots.enumerateDevices != nullptr)
        slots.enumerateDevices(&AddDevice, &devices);
    return devices;
}

int WebCamTexture::FindDeviceIndex() const
{
    const std::vector<WebCamDeviceInfo> devices = GetDevices();
    if (!m_DeviceName.empty())
    {
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == m_DeviceName)
                return int(i);
        ErrorString(("Cannot find webcam device " + m_DeviceName + ".").c_str());
        return -1;
    }
    if (!devices.empty())
        return 0;
    ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use by other "
                "applications (like Skype).");
    return -1;
}

void WebCamTexture::StartCapture()
{
    m_UsesCpuBuffer = false;
    const int index = FindDeviceIndex();
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    if (index >= 0 && slots.start != nullptr)
    {
        m_Record = new CaptureRecord();
        m_Record->textureID = m_TexID;
        LiveCaptureRecords().insert(m_Record);
        m_Record->controller = slots.start(index, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS), m_Record);
    }
    m_Capturing = m_Record != nullptr && m_Record->controller != nullptr;
    if (!m_Capturing)
    {
        LiveCaptureRecords().erase(m_Record);
        delete m_Record;
        m_Record = nullptr;
        Stop();
    }
    // Metal samples the id before the first frame comes: a small placeholder stands in for it.
    if (m_Capturing && RendersWithMetal())
        CreateMetalPlaceholderTexture(m_TexID);
}

void WebCamTexture::Play()
{
    if (!m_Capturing)
        StartCapture();
    if (m_Capturing)
        if (CameraCaptureSlots& slots = GetCameraCaptureSlots(); slots.play != nullptr)
            slots.play(m_Record->controller);
    m_Playing = true;
}

void WebCamTexture::Pause()
{
    if (m_Capturing)
        if (CameraCaptureSlots& slots = GetCameraCaptureSlots(); slots.pause != nullptr)
            slots.pause(m_Record->controller);
    m_Playing = false;
}

void WebCamTexture::Stop()
{
    if (m_Capturing)
    {
        if (CameraCaptureSlots& slots = GetCameraCaptureSlots(); slots.stop != nullptr)
            slots.stop(m_Record->controller);
        // The frames were the capture's: the id forgets the last one.
        ForgetCaptureFrame(m_TexID);
        LiveCaptureRecords().erase(m_Record);
        delete m_Record;
        m_Record = nullptr;
        m_Capturing = false;
    }
    ReleaseVideoMemory();
    m_Playing = false;
}

void WebCamTexture::OnFrameFromCamera(uintptr_t nativeTexture, void* userData)
{
    if (userData == nullptr || LiveCaptureRecords().count(userData) == 0)
        return;
    auto* record = static_cast<CaptureRecord*>(userData);
    record->frame = nativeTexture;
    record->frameReady = true;
    record->frameReadBack = false;
    if (nativeTexture != 0 && IsGfxDeviceCreated())
        GetRealGfxDeviceOrCurrent().RegisterNativeTexture(record->textureID, nativeTexture);
}

void WebCamTexture::Update()
{
    if (!m_Capturing || !m_Record->frameReady)
        return;
    int width = 0, height = 0;
    if (CameraCaptureSlots& slots = GetCameraCaptureSlots(); slots.frameSize != nullptr)
        slots.frameSize(m_Record->controller, &width, &height);
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (m_RowLength == 0 || m_RowCount == 0)
    {
        m_RowLength = m_TextureWidth = width;
        m_RowCount = m_TextureHeight = height;
    }
    if (!RendersWithMetal() && IsGfxDeviceCreated())
    {
        GetRealGfxDeviceOrCurrent().BindTexture(0, 0, 0, m_TexID, kTexDim2D, GetMipBias());
        ApplyVideoSampling();
    }
    m_UpdatedThisFrame = true;
    m_Record->frameReady = false;
}

uint32_t* WebCamTexture::GetImageBuffer()
{
    if (!m_Capturing || m_Record->frameReadBack)
        return m_ImageBuffer;
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    int width = 0, height = 0;
    if (slots.frameSize != nullptr)
        slots.frameSize(m_Record->controller, &width, &height);
    // A frame of no size leaves the texture as it was.
    if (width <= 0 || height <= 0)
        return m_ImageBuffer;
    m_VideoWidth = width;
    m_VideoHeight = height;
    if (m_ImageBuffer == nullptr || m_RowLength != width || m_RowCount != height)
    {
        ReleaseVideoMemory();
        m_ImageBuffer = AllocatePixels(width, height);
        if (m_ImageBuffer == nullptr)
            return nullptr;
        m_RowLength = m_TextureWidth = width;
        m_RowCount = m_TextureHeight = height;
    }
    if (slots.readToMemory != nullptr && slots.readToMemory(m_Record->controller, m_ImageBuffer, width, height))
        m_Record->frameReadBack = true;
    return m_ImageBuffer;
}

bool WebCamTexture::CanSetReadable(bool readable)
{
    if (m_Playing)
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    if (readable || (slots.textureCacheSupported != nullptr && slots.textureCacheSupported()))
        return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}

int WebCamTexture::GetVideoRotationAngle() const
{
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    return m_Capturing && slots.rotationDegrees != nullptr ? slots.rotationDegrees(m_Record->controller) : 0;
}

bool WebCamTexture::IsVideoVerticallyMirrored() const
{
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    return m_Capturing && slots.isFlipped != nullptr && slots.isFlipped(m_Record->controller);
}
