// Camera capture on the stand-in capture devices, driven by a small test driver in place of the engine's
// web-camera texture; frames are uploaded through the video texture cache on Mesa and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Orvel/CVTextureCache.h"
#include "Classes/Orvel/CameraCapture.h"
#include "Platform/GL/GLContext.h"
#include "Tests/Classes/Orvel/TextureReadBack.h"
#include "Platform/Host/HostCapture.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
// What the web-camera texture would do with the frames it is handed.
struct CameraTestDriver
{
    std::vector<uintptr_t> textures;
    static void OnFrame(uintptr_t texture, void* userData) { static_cast<CameraTestDriver*>(userData)->textures.push_back(texture); }
};

std::shared_ptr<host::HostCaptureDevice> CameraDevice(const char* name, int position, std::vector<host::HostFrameRateRange> ranges = {})
{
    auto device = std::make_shared<host::HostCaptureDevice>();
    device->localizedName = name;
    device->position = position;
    if (!ranges.empty())
        device->activeFormat = host::HostCaptureFormat{std::move(ranges)};
    return device;
}

class CameraCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState(apiOpenGLES2);
        host::ResetHostCaptureSystem();
        SetCameraFrameSink(&CameraTestDriver::OnFrame);
        GLContextSettings settings;
        settings.api = apiOpenGLES2;
        std::string error;
        m_Context = GLContext::Create(settings, &error);
        if (!m_Context)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context: " << error;
        ASSERT_TRUE(m_Context->MakeCurrent());
    }
    void TearDown() override
    {
        SetCameraFrameSink(nullptr);
        host::ResetHostCaptureSystem();
        m_Context.reset();
        ResetHostLayerState();
    }
    std::unique_ptr<GLContext> m_Context;
};
} // namespace

TEST_F(CameraCaptureTest, DevicesAuthorisationAndOpening)
{
    host::HostCaptureSystem& system = host::GetHostCaptureSystem();
    system.videoDevices = {CameraDevice("Back Camera", 1), CameraDevice("Front Camera", 2)};
    std::vector<std::string> listed;
    CameraCaptureEnumerateDevices(
        [](void* context, const char* name, int front) {
            static_cast<std::vector<std::string>*>(context)->push_back(std::string(name) + (front ? " front" : " back"));
        },
        &listed);
    EXPECT_EQ(listed, (std::vector<std::string>{"Back Camera back", "Front Camera front"}));

    // Authorisation: (system status, answer) for video; other media kinds are refused.
    const int statuses[][2] = {{0, 0}, {1, 2}, {2, 2}, {3, 1}};
    for (const auto& status : statuses)
    {
        system.videoAuthorization = status[0];
        EXPECT_EQ(HostAuthorizationStatus(1), status[1]);
    }
    EXPECT_EQ(HostAuthorizationStatus(7), 2);
    system.answersAuthorizationStatus = false;
    EXPECT_EQ(HostAuthorizationStatus(1), 1);
    system.answersAuthorizationStatus = true;

    CameraTestDriver driver;
    system.videoAuthorization = 2;
    EXPECT_EQ(CameraCaptureStart(0, 640, 480, 30, &driver), nullptr) << "denied";
    system.videoAuthorization = 3;
    EXPECT_EQ(CameraCaptureStart(2, 640, 480, 30, &driver), nullptr) << "outside the list";
    EXPECT_EQ(CameraCaptureStart(-1, 640, 480, 30, &driver), nullptr);
    CameraCaptureController* controller = CameraCaptureStart(0, 640, 480, 30, &driver);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->_captureOutput->alwaysDiscardsLateVideoFrames);
    EXPECT_EQ(controller->_captureOutput->pixelFormat, 0x42475241u);
    // No frame-rate range on the device: the output's frame duration is set.
    EXPECT_DOUBLE_EQ(controller->_captureOutput->minFrameDuration, 1.0 / 30);
    int width = -1, height = -1;
    CameraCaptureGetSize(controller, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    CameraCaptureStop(controller);
}

TEST_F(CameraCaptureTest, PresetAndFrameRateChoice)
{
    host::HostCaptureSession session;
    host::HostCaptureSystem& system = host::GetHostCaptureSystem();
    EXPECT_STREQ(ChooseCapturePreset(session, 1000), "AVCaptureSessionPreset1280x720");
    system.acceptedPresets.erase("AVCaptureSessionPreset1280x720");
    EXPECT_STREQ(ChooseCapturePreset(session, 1000), "AVCaptureSessionPreset640x480");
    EXPECT_STREQ(ChooseCapturePreset(session, 100), "AVCaptureSessionPreset352x288");
    system.acceptedPresets.clear();
    EXPECT_EQ(ChooseCapturePreset(session, 1000), nullptr);

    host::HostCaptureDevice device = *CameraDevice("Back", 1, {{2, 30}, {1, 60}});
    EXPECT_EQ(ChooseFrameRateRange(device, 30), 0);
    EXPECT_EQ(ChooseFrameRateRange(device, 50), 1);
    device.activeFormat.reset();
    EXPECT_EQ(ChooseFrameRateRange(device, 30), -1);

    // Opening with ranges sets the device's frame durations from the chosen range.
    system.acceptedPresets = {"AVCaptureSessionPreset640x480"};
    system.videoDevices = {CameraDevice("Back", 1, {{2, 30}, {1, 60}})};
    CameraCaptureController* controller = CameraCaptureStart(0, 1000, 720, 30, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->_captureSession->sessionPreset(), "AVCaptureSessionPreset640x480");
    EXPECT_DOUBLE_EQ(system.videoDevices[0]->activeVideoMinFrameDuration, 1.0 / 30);
    EXPECT_DOUBLE_EQ(system.videoDevices[0]->activeVideoMaxFrameDuration, 1.0 / 2);
    EXPECT_EQ(controller->_captureOutput->minFrameDuration, 0.0);
    CameraCaptureStop(controller);
}

