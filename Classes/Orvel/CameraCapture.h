#pragma once
// Camera capture for the engine's web-camera texture: lists the video devices, opens one at a requested
// size and frame rate, starts, pauses and stops it, and turns each frame into a texture through the video
// texture cache. Frames arrive on the main thread.
#include <cstdint>
#include <memory>

namespace host
{
class HostCaptureSession;
class HostCaptureVideoDataOutput;
struct HostCaptureDevice;
struct HostPixelBuffer;
} // namespace host
struct VideoTextureCache;
struct VideoTexture;

// The frame-to-texture converter.
struct CMVideoSampling
{
    VideoTextureCache* cvTextureCache = nullptr;
    VideoTexture* cvTextureCacheTexture = nullptr;
    std::shared_ptr<const host::HostPixelBuffer> cvImageBuffer;
    uint32_t glTex[2] = {0, 0};
};
void VideoSamplingInit(CMVideoSampling* sampling);
// The texture of the frame (0 when the cache gives none); the frame's size goes to width and height.
uintptr_t VideoSamplingTakeFrame(CMVideoSampling* sampling, const std::shared_ptr<const host::HostPixelBuffer>& frame, uint64_t* width,
                                 uint64_t* height);
void VideoSamplingRelease(CMVideoSampling* sampling);
uintptr_t VideoSamplingLastTexture(const CMVideoSampling* sampling);

class CameraCaptureController
{
public:
    CameraCaptureController() = default;
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    bool initCapture(std::shared_ptr<host::HostCaptureDevice> device, int width, int height, int fps);
    void start();
    void pause();
    void stop();
    // A frame from the output (main thread).
    void captureOutput(const std::shared_ptr<host::HostPixelBuffer>& frame);

    std::shared_ptr<host::HostCaptureDevice> _captureDevice;
    std::shared_ptr<host::HostCaptureSession> _captureSession;
    std::shared_ptr<host::HostCaptureDevice> _captureInput;
    std::shared_ptr<host::HostCaptureVideoDataOutput> _captureOutput;
    CMVideoSampling _cmVideoSampling;
    void* _userData = nullptr;
    uint64_t _width = 0;
    uint64_t _height = 0;
};

// Where frames go: the engine's web-camera record gets the texture of each frame.
using CameraFrameSink = void (*)(uintptr_t texture, void* userData);
void SetCameraFrameSink(CameraFrameSink sink);

// Media kinds 1 video, 2 audio; answers 0 not determined, 1 authorized, 2 denied or restricted.
int HostAuthorizationStatus(int mediaKind);
using CameraDeviceCallback = void (*)(void* context, const char* name, int frontFacing);
void CameraCaptureEnumerateDevices(CameraDeviceCallback callback, void* context);
// None for an index outside the device list or a camera that cannot be opened.
CameraCaptureController* CameraCaptureStart(int deviceIndex, int width, int height, int fps, void* userData);
void CameraCapturePlay(CameraCaptureController* controller);
void CameraCapturePause(CameraCaptureController* controller);
void CameraCaptureStop(CameraCaptureController* controller);
void CameraCaptureGetSize(const CameraCaptureController* controller, int* width, int* height);
// The last frame bottom row first, width * 4 bytes a row; nothing unless the size is the last frame's.
bool OrvelCameraCaptureReadToMemory(const CameraCaptureController* controller, void* destination, int width, int height);
int OrvelCameraCaptureVideoRotationDeg(const CameraCaptureController* controller);
bool CameraCaptureIsFlipped(const CameraCaptureController* controller);

// Fills the engine's camera capture slots with the calls above and sends frames to its webcam textures.
void InstallCameraCaptureSlots();

// The preset chosen for a width among those the session accepts (empty when none), and the frame-rate
// range for a rate (-1 when the device has no format or ranges).
const char* ChooseCapturePreset(const host::HostCaptureSession& session, int width);
int ChooseFrameRateRange(const host::HostCaptureDevice& device, double fps);
