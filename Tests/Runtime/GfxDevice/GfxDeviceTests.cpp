// Device creation, base behaviour and the OpenGL ES device behind both OpenGL ES types on Mesa.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/DeviceProfile.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DeviceFrameSlots.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Shaders/ShaderSystem.h"

TEST(GfxDeviceCreation, ApiChoiceAndThreadedWish)
{
    const struct { int api, type; } apis[] = {{2, 8}, {3, 11}, {4, 16}, {7, 4}, {0, 4}};
    for (const auto& c : apis)
        EXPECT_EQ(RendererTypeForApi(c.api), c.type) << c.api;
    EXPECT_FALSE(WantsThreadedDevice(1, true, 0));
    EXPECT_FALSE(WantsThreadedDevice(4, false, 0));
    EXPECT_TRUE(WantsThreadedDevice(4, true, 0));
    EXPECT_TRUE(WantsThreadedDevice(1, false, 1));
    EXPECT_FALSE(WantsThreadedDevice(4, true, 2));
    for (int type : {8, 11, 16})
        EXPECT_EQ(kThreadableRendererMask >> type & 1u, 0u) << type;

    // Metal is absent unless the profile says otherwise; an unknown API gives no device.
    EXPECT_FALSE(StartGraphicsDevice(4));
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_FALSE(StartGraphicsDevice(7));
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_NE(GetLastGfxDeviceFlags() & 4u, 0u);
}

namespace
{
int gGfxDeviceTestsStarts = 0;
void GfxDeviceTestsCountStart() { ++gGfxDeviceTestsStarts; }
} // namespace

// The shader system fills the device-started slot: a start makes its global sheet. The slot runs once per start,
// a device made or not; unset, a start runs nothing and still answers.
TEST(GfxDeviceCreation, DeviceStartedSlotRunsOncePerStart)
{
    const GraphicsDeviceStartedCallback installed = GetGraphicsDeviceStartedSlot();
    EXPECT_EQ(installed, &Vitrail::InitializeShaderSystem);
    EXPECT_FALSE(StartGraphicsDevice(7));
    EXPECT_NE(Vitrail::GetGlobalProperties(), nullptr);

    SetGraphicsDeviceStartedSlot(&GfxDeviceTestsCountStart);
    EXPECT_FALSE(StartGraphicsDevice(7));
    EXPECT_FALSE(StartGraphicsDevice(4));
    EXPECT_EQ(gGfxDeviceTestsStarts, 2);
    SetGraphicsDeviceStartedSlot(nullptr);
    EXPECT_FALSE(StartGraphicsDevice(7));
    EXPECT_EQ(gGfxDeviceTestsStarts, 2);
    SetGraphicsDeviceStartedSlot(installed);
}

