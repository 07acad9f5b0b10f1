#pragma once
// A stand-in for the system's capture devices: video devices with names, facing, formats with frame-rate
// ranges and configuration locks; the authorisation of camera and microphone; sessions with the presets
// they accept; video data outputs whose frames a test delivers (on the main thread, as the main queue
// would). Nothing in the system opens a camera: only tests drive these.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Host/HostPixelBuffer.h"

namespace host
{
struct HostFrameRateRange
{
    double minFrameRate = 0;
    double maxFrameRate = 0;
    double minFrameDuration() const { return maxFrameRate > 0 ? 1.0 / maxFrameRate : 0; }
    double maxFrameDuration() const { return minFrameRate > 0 ? 1.0 / minFrameRate : 0; }
};

struct HostCaptureFormat
{
    std::vector<HostFrameRateRange> frameRateRanges;
};

struct HostCaptureDevice
{
    std::string localizedName;
    int position = 1; // 1 back, 2 front
    std::optional<HostCaptureFormat> activeFormat;
    bool answersFrameDurations = true;
    bool lockGranted = true;
    bool inputAvailable = true;
    // Set through the configuration lock.
    double activeVideoMinFrameDuration = 0;
    double activeVideoMaxFrameDuration = 0;
};

class HostCaptureVideoDataOutput
{
public:
    using FrameDelegate = std::function<void(const std::shared_ptr<HostPixelBuffer>& frame)>;
    void SetSampleBufferDelegate(FrameDelegate delegate) { m_Delegate = std::move(delegate); }
    bool alwaysDiscardsLateVideoFrames = false;
    uint32_t pixelFormat = 0;       // four-character code
    double minFrameDuration = 0;    // seconds; 0: not set
    const FrameDelegate& delegate() const { return m_Delegate; }

private:
    FrameDelegate m_Delegate;
};

class HostCaptureSession
{
public:
    bool CanSetSessionPreset(const std::string& preset) const;
    void SetSessionPreset(const std::string& preset) { m_Preset = preset; }
    const std::string& sessionPreset() const { return m_Preset; }
    void AddInput(std::shared_ptr<HostCaptureDevice> input) { m_Input = std::move(input); }
    void AddOutput(std::shared_ptr<HostCaptureVideoDataOutput> output) { m_Output = std::move(output); }
    void RemoveInput() { m_Input.reset(); }
    void RemoveOutput() { m_Output.reset(); }
    HostCaptureVideoDataOutput* output() const { return m_Output.get(); }
    void StartRunning() { m_Running = true; }
    void StopRunning() { m_Running = false; }
    bool IsRunning() const { return m_Running; }
    // A camera frame: handed to the output's delegate while running. False when it was not delivered.
    bool DeliverFrame(const std::shared_ptr<HostPixelBuffer>& frame);

private:
    std::string m_Preset = "AVCaptureSessionPresetHigh";
    std::shared_ptr<HostCaptureDevice> m_Input;
    std::shared_ptr<HostCaptureVideoDataOutput> m_Output;
    bool m_Running = false;
};

// The system's capture state; tests set it.
struct HostCaptureSystem
{
    std::vector<std::shared_ptr<HostCaptureDevice>> videoDevices;
    bool answersAuthorizationStatus = true;
    int videoAuthorization = 3; // 0 not determined, 1 restricted, 2 denied, 3 authorized
    int audioAuthorization = 3;
    std::set<std::string> acceptedPresets = {"AVCaptureSessionPreset352x288", "AVCaptureSessionPreset640x480",
                                             "AVCaptureSessionPreset1280x720", "AVCaptureSessionPreset1920x1080"};
    // Every session made, for tests to deliver frames to.
    std::vector<std::weak_ptr<HostCaptureSession>> sessions;
};
HostCaptureSystem& GetHostCaptureSystem();
void ResetHostCaptureSystem();
std::shared_ptr<HostCaptureSession> MakeHostCaptureSession();
} // namespace host
