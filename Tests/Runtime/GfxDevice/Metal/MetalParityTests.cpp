// The pixel cases that depend on no device, drawn through the device interface on the OpenGL ES 3.0 device and
// on the Metal device: the same scene gives the same pixels on both, within 3/255 a channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalTextureStages.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalDeviceTest.h"
#include "Tests/Support/GraphicsSkip.h"

namespace metalparitytest
{
using metaldevicetest::GfxDeviceMetalTest;

// What a scene needs beyond the device interface: each device's own texture-stage records.
struct ParityDevice
{
    GfxDevice& device;
    std::function<void(TextureID, int32_t)> applyStage; // id 0: no stages
    int width, height;
    // After each clear: the Metal device binds the pass (no programs) only once the clear opened it.
    std::function<void()> afterClear;
    // What a scene leaves to free once its pixels were read.
    std::function<void(GfxDevice&)> sampleThenDelete = {};
};

void ResetState(GfxDevice& device)
{
    GfxDepthState always;
    always.depthFunc = 8;
    device.SetDepthState(device.GetDepthState(always));
    GfxRasterState raster;
    raster.cullMode = 0;
    device.SetRasterState(device.GetRasterState(raster));
    device.SetBlendState(device.GetBlendState(GfxBlendState()), 0.0f);
    device.DisableFog();
    device.SetFixedLighting(false, false, 0);
    const float white[4] = {1, 1, 1, 1};
    device.SetFixedColor(white);
}

void QuadAt(GfxDevice& device, float x0, float y0, float x1, float y1, const float rgba[4], float z)
{
    device.ImmBegin(2);
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const float* corner : corners)
    {
        device.ImmSetNormal(0, 0, 1);
        device.ImmSetColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        device.ImmSetTexCoordAll(corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f, 0);
        device.ImmAddVertex(corner[0], corner[1], z);
    }
    device.ImmEnd();
}

void Quad(GfxDevice& device, float x0, float y0, float x1, float y1, const float rgba[4])
{
    QuadAt(device, x0, y0, x1, y1, rgba, 0.5f);
}

void ClearTo(ParityDevice& d, float r, float g, float b)
{
    const float color[4] = {r, g, b, 1.0f};
    d.device.Clear(kClearColor | kClearDepth | kClearStencil, color, 1.0f, 0);
    d.afterClear();
}

void ClearGrey(ParityDevice& d) { ClearTo(d, 0.2f, 0.2f, 0.2f); }

