#include "Classes/Orvel/CameraCapture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Classes/Orvel/CVTextureCache.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostCapture.h"
#include "Runtime/Video/CameraCaptureSlots.h"
#include "Runtime/Video/WebCamTexture.h"

namespace
{
CameraFrameSink s_FrameSink = nullptr;

struct CapturePreset
{
    const char* name;
    int width;
};
const CapturePreset kCapturePresets[] = {
    {"AVCaptureSessionPreset352x288", 352},
    {"AVCaptureSessionPreset640x480", 640},
    {"AVCaptureSessionPreset1280x720", 1280},
    {"AVCaptureSessionPreset1920x1080", 1920},
};
constexpr uint32_t kPixelFormatBGRA = 0x42475241; // 'BGRA'
} // namespace

void VideoSamplingInit(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling{};
    sampling->cvTextureCache = MakeVideoTextureCache();
}

uintptr_t VideoSamplingTakeFrame(CMVideoSampling* sampling, const std::shared_ptr<const host::HostPixelBuffer>& frame, uint64_t* width,
                                 uint64_t* height)
{
    sampling->cvImageBuffer = frame;
    *width = frame ? frame->width : 0;
    *height = frame ? frame->height : 0;
    ReleaseVideoTexture(sampling->cvTextureCacheTexture);
    sampling->cvTextureCacheTexture = nullptr;
    FlushVideoTextureCache(sampling->cvTextureCache);
    sampling->cvTextureCacheTexture =
        VideoTextureFromImage(sampling->cvTextureCache, frame.get(), static_cast<int>(*width), static_cast<int>(*height));
    return TextureFromVideoTexture(sampling->cvTextureCacheTexture);
}

void VideoSamplingRelease(CMVideoSampling* sampling)
{
    sampling->cvImageBuffer.reset();
    ReleaseVideoTexture(sampling->cvTextureCacheTexture);
    ReleaseVideoTextureCache(sampling->cvTextureCache);
    *sampling = CMVideoSampling{};
}

uintptr_t VideoSamplingLastTexture(const CMVideoSampling* sampling) { return TextureFromVideoTexture(sampling->cvTextureCacheTexture); }

const char* ChooseCapturePreset(const host::HostCaptureSession& session, int width)
{
    int bestWidth = -10000;
    const char* best = nullptr;
    for (const CapturePreset& preset : kCapturePresets)
    {
        if (std::abs(static_cast<long>(width) - preset.width) >= std::abs(static_cast<long>(width) - bestWidth))
            continue;
        if (session.CanSetSessionPreset(preset.name))
        {
            bestWidth = preset.width;
            best = preset.name;
        }
    }
    return best;
}