TEST(GfxDeviceCreation, OpenGLES2And3DevicesClearAndReadBack)
{
    for (int api : {2, 3})
    {
        ASSERT_TRUE(StartGraphicsDevice(api)) << api;
        GfxDevice& device = GetGfxDevice();
        // Each request gets its own device where the context allows it.
        EXPECT_EQ(device.GetRenderer(), api == 3 ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20);
        EXPECT_EQ(&GetRealGfxDeviceOrCurrent(), &device);
        EXPECT_NE(GetLastGfxDeviceFlags() & 4u, 0u); // always bare
        EXPECT_GT(GetDeviceCapabilities().maxVaryingVectors, 0);
        EXPECT_EQ(GetDeviceCapabilities().shaderCaps, 30);

        device.SetViewport(0, 0, 16, 16);
        const float color[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        device.Clear(kClearColor | kClearDepth, color, 1.0f, 0);
        device.WaitForGpuIdle();
        std::vector<uint8_t> pixels(4 * 4 * 4);
        ASSERT_TRUE(device.ReadPixelsRGBA(2, 2, 4, 4, pixels.data()));
        EXPECT_EQ(pixels[0], 255);
        EXPECT_EQ(pixels[1], 0);
        EXPECT_EQ(pixels[3], 255);
        EXPECT_FALSE(device.ReadPixelsRGBA(250, 250, 64, 64, pixels.data())); // outside the surface
        device.PresentFrameOf(nullptr);

        // The base flag stays false on the OpenGL ES devices.
        device.SetFlipProjection(true);
        EXPECT_FALSE(device.GetFlipProjection());
        DestroyGfxDevice();
    }
}

// The player loop's device slots exist from graphics start to the device's destruction; a start without a device
// leaves them empty, so the loop's "valid" default holds only while no device exists.
TEST(GfxDeviceCreation, TheFrameBracketSlotsLiveWithTheDevice)
{
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    EXPECT_FALSE(StartGraphicsDevice(7));
    EXPECT_EQ(slots.isDeviceValid, nullptr);
    EXPECT_EQ(slots.beginDeviceFrame, nullptr);
    for (int api : {2, 3})
    {
        SCOPED_TRACE(api);
        ASSERT_TRUE(StartGraphicsDevice(api));
        ASSERT_NE(slots.isDeviceValid, nullptr);
        ASSERT_NE(slots.handleInvalidDevice, nullptr);
        ASSERT_NE(slots.isDeviceInsideFrame, nullptr);
        ASSERT_NE(slots.beginDeviceFrame, nullptr);
        ASSERT_NE(slots.endDeviceFrame, nullptr);
        ASSERT_NE(slots.resetDeviceFrameStats, nullptr);
        // Graphics start-up asks the device whether the GPU is supported: an empty reason goes on.
        const EngineStartupSlots& engine = GetEngineStartupSlots();
        ASSERT_NE(engine.gpuSupportError, nullptr);
        EXPECT_EQ(engine.gpuSupportError(), "");
        const uint32_t poolFrame = GetDataBufferPool().GetFrame();
        EXPECT_TRUE(slots.isDeviceValid());
        EXPECT_FALSE(slots.isDeviceInsideFrame());
        slots.beginDeviceFrame();
        EXPECT_TRUE(slots.isDeviceInsideFrame());
        slots.endDeviceFrame();
        EXPECT_FALSE(slots.isDeviceInsideFrame());
        slots.endDeviceFrame(); // a frame that never began ends nothing
        slots.resetDeviceFrameStats();
        const DeviceFrameCounters& counters = GetDeviceFrameCounters();
        EXPECT_EQ(counters.framesBegun, 1u);
        EXPECT_EQ(counters.framesEnded, 1u);
        EXPECT_EQ(counters.statisticsResets, 1u);
        // The OpenGL ES 3.0 device steps its buffer pool at the end of each frame.
        EXPECT_EQ(GetDataBufferPool().GetFrame(), poolFrame + (api == 3 ? 1u : 0u));
        DestroyGfxDevice();
        EXPECT_EQ(slots.isDeviceValid, nullptr);
        EXPECT_EQ(slots.endDeviceFrame, nullptr);
        EXPECT_EQ(GetEngineStartupSlots().gpuSupportError, nullptr);
    }
}

TEST(GfxDeviceCreation, OpenGLES3CapabilitiesResolveThroughTheLayer)
{
    ASSERT_TRUE(StartGraphicsDevice(3));
    EXPECT_TRUE(HasGLExtension("GL_EXT_texture_format_BGRA8888") || !HasGLExtension("GL_EXT_sRGB_no_such"));
    // Type 11 is served by the OpenGL ES 2.0 device for now; the 3.0 capability step runs on its context.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    InitGLES3Capabilities(caps);
    EXPECT_LE(caps.maxVertexAttributes, 11);
    // Mesa lists neither multisampled render-to-texture extension: their functions are never handed out.
    EXPECT_FALSE(caps.hasMultiSampleRenderToTexture);
    EXPECT_EQ(caps.renderbufferStorageMultisample, nullptr);
    EXPECT_EQ(LookupGLEntryPoint("glFramebufferTexture2DMultisampleIMG"), nullptr);
    DestroyGfxDevice();
    EXPECT_FALSE(HasGLExtension("GL_OES_depth24")); // no context, no answer from a freed string
}

namespace
{
GfxDevice* MakeDevice()
{
    GfxDevice* device = GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 32, 32);
    return device;
}
} // namespace

