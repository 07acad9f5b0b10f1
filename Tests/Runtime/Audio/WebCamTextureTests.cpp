// Webcam textures over a fake camera host filling the capture slots: device names and lookup, the video
// memory's sizes and refusals, the capture's life through play, pause and stop, read-back once a frame, and
// the frame hooks.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/Video/CameraCaptureSlots.h"
#include "Runtime/Video/WebCamTexture.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

namespace
{
// The camera host: its devices, controllers made and released, a frame size and reads.
struct FakeCameraHost
{
    std::vector<std::pair<std::string, bool>> devices;
    int controllersMade = 0, controllersReleased = 0, playing = 0, reads = 0;
    int frameWidth = 0, frameHeight = 0;
    bool textureCache = true;
    int controller = 0; // its address is the controller
};
FakeCameraHost* s_Host = nullptr;

void InstallFakeCameraSlots(FakeCameraHost& host)
{
    s_Host = &host;
    CameraCaptureSlots& slots = GetCameraCaptureSlots();
    slots.enumerateDevices = [](void (*callback)(void*, const char*, int), void* context) {
        for (const auto& [name, front] : s_Host->devices)
            callback(context, name.c_str(), front ? 1 : 0);
    };
    slots.start = [](int, int, int, int, void*) -> void* {
        ++s_Host->controllersMade;
        return &s_Host->controller;
    };
    slots.play = [](void*) { ++s_Host->playing; };
    slots.pause = [](void*) { --s_Host->playing; };
    slots.stop = [](void*) { ++s_Host->controllersReleased; };
    slots.frameSize = [](const void*, int* width, int* height) {
        *width = s_Host->frameWidth;
        *height = s_Host->frameHeight;
    };
    slots.readToMemory = [](const void*, void* destination, int width, int height) {
        ++s_Host->reads;
        std::memset(destination, 0x40, size_t(width) * size_t(height) * 4);
        return true;
    };
    slots.rotationDegrees = [](const void*) { return 90; };
    slots.isFlipped = [](const void*) { return true; };
    slots.textureCacheSupported = [] { return s_Host->textureCache; };
}

class WebCamTextureTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        m_SavedSlots = GetCameraCaptureSlots();
        InstallFakeCameraSlots(host);
    }
    void TearDown() override
    {
        for (WebCamTexture* texture : m_Textures)
            DeleteObjectImmediately(texture);
        GetCameraCaptureSlots() = m_SavedSlots;
        GetDeviceCapabilities().npotTextures = m_SavedNpot;
        AudioTest::TearDown();
    }
    WebCamTexture& NewTexture(const std::string& device = "")
    {
        auto* texture = static_cast<WebCamTexture*>(
            Object::CreateObjectByClassID(WebCamTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->SetDevice(device);
        m_Textures.push_back(texture);
        return *texture;
    }

    FakeCameraHost host;
    std::vector<WebCamTexture*> m_Textures;
    CameraCaptureSlots m_SavedSlots{};
    int m_SavedNpot = GetDeviceCapabilities().npotTextures;
};
} // namespace

TEST_F(WebCamTextureTest, CamerasOfOneNameAreListedUnderNamesOfTheirOwnAndFoundByThem)
{
    host.devices = {{"Cam", false}, {"Cam", true}, {"Cam", false}, {"Cam 1", false}};
    const std::vector<WebCamDeviceInfo> devices = WebCamTexture::GetDevices();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "Cam");
    EXPECT_EQ(devices[1].name, "Cam 1");
    EXPECT_TRUE(devices[1].frontFacing);
    EXPECT_EQ(devices[2].name, "Cam 2");
    EXPECT_EQ(devices[3].name, "Cam 1 1");
    EXPECT_EQ(NewTexture("Cam 2").FindDeviceIndex(), 2);
    EXPECT_EQ(NewTexture("").FindDeviceIndex(), 0) << "no name: the first camera";
    EXPECT_EQ(NewTexture("Missing").FindDeviceIndex(), -1);
    EXPECT_TRUE(log.Contains("Cannot find webcam device Missing."));
    host.devices.clear();
    EXPECT_EQ(NewTexture("").FindDeviceIndex(), -1);
    EXPECT_TRUE(log.Contains("No available webcams are found. Either there is no webcam connected, or they are all in "
                             "use by other applications (like Skype)."));
}

TEST_F(WebCamTextureTest, VideoMemoryTakesAPowerOfTwoWithASpareRowAndColumnUnlessTheDeviceTakesAnySize)
{
    WebCamTexture& texture = NewTexture();
    GetDeviceCapabilities().npotTextures = 0;
    texture.InitVideoMemory(320, 240);
    EXPECT_EQ(texture.GetGLWidth(), 512);
    EXPECT_EQ(texture.GetGLHeight(), 256);
    EXPECT_EQ(texture.GetRowLength(), 321);
    EXPECT_EQ(texture.GetRowCount(), 241);
    EXPECT_FLOAT_EQ(texture.GetUVScaleX(), 0.625f);
    EXPECT_FLOAT_EQ(texture.GetUVScaleY(), 0.9375f);
    ASSERT_NE(texture.GetImageBuffer(), nullptr);
    EXPECT_EQ(texture.GetImageBuffer()[0], 255u);
    GetDeviceCapabilities().npotTextures = 1;
    texture.InitVideoMemory(320, 240);
    EXPECT_EQ(texture.GetGLWidth(), 320);
    EXPECT_EQ(texture.GetRowLength(), 320);
    EXPECT_EQ(texture.GetRowCount(), 240);
    EXPECT_FLOAT_EQ(texture.GetUVScaleX(), 1.0f);

    texture.InitVideoMemory(16, INT_MAX);
    EXPECT_EQ(texture.GetImageBuffer(), nullptr);
    EXPECT_TRUE(log.Contains("integer overflow in addition"));
    texture.InitVideoMemory(100000, 100000);
    EXPECT_EQ(texture.GetImageBuffer(), nullptr);
    EXPECT_TRUE(log.Contains("integer overflow in multiplication"));
}