TextureID SolidTexture(GfxDevice& device, const uint8_t rgba[4])
{
    const TextureID id = device.NewTextureId();
    device.UploadTexture2D(id, 2, rgba, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device.SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    return id;
}

struct Scene
{
    const char* name;
    std::function<void(ParityDevice&)> draw;
};

const float kRedV[4] = {1, 0, 0, 1}, kGreenV[4] = {0, 1, 0, 1}, kBlueV[4] = {0, 0, 1, 1}, kHalf[4] = {0.5f, 1, 1, 1};

const Scene kScenes[] = {
    {"clear", [](ParityDevice& d) { ClearTo(d, 0.2f, 0.4f, 0.6f); }},
    {"immediate triangles", [](ParityDevice& d) {
         ClearGrey(d);
         d.device.ImmBegin(0);
         const float corners[6][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, -1}, {0, 1}, {-1, 1}};
         for (const float* corner : corners)
         {
             d.device.ImmSetColor(1, 0, 0, 1);
             d.device.ImmAddVertex(corner[0], corner[1], 0.5f);
         }
         d.device.ImmEnd();
     }},
    {"strip and quads", [](ParityDevice& d) {
         ClearGrey(d);
         d.device.ImmBegin(1);
         const float strip[4][2] = {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}};
         for (const float* corner : strip)
         {
             d.device.ImmSetColor(0, 1, 0, 1);
             d.device.ImmAddVertex(corner[0], corner[1], 0.5f);
         }
         d.device.ImmEnd();
         Quad(d.device, 0, 0, 1, 1, kBlueV);
     }},
    {"fixed and vertex colour", [](ParityDevice& d) {
         ClearGrey(d);
         const float yellow[4] = {1, 1, 0, 1};
         d.device.SetFixedColor(yellow);
         Quad(d.device, -1, -1, 0, 1, kRedV);
         d.device.ImmBegin(2);
         const float corners[4][2] = {{0, -1}, {1, -1}, {1, 1}, {0, 1}};
         const float colors[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
         for (int i = 0; i < 4; ++i)
         {
             d.device.ImmSetColor(colors[i][0], colors[i][1], colors[i][2], colors[i][3]);
             d.device.ImmAddVertex(corners[i][0], corners[i][1], 0.5f);
         }
         d.device.ImmEnd();
     }},
    {"a modulate stage", [](ParityDevice& d) {
         ClearGrey(d);
         const uint8_t orange[4] = {200, 100, 50, 255};
         const TextureID id = SolidTexture(d.device, orange);
         d.applyStage(id, CombinerWord(1, 1, 0));
         Quad(d.device, -1, -1, 1, 1, kHalf);
         d.applyStage(0, 0);
         d.device.DeleteTexture(id);
     }},
    {"a directional light", [](ParityDevice& d) {
         ClearGrey(d);
         d.device.SetFixedLighting(true, false, 0);
         const float ambient[4] = {0.1f, 0.1f, 0.1f, 1}, diffuse[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 1};
         d.device.SetFixedAmbient(ambient);
         d.device.SetFixedMaterial(ambient, diffuse, none, none, 0);
         DeviceLight light;
         light.type = 1;
         const float direction[4] = {0, 0.6f, 0.8f, 0}, color[4] = {0.8f, 0.6f, 0.4f, 1};
         std::memcpy(light.position, direction, sizeof(direction));
         std::memcpy(light.color, color, sizeof(color));
         d.device.SetFixedLight(0, light);
         d.device.DisableLightsFrom(1);
         Quad(d.device, -1, -1, 1, 1, kGreenV);
         d.device.SetFixedLighting(false, false, 0);
     }},
    {"linear fog", [](ParityDevice& d) {
         ClearGrey(d);
         FogParams fog;
         fog.mode = 1;
         const float magenta[4] = {1, 0, 1, 1};
         std::memcpy(fog.color, magenta, sizeof(magenta));
         fog.start = 0;
         fog.end = 2;
         d.device.EnableFog(fog);
         // With identity matrices the OpenGL ES device fogs by the eye-space z and Metal's programs by the clip
         // depth (z + 1) / 2: near the far plane the two meet (a fog of about half).
         QuadAt(d.device, -1, -1, 1, 1, kBlueV, 0.99f);
         d.device.DisableFog();
     }},
    {"the alpha test at 0.5", [](ParityDevice& d) {
         ClearGrey(d);
         GfxBlendState greater;
         greater.alphaTest = 5;
         d.device.SetBlendState(d.device.GetBlendState(greater), 0.5f);
         const float faint[4] = {1, 0, 0, 0.25f}, strong[4] = {0, 1, 0, 0.75f};
         Quad(d.device, -1, -1, 0, 1, faint);
         Quad(d.device, 0, -1, 1, 1, strong);
         d.device.SetBlendState(d.device.GetBlendState(GfxBlendState()), 0.0f);
     }},
    {"render to a texture and sample it", [](ParityDevice& d) {
         const TextureID id = d.device.NewTextureId(), depthId = d.device.NewTextureId();
         RenderSurfaceHandle color = d.device.NewColorSurface(id, 16, 16, 1, 0, 2, 0, 0);
         RenderSurfaceHandle depth = d.device.NewDepthSurface(depthId, 16, 16, 1, 2, 2, 0);
         d.device.SetSamplerParams(id, 2, 0, 1, 1, false, 0);
         RenderSurfaceHandle colors[1] = {color};
         d.device.BindSurfaces(1, colors, depth, 0, 0);
         // As the engine renders into textures: upside down where texture rows start at the top.
         d.device.SetFlipProjection(!d.device.UsesOpenGLTextureCoords());
         d.device.SetViewport(0, 0, 16, 16);
         ResetState(d.device);
         ClearTo(d, 0.0f, 0.5f, 1.0f);
         Quad(d.device, -1, -1, 0, 0, kRedV);
         d.device.SetFlipProjection(false);
         RenderSurfaceHandle back[1] = {d.device.GetBackBufferColor()};
         d.device.BindSurfaces(1, back, d.device.GetBackBufferDepth(), 0, 0);
         d.device.SetViewport(0, 0, d.width, d.height);
         ResetState(d.device);
         ClearGrey(d);
         d.applyStage(id, CombinerWord(0, 1, 0));
         Quad(d.device, -1, -1, 1, 1, kRedV);
         d.applyStage(0, 0);
         d.sampleThenDelete = [color, depth](GfxDevice& device) mutable {
             device.DeleteSurface(color);
             device.DeleteSurface(depth);
         };
     }},
};