TEST(GfxDeviceBase, StateObjectsFlipProjectionAndScreenParams)
{
    std::unique_ptr<GfxDevice> device(MakeDevice());
    ASSERT_NE(device, nullptr);
    GfxBlendState a, b;
    EXPECT_EQ(device->GetBlendState(a), device->GetBlendState(b));
    b.srcBlend = 5;
    EXPECT_NE(device->GetBlendState(a), device->GetBlendState(b));

    // The base flip behaviour (used by devices that keep it) negates elements 5 and 13 once.
    float* projection = device->GetBuiltinValues().matrices[kShaderMatProj];
    projection[5] = 2.0f;
    projection[13] = 3.0f;
    device->GfxDevice::SetFlipProjection(true);
    device->GfxDevice::SetFlipProjection(true);
    EXPECT_EQ(projection[5], -2.0f);
    EXPECT_EQ(projection[13], -3.0f);
    EXPECT_EQ(device->GetBuiltinValues().vectors[kShaderVecProjectionParams][0], -1.0f);

    GfxDeviceStats stats;
    stats.SetScreenParams(100, 50, 4, 2, 3, 4);
    stats.SetScreenParams(40000, 40000, -1, -1, -1, -1);
    EXPECT_EQ(stats.backBytes, 4);
    EXPECT_EQ(stats.frontBytes, 2);
    EXPECT_EQ(stats.samples, 4);
    EXPECT_EQ(stats.screenBytes, int64_t(40000) * 40000 * (2 + 4 * (4 + 3)));
}

TEST(GfxDeviceBase, TextureIdsAreUniqueAcrossThreadsAndMapKeepsHandles)
{
    std::unique_ptr<GfxDevice> device(MakeDevice());
    ASSERT_NE(device, nullptr);
    TextureID first = device->NewTextureId();
    EXPECT_GE(first, 11u);
    std::vector<std::vector<TextureID>> ids(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i)
                ids[t].push_back(device->NewTextureId());
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<TextureID> all;
    for (const auto& list : ids)
        for (TextureID id : list)
        {
            EXPECT_NE(id, first);
            all.insert(id);
        }
    EXPECT_EQ(all.size(), 4000u);

    device->RegisterNativeTexture(first, 0x1234567890ull);
    EXPECT_EQ(device->GetNativeTextureName(first), int(0x34567890));
    device->RegisterNativeTexture(first, 7);
    EXPECT_EQ(device->GetNativeTexture(first), reinterpret_cast<void*>(7));
    EXPECT_EQ(device->GetNativeTextureName(first + 100000), 0);
}

// Textures made and released all the time must not grow the id space or the id-to-name map.
TEST(GfxDeviceBase, FreedTextureIdsLeaveTheMapAndAreReused)
{
    std::unique_ptr<GfxDevice> device(MakeDevice());
    ASSERT_NE(device, nullptr);
    size_t mapped = GfxDevice::NativeTextureCount();
    std::set<TextureID> seen;
    for (int i = 0; i < 1000; ++i)
    {
        TextureID id = device->NewTextureId();
        seen.insert(id);
        device->RegisterNativeTexture(id, uint64_t(i + 1));
        EXPECT_EQ(GfxDevice::NativeTextureCount(), mapped + 1);
        device->FreeTextureId(id);
        EXPECT_EQ(device->GetNativeTextureName(id), 0);
    }
    EXPECT_EQ(GfxDevice::NativeTextureCount(), mapped);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(GfxDeviceBase, LightValues)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    DeviceLight spot;
    spot.type = 0;
    spot.spotAngle = 60.0f;
    spot.range = 3.0f;
    spot.attenuationQuad = 0.5f;
    spot.position[0] = 1.0f; spot.position[1] = 2.0f; spot.position[2] = 3.0f;
    float color[4], position[4], direction[4], atten[4];
    ComputeFixedLightValues(spot, identity, color, position, direction, atten);
    const float pi = 3.1415927f;
    EXPECT_NEAR(atten[0], std::cos(pi / 6), 1e-5);
    EXPECT_NEAR(atten[1], 1.0f / (std::cos(pi / 12) - std::cos(pi / 6)), 1e-3);
    EXPECT_EQ(atten[2], 0.5f);
    EXPECT_EQ(atten[3], 9.0f);
    EXPECT_EQ(position[3], 1.0f);
    EXPECT_EQ(direction[2], -1.0f);

    DeviceLight sun;
    sun.type = 1;
    sun.position[0] = 0; sun.position[1] = 0; sun.position[2] = 1;
    float view[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 6, 7, 1}; // a rotation about y and a translation
    ComputeFixedLightValues(sun, view, color, position, direction, atten);
    EXPECT_FLOAT_EQ(position[0], -1.0f);
    EXPECT_FLOAT_EQ(position[2], 0.0f);
    EXPECT_EQ(position[3], 0.0f);
    EXPECT_EQ(atten[0], -1.0f);
    EXPECT_EQ(direction[2], 1.0f);
}