TEST_F(CameraCaptureTest, FramesBecomeTexturesAndReadBackBottomRowFirst)
{
    host::GetHostCaptureSystem().videoDevices = {CameraDevice("Back", 1)};
    CameraTestDriver driver;
    CameraCaptureController* controller = CameraCaptureStart(0, 640, 480, 30, &driver);
    ASSERT_NE(controller, nullptr);
    // A 4 x 2 frame with padded rows: row 0 all 0x11.., row 1 all 0x22.. (B, G, R, A bytes).
    std::vector<uint8_t> bytes(2 * 20, 0xEE);
    for (int x = 0; x < 16; ++x)
    {
        bytes[static_cast<size_t>(x)] = static_cast<uint8_t>(0x10 + x);
        bytes[static_cast<size_t>(20 + x)] = static_cast<uint8_t>(0x20 + x);
    }
    std::shared_ptr<host::HostPixelBuffer> frame = host::HostPixelBuffer::Make(4, 2, 20, bytes);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(controller->_captureSession->DeliverFrame(frame)) << "not running yet";
    CameraCapturePlay(controller);
    EXPECT_TRUE(controller->_captureSession->DeliverFrame(frame));
    ASSERT_EQ(driver.textures.size(), 1u);
    EXPECT_NE(driver.textures[0], 0u);
    int width = 0, height = 0;
    CameraCaptureGetSize(controller, &width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(CameraCaptureIsFlipped(controller));

    std::vector<uint8_t> memory(32, 0);
    ASSERT_TRUE(OrvelCameraCaptureReadToMemory(controller, memory.data(), 4, 2));
    for (int x = 0; x < 16; ++x)
    {
        EXPECT_EQ(memory[static_cast<size_t>(x)], 0x20 + x);
        EXPECT_EQ(memory[static_cast<size_t>(16 + x)], 0x10 + x);
    }
    // Another size than the last frame's copies nothing.
    std::vector<uint8_t> untouched(64, 0x5A);
    EXPECT_FALSE(OrvelCameraCaptureReadToMemory(controller, untouched.data(), 8, 2));
    EXPECT_EQ(untouched, std::vector<uint8_t>(64, 0x5A));

    // The texture holds the frame's colours as RGBA, the frame's first row at t = 0.
    const std::vector<uint8_t> texel = ReadTextureTexel(driver.textures[0], 0, 0);
    EXPECT_EQ(texel, (std::vector<uint8_t>{0x12, 0x11, 0x10, 0x13}));
    const std::vector<uint8_t> upper = ReadTextureTexel(driver.textures[0], 3, 1);
    EXPECT_EQ(upper, (std::vector<uint8_t>{0x2E, 0x2D, 0x2C, 0x2F}));

    // Paused: frames stop.
    CameraCapturePause(controller);
    EXPECT_FALSE(controller->_captureSession->DeliverFrame(frame));
    CameraCaptureStop(controller);
}

TEST_F(CameraCaptureTest, RotationFollowsOrientationAndFacing)
{
    host::GetHostCaptureSystem().videoDevices = {CameraDevice("Back", 1), CameraDevice("Front", 2)};
    CameraCaptureController* back = CameraCaptureStart(0, 640, 480, 30, nullptr);
    CameraCaptureController* front = CameraCaptureStart(1, 640, 480, 30, nullptr);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    // Without a main view the content orientation is portrait.
    EXPECT_EQ(GetContentOrientation(), 1);
    EXPECT_EQ(OrvelCameraCaptureVideoRotationDeg(back), 90);
    EXPECT_EQ(OrvelCameraCaptureVideoRotationDeg(front), 90);
    OrvelAppController app;
    app.orvelView = std::make_shared<OrvelView>(host::HostSize{320, 480});
    // (content orientation, back camera, front camera)
    const int table[][3] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}};
    for (const auto& row : table)
    {
        app.orvelView->willRotateTo(row[0]);
        EXPECT_EQ(OrvelCameraCaptureVideoRotationDeg(back), row[1]) << row[0];
        EXPECT_EQ(OrvelCameraCaptureVideoRotationDeg(front), row[2]) << row[0];
    }
    CameraCaptureStop(back);
    CameraCaptureStop(front);
}

TEST(CameraCaptureFrames, PixelBuffersDisagreeingWithTheirBytesAreRefused)
{
    EXPECT_EQ(host::HostPixelBuffer::Make(4, 2, 16, std::vector<uint8_t>(31)), nullptr);
    EXPECT_EQ(host::HostPixelBuffer::Make(4, 2, 12, std::vector<uint8_t>(24)), nullptr);
    EXPECT_EQ(host::HostPixelBuffer::Make(0, 2, 16, {}), nullptr);
    EXPECT_NE(host::HostPixelBuffer::Make(4, 2, 16, std::vector<uint8_t>(32)), nullptr);
    // Without a cache (no rendering context) frames give no texture.
    EXPECT_EQ(VideoTextureFromImage(nullptr, host::HostPixelBuffer::Make(4, 2, 16, std::vector<uint8_t>(32)).get(), 4, 2), nullptr);
}