// Fractions of the target, rows from the bottom.
const float kPoints[][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.5f, 0.6f}};
const size_t kPointCount = sizeof(kPoints) / sizeof(kPoints[0]);

std::vector<uint8_t> Sample(ParityDevice& d)
{
    std::vector<uint8_t> pixels;
    for (const float* point : kPoints)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(d.device.ReadPixelsRGBA(int(point[0] * d.width), int(point[1] * d.height), 1, 1, rgba));
        pixels.insert(pixels.end(), rgba, rgba + 3);
    }
    return pixels;
}

TEST_F(GfxDeviceMetalTest, TheDeviceIndependentPixelCasesMatchTheOpenGLES3Device)
{
    std::unique_ptr<GfxDeviceGLES> es(CreateIdentityDeviceGLES(kGfxRendererOpenGLES30, 32));
    if (es == nullptr || !Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context for both devices";
    PassProgramsDescription none;
    std::memset(&none, 0, sizeof(none));
    ParityDevice esDevice{*es,
                          [&](TextureID id, int32_t combiner) {
                              TextureStageGLES stage = GLESStage(id, combiner);
                              es->ApplyTextureStages(id != 0 ? &stage : nullptr, id != 0 ? 1 : 0);
                          },
                          32, 32, [] {}};
    ParityDevice metalDevice{*m_Device,
                             [&](TextureID id, int32_t combiner) {
                                 MetalTextureStage stage;
                                 stage.texture = id;
                                 stage.colorCombiner = stage.alphaCombiner = combiner;
                                 m_Device->ApplyTextureStages(id != 0 ? &stage : nullptr, id != 0 ? 1 : 0);
                             },
                             32, 32, [&] { m_Device->SetPassPrograms(&none); }};
    // A back buffer of the OpenGL ES device's size, so both sample the same pixel centres.
    m_Color.width = m_Depth.width = 32;
    m_Color.texture = m_Host.device->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 32, 32, false));
    uint32_t frame = 0;
    for (const Scene& scene : kScenes)
    {
        ResetState(*es);
        scene.draw(esDevice);
        const std::vector<uint8_t> expected = Sample(esDevice);
        if (esDevice.sampleThenDelete)
            std::exchange(esDevice.sampleThenDelete, nullptr)(*es);

        BeginFrame(++frame);
        SetIdentityTransforms(*m_Device, 32);
        ResetState(*m_Device);
        scene.draw(metalDevice);
        const std::vector<uint8_t> metal = Sample(metalDevice);
        if (metalDevice.sampleThenDelete)
            std::exchange(metalDevice.sampleThenDelete, nullptr)(*m_Device);
        EndFrame(frame);
        EXPECT_EQ(m_Device->GetDroppedDraws(), 0) << scene.name;

        // Every scene draws something besides its grey clear: agreement on nothing would show nothing.
        bool drawn = false;
        for (uint8_t channel : expected)
            drawn = drawn || std::abs(int(channel) - 51) > 16;
        EXPECT_TRUE(drawn) << scene.name;
        ASSERT_EQ(metal.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_LE(std::abs(int(metal[i]) - int(expected[i])), 3)
                << scene.name << ", point " << i / 3 << ", channel " << i % 3 << ": Metal " << int(metal[i])
                << ", OpenGL ES 3.0 " << int(expected[i]);
    }
}
} // namespace metalparitytest