int ChooseFrameRateRange(const host::HostCaptureDevice& device, double fps)
{
    if (!device.activeFormat)
        return -1;
    int best = -1;
    double bestDistance = 0;
    const std::vector<host::HostFrameRateRange>& ranges = device.activeFormat->frameRateRanges;
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const double clamped = std::fmin(std::fmax(fps, ranges[i].minFrameRate), ranges[i].maxFrameRate);
        const double distance = std::fabs(fps - clamped);
        if (best < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

CameraCaptureController::~CameraCaptureController() { stop(); }

bool CameraCaptureController::initCapture(std::shared_ptr<host::HostCaptureDevice> device, int width, int /*height*/, int fps)
{
    if (HostAuthorizationStatus(1) == 2 || !device)
        return false;
    _captureDevice = device;
    _captureInput = device->inputAvailable ? device : nullptr;
    _captureOutput = std::make_shared<host::HostCaptureVideoDataOutput>();
    if (!_captureInput || !_captureOutput)
        return false;
    _captureOutput->alwaysDiscardsLateVideoFrames = true;
    if (device->lockGranted)
    {
        const int range = ChooseFrameRateRange(*device, fps);
        if (range >= 0)
        {
            const host::HostFrameRateRange& chosen = device->activeFormat->frameRateRanges[static_cast<size_t>(range)];
            if (device->answersFrameDurations)
            {
                device->activeVideoMinFrameDuration = chosen.minFrameDuration();
                device->activeVideoMaxFrameDuration = chosen.maxFrameDuration();
            }
        }
        else if (fps > 0)
            _captureOutput->minFrameDuration = 1.0 / fps;
    }
    _captureOutput->SetSampleBufferDelegate([this](const std::shared_ptr<host::HostPixelBuffer>& frame) { captureOutput(frame); });
    _captureOutput->pixelFormat = kPixelFormatBGRA;
    _captureSession = host::MakeHostCaptureSession();
    _captureSession->AddInput(_captureInput);
    _captureSession->AddOutput(_captureOutput);
    // With no preset the session can take, it keeps its own.
    if (const char* preset = ChooseCapturePreset(*_captureSession, width))
        _captureSession->SetSessionPreset(preset);
    VideoSamplingInit(&_cmVideoSampling);
    _width = _height = 0;
    return true;
}

void CameraCaptureController::start()
{
    if (_captureSession)
        _captureSession->StartRunning();
}

void CameraCaptureController::pause()
{
    if (_captureSession)
        _captureSession->StopRunning();
}

void CameraCaptureController::stop()
{
    if (_captureSession)
    {
        _captureSession->StopRunning();
        _captureSession->RemoveInput();
        _captureSession->RemoveOutput();
    }
    if (_captureOutput)
        _captureOutput->SetSampleBufferDelegate(nullptr);
    _captureDevice.reset();
    _captureInput.reset();
    _captureOutput.reset();
    _captureSession.reset();
    VideoSamplingRelease(&_cmVideoSampling);
}

void CameraCaptureController::captureOutput(const std::shared_ptr<host::HostPixelBuffer>& frame)
{
    const uintptr_t texture = VideoSamplingTakeFrame(&_cmVideoSampling, frame, &_width, &_height);
    if (s_FrameSink != nullptr)
        s_FrameSink(texture, _userData);
}

void SetCameraFrameSink(CameraFrameSink sink) { s_FrameSink = sink; }

int HostAuthorizationStatus(int mediaKind)
{
    if (mediaKind != 1 && mediaKind != 2)
        return 2;
    const host::HostCaptureSystem& system = host::GetHostCaptureSystem();
    if (!system.answersAuthorizationStatus)
        return 1;
    const int status = mediaKind == 1 ? system.videoAuthorization : system.audioAuthorization;
    return status == 0 ? 0 : status == 3 ? 1 : 2;
}

void CameraCaptureEnumerateDevices(CameraDeviceCallback callback, void* context)
{
    if (callback == nullptr)
        return;
    const std::vector<std::shared_ptr<host::HostCaptureDevice>> devices = host::GetHostCaptureSystem().videoDevices;
    for (const std::shared_ptr<host::HostCaptureDevice>& device : devices)
        callback(context, device->localizedName.c_str(), device->position == 2 ? 1 : 0);
}

CameraCaptureController* CameraCaptureStart(int deviceIndex, int width, int height, int fps, void* userData)
{
    const std::vector<std::shared_ptr<host::HostCaptureDevice>>& devices = host::GetHostCaptureSystem().videoDevices;
    if (deviceIndex < 0 || static_cast<size_t>(deviceIndex) >= devices.size())
        return nullptr;
    auto controller = std::make_unique<CameraCaptureController>();
    if (!controller->initCapture(devices[static_cast<size_t>(deviceIndex)], width, height, fps))
        return nullptr;
    controller->_userData = userData;
    return controller.release();
}

void CameraCapturePlay(CameraCaptureController* controller)
{
    if (controller != nullptr)
        controller->start();
}

void CameraCapturePause(CameraCaptureController* controller)
{
    if (controller != nullptr)
        controller->pause();
}

void CameraCaptureStop(CameraCaptureController* controller)
{
    if (controller == nullptr)
        return;
    controller->stop();
    delete controller;
}

void CameraCaptureGetSize(const CameraCaptureController* controller, int* width, int* height)
{
    *width = controller != nullptr ? static_cast<int>(controller->_width) : 0;
    *height = controller != nullptr ? static_cast<int>(controller->_height) : 0;
}

bool OrvelCameraCaptureReadToMemory(const CameraCaptureController* controller, void* destination, int width, int height)
{
    if (controller == nullptr || destination == nullptr || width <= 0 || height <= 0)
        return false;
    const std::shared_ptr<const host::HostPixelBuffer>& frame = controller->_cmVideoSampling.cvImageBuffer;
    // The destination is sized for the last frame: any other size would read or write out of bounds.
    if (!frame || static_cast<uint64_t>(width) != frame->width || static_cast<uint64_t>(height) != frame->height)
        return false;
    const size_t rowBytes = size_t{frame->width} * 4;
    auto* target = static_cast<uint8_t*>(destination);
    for (uint32_t row = 0; row < frame->height; ++row)
        memcpy(target + size_t{row} * rowBytes, frame->bytes.data() + size_t{frame->height - 1 - row} * frame->bytesPerRow, rowBytes);
    return true;
}

int OrvelCameraCaptureVideoRotationDeg(const CameraCaptureController* controller)
{
    const bool front = controller != nullptr && controller->_captureDevice && controller->_captureDevice->position == 2;
    switch (GetContentOrientation())
    {
    case 1: return 90;
    case 2: return 270;
    case 3: return front ? 180 : 0;
    case 4: return front ? 0 : 180;
    default: return 0;
    }
}

bool CameraCaptureIsFlipped(const CameraCaptureController* controller)
{
    return controller != nullptr && IsVideoTextureFlipped(controller->_cmVideoSampling.cvTextureCacheTexture);
}

void InstallCameraCaptureSlots()
{
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    slots.enumerateDevices = &CameraCaptureEnumerateDevices;
    slots.start = [](int index, int width, int height, int fps, void* userData) -> void* {
        return CameraCaptureStart(index, width, height, fps, userData);
    };
    slots.play = [](void* controller) { CameraCapturePlay(static_cast<CameraCaptureController*>(controller)); };
    slots.pause = [](void* controller) { CameraCapturePause(static_cast<CameraCaptureController*>(controller)); };
    slots.stop = [](void* controller) { CameraCaptureStop(static_cast<CameraCaptureController*>(controller)); };
    slots.frameSize = [](const void* controller, int* width, int* height) {
        CameraCaptureGetSize(static_cast<const CameraCaptureController*>(controller), width, height);
    };
    slots.readToMemory = [](const void* controller, void* destination, int width, int height) {
        return OrvelCameraCaptureReadToMemory(static_cast<const CameraCaptureController*>(controller), destination,
                                              width, height);
    };
    slots.rotationDegrees = [](const void* controller) {
        return OrvelCameraCaptureVideoRotationDeg(static_cast<const CameraCaptureController*>(controller));
    };
    slots.isFlipped = [](const void* controller) {
        return CameraCaptureIsFlipped(static_cast<const CameraCaptureController*>(controller));
    };
    slots.textureCacheSupported = &HostVideoTextureCacheSupported;
    SetCameraFrameSink(&WebCamTexture::OnFrameFromCamera);
}
