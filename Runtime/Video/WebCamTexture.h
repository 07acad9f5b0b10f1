#pragma once
// The live image of one of the device's cameras: Play finds the camera by name and starts the host's capture;
// each frame arrives on the main thread as a texture of the rendering API, bound to this texture's id at the
// frame's end. Pixels are read back from the latest frame on demand, once per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Video/BaseWebCamTexture.h"

struct WebCamDeviceInfo
{
    std::string name;
    bool frontFacing = false;
};

class WebCamTexture : public BaseWebCamTexture
{
    ORVEL_OBJECT_CLASS_IDENTITY(WebCamTexture, Texture, 158, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    WebCamTexture(MemLabelId label, ObjectCreationMode mode);
    ~WebCamTexture() override;
    bool CleanupOnMainThread() override;

    // The host's cameras, each under a name of its own ("name", "name 1", "name 2", ...).
    static std::vector<WebCamDeviceInfo> GetDevices();
    // The device's index, or -1 (logged) for an unknown name or, with an empty name, no camera at all.
    int FindDeviceIndex() const;
    // A frame of the capture: the host's frame sink.
    static void OnFrameFromCamera(uintptr_t nativeTexture, void* record);

    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    uint32_t* GetImageBuffer() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override;
    TextureFormat GetBufferTextureFormat() const override { return kTexFormatBGRA32; }
    bool CanSetReadable(bool readable) override;
    bool IsCapturing() const { return m_Capturing; }

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }

    struct CaptureRecord
    {
        void* controller = nullptr;
        uintptr_t frame = 0;
        TextureID textureID = 0;
        bool frameReady = false;
        bool frameReadBack = false;
    };
    const CaptureRecord* GetCaptureRecord() const { return m_Record; }

private:
    void StartCapture();

    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    bool m_Capturing = false;
    CaptureRecord* m_Record = nullptr;
};

template <class TransferFunction>
void WebCamTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