TEST_F(WebCamTextureTest, PauseKeepsTheControllerStopReleasesItAndAFrameIsReadBackOncePerFrame)
{
    host.devices = {{"Cam", false}};
    WebCamTexture& texture = NewTexture("Cam");
    EXPECT_TRUE(texture.CanSetReadable(true));
    texture.Play();
    ASSERT_TRUE(texture.IsCapturing());
    EXPECT_TRUE(texture.IsPlaying());
    EXPECT_EQ(host.playing, 1);
    EXPECT_EQ(texture.GetVideoRotationAngle(), 90);
    EXPECT_FALSE(texture.CanSetReadable(true));
    EXPECT_TRUE(log.Contains("Can't change readable state while already playing."));

    host.frameWidth = 64;
    host.frameHeight = 48;
    WebCamTexture::OnFrameFromCamera(7, const_cast<WebCamTexture::CaptureRecord*>(texture.GetCaptureRecord()));
    BaseVideoTexture::UpdateAll();
    EXPECT_TRUE(texture.WasUpdatedThisFrame());
    EXPECT_EQ(texture.GetDataWidth(), 64);
    EXPECT_EQ(texture.GetDataHeight(), 48);
    ASSERT_NE(texture.GetImageBuffer(), nullptr);
    ASSERT_NE(texture.GetImageBuffer(), nullptr);
    EXPECT_EQ(host.reads, 1) << "two reads in a frame copy once";
    // A frame for a record no capture owns reaches no texture.
    int stranger = 0;
    WebCamTexture::OnFrameFromCamera(9, &stranger);

    texture.Pause();
    EXPECT_TRUE(texture.IsCapturing()) << "the controller is kept";
    EXPECT_FALSE(texture.IsPlaying());
    BaseVideoTexture::UpdateAll();
    EXPECT_FALSE(texture.WasUpdatedThisFrame()) << "only playing textures update";
    texture.Play();
    EXPECT_EQ(host.controllersMade, 1) << "resumed, not made again";
    texture.Stop();
    EXPECT_FALSE(texture.IsCapturing());
    EXPECT_EQ(host.controllersReleased, 1);
    EXPECT_EQ(texture.GetImageBuffer(), nullptr);

    host.textureCache = false;
    EXPECT_FALSE(texture.CanSetReadable(false));
    EXPECT_TRUE(log.Contains("Can't change readable state because CVOpenGLESTextureCache is not supported."));
}

TEST_F(WebCamTextureTest, AMissingCameraLeavesTheTexturePlayingWithoutACaptureAndDestructionStopsOne)
{
    WebCamTexture& missing = NewTexture("Nowhere");
    missing.Play();
    EXPECT_FALSE(missing.IsCapturing());
    EXPECT_TRUE(missing.IsPlaying());
    host.devices = {{"Cam", false}};
    auto* texture = static_cast<WebCamTexture*>(
        Object::CreateObjectByClassID(WebCamTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Play();
    ASSERT_TRUE(texture->IsCapturing());
    const size_t registered = BaseVideoTexture::RegisteredCount();
    DeleteObjectImmediately(texture);
    EXPECT_EQ(host.controllersReleased, 1) << "the capture stops first";
    EXPECT_EQ(BaseVideoTexture::RegisteredCount(), registered - 1);
}

// With the Metal renderer the id shows the device's placeholder from the start of the capture, then each frame's
// texture; stopping lets the device drop the last frame (the frames are the capture's).
TEST_F(WebCamTextureTest, OnMetalThePlaceholderStandsInUntilAFrameAndStopLetsTheFrameGo)
{
    static std::shared_ptr<metal::Device> s_Device;
    static std::shared_ptr<metal::CommandQueue> s_Queue;
    metal::RegisterMetalClasses();
    s_Device = std::make_shared<metal::Device>();
    s_Queue = s_Device->NewCommandQueue();
    MetalHostHooks hooks;
    hooks.device = [] { return s_Device; };
    hooks.commandQueue = [] { return s_Queue; };
    SetMetalHostHooks(hooks);
    std::unique_ptr<GfxDeviceMetal> device(GfxDeviceMetal::Create(16, 16));
    ASSERT_NE(device, nullptr);
    SetGfxDevice(device.get());

    host.devices = {{"Cam", false}};
    WebCamTexture& texture = NewTexture("Cam");
    texture.Play();
    ASSERT_TRUE(texture.IsCapturing());
    const auto* placeholder = static_cast<const metal::Texture*>(device->GetNativeTexture(texture.GetTextureID()));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetLabel(), "VideoPlaceholder");

    std::shared_ptr<metal::Texture> frame =
        s_Device->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 48, false));
    WebCamTexture::OnFrameFromCamera(reinterpret_cast<uintptr_t>(frame.get()),
                                     const_cast<WebCamTexture::CaptureRecord*>(texture.GetCaptureRecord()));
    EXPECT_EQ(device->GetNativeTexture(texture.GetTextureID()), frame.get());
    EXPECT_EQ(frame.use_count(), 2);
    texture.Stop();
    EXPECT_EQ(device->GetNativeTexture(texture.GetTextureID()), nullptr);
    EXPECT_EQ(frame.use_count(), 1);

    for (WebCamTexture* made : m_Textures)
        DeleteObjectImmediately(made);
    m_Textures.clear();
    SetGfxDevice(nullptr);
    device.reset();
    SetMetalHostHooks(MetalHostHooks());
    s_Queue.reset();
    s_Device.reset();
}