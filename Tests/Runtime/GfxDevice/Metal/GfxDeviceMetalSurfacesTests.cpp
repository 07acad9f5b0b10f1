// The Metal device's textures by id and its surfaces in pixels on Mesa: binding and sampler settings as the
// encoder sees them, render textures sampled by their ids, multisampled ids until the resolve, reading the
// frame back into images, and grabs into render textures.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/TextureUploadDescription.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalDeviceTest.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalPassPrograms.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace metalsurfacestest
{
using metaldevicetest::GfxDeviceMetalTest;

typedef std::vector<uint8_t> Bytes;

// A device test with the textured-quad programs and a 2 x 2 texture: bottom row red, green; top row blue, white.
class MetalSurfacesTest : public GfxDeviceMetalTest
{
protected:
    void SetUp() override
    {
        GfxDeviceMetalTest::SetUp();
        m_Programs.reset(new MetalPassPrograms(*m_Device, MetalProgramFixture("TexturedQuad.metal_vs").c_str(),
                                               MetalProgramFixture("Sampled.metal_fs").c_str()));
        ASSERT_TRUE(m_Programs->Usable());
        m_Quadrants = m_Device->NewTextureId();
        const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        m_Device->UploadTexture2D(m_Quadrants, 2, pixels, 16, 2, 2, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        m_Device->SetSamplerParams(m_Quadrants, 2, 0, 1, 1, false, 0);
    }
    void TearDown() override
    {
        m_Programs.reset();
        GfxDeviceMetalTest::TearDown();
    }
    // A quad over the whole target sampling the id at unit 0.
    void DrawQuad(TextureID id)
    {
        SetUnculledPass(m_Programs->pass);
        DrawTexturedQuad(id);
    }
    size_t CallsOf(metal::EncodedRenderCall::Kind kind)
    {
        size_t calls = 0;
        for (const metal::EncodedRenderCall& call : m_Device->GetDrawEncoder()->GetCalls())
            calls += call.kind == kind ? 1 : 0;
        return calls;
    }
    void BindTarget(RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        RenderSurfaceHandle colors[1] = {color};
        m_Device->BindSurfaces(1, colors, depth, 0, 0);
    }
    void BindBackBuffer() { BindTarget(m_Device->GetBackBufferColor(), m_Device->GetBackBufferDepth()); }
    // The back buffer's pixel at (x, y), rows from the bottom, as RGB.
    Bytes BackBufferRGB(int x, int y)
    {
        Bytes rgba(4, 0);
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba.data()));
        return Bytes{rgba[0], rgba[1], rgba[2]};
    }

    std::unique_ptr<MetalPassPrograms> m_Programs;
    TextureID m_Quadrants = 0;
};

const float kGreenClear[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const Bytes kRed = {255, 0, 0}, kGreenRGB = {0, 255, 0}, kBlueRGB = {0, 0, 255}, kWhite = {255, 255, 255};

TEST_F(MetalSurfacesTest, BindingsReachTheEncoderOnceAndSamplerChangesWaitForTheNextBinding)
{
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(m_Quadrants);
    DrawQuad(m_Quadrants);
    EXPECT_EQ(CallsOf(metal::EncodedRenderCall::kSetFragmentTexture), 1u);
    EXPECT_EQ(CallsOf(metal::EncodedRenderCall::kSetFragmentSamplerState), 1u);
    // Filter 1 on the bound id: the encoder keeps the point sampler until the unit is bound to another id and back.
    m_Device->SetSamplerParams(m_Quadrants, 2, 1, 1, 1, false, 0);
    DrawQuad(m_Quadrants);
    EXPECT_EQ(CallsOf(metal::EncodedRenderCall::kSetFragmentSamplerState), 1u);
    const TextureID other = m_Device->NewTextureId();
    const uint8_t grey[4] = {128, 128, 128, 255};
    m_Device->UploadTexture2D(other, 2, grey, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    m_Device->SetSamplerParams(other, 2, 0, 1, 1, false, 0);
    DrawQuad(other);
    DrawQuad(m_Quadrants);
    const std::vector<metal::EncodedRenderCall>& calls = m_Device->GetDrawEncoder()->GetCalls();
    std::vector<std::string> samplers;
    for (const metal::EncodedRenderCall& call : calls)
        if (call.kind == metal::EncodedRenderCall::kSetFragmentSamplerState)
            samplers.push_back(call.sampler->GetLabel());
    // The second texture shares the first one's point sampler, so only the rebinding shows the new filter.
    EXPECT_EQ(samplers, (std::vector<std::string>{"Sampler_flt0_wrap1", "Sampler_flt1_wrap1"}));
    // After a reset the same id is bound again.
    m_Device->ResetCachedState();
    DrawQuad(m_Quadrants);
    EXPECT_EQ(CallsOf(metal::EncodedRenderCall::kSetFragmentTexture), 4u);
    // A deleted texture is no longer sampled: its draws are skipped, not drawn with a released texture.
    m_Device->DeleteTexture(other);
    EXPECT_EQ(m_Device->GetNativeTexture(other), nullptr);
    EXPECT_NE(m_Device->GetNativeTexture(m_Quadrants), nullptr);
    m_Device->SetTextureDebugName(m_Quadrants, "Quadrants");
    EXPECT_EQ(static_cast<metal::Texture*>(m_Device->GetNativeTexture(m_Quadrants))->GetLabel(), "Quadrants");
    EndFrame(1);
}

// Each face of an uploaded cube is sampled along its own axis: +x (face 0) on the left, -x (face 1) on the right.
TEST_F(MetalSurfacesTest, AnUploadedCubeIsSampledByDirection)
{
    MetalPassPrograms cube(*m_Device, MetalProgramFixture("TexturedQuad.metal_vs").c_str(),
                           MetalProgramFixture("SampledCube.metal_fs").c_str());
    ASSERT_TRUE(cube.Usable());
    const TextureID id = m_Device->NewTextureId();
    const uint8_t faces[6][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255},
                                 {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}};
    m_Device->UploadTextureCube(id, &faces[0][0], 24, 4, 1, kTexFormatRGBA32, 1, 0, 0);
    m_Device->SetSamplerParams(id, 4, 0, 1, 1, false, 0);
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    SetUnculledPass(cube.pass);
    DrawTexturedQuad(id);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(BackBufferRGB(5, 16), kRed);
    EXPECT_EQ(BackBufferRGB(58, 16), kBlueRGB);
    EndFrame(1);
}

TEST_F(MetalSurfacesTest, ARenderTextureIsSampledByItsIdAndAMultisampledIdMovesToTheResolveTexture)
{
    const TextureID id = m_Device->NewTextureId(), depthId = m_Device->NewTextureId();
    RenderSurfaceHandle color = m_Device->NewColorSurface(id, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->NewDepthSurface(depthId, 8, 8, 1, 2, 2, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(m_Device->GetNativeTexture(id), nullptr);
    EXPECT_EQ(static_cast<metal::Texture*>(m_Device->GetNativeTexture(id))->GetPixelFormat(), metal::kPixelFormatBGRA8Unorm);
    EXPECT_EQ(static_cast<MetalRenderSurface*>(depth)->texture->GetPixelFormat(), metal::kPixelFormatDepth32Float);
    EXPECT_EQ(static_cast<MetalRenderSurface*>(depth)->secondTexture->GetPixelFormat(), metal::kPixelFormatStencil8);
    m_Device->SetSamplerParams(id, 2, 0, 1, 1, false, 0);

    BeginFrame(1);
    BindTarget(color, depth);
    m_Device->Clear(kClearColor | kClearDepth, kGreenClear, 1.0f, 0);
    BindBackBuffer();
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(id);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(BackBufferRGB(10, 10), kGreenRGB);
    EndFrame(1);

    // Multisampled: the id holds the multisampled texture until the resolve points the destination's id at the
    // resolve texture.
    const TextureID msaaId = m_Device->NewTextureId(), resolvedId = m_Device->NewTextureId();
    RenderSurfaceHandle msaa = m_Device->NewColorSurface(msaaId, 8, 8, 4, 0, 2, 7, 0);
    RenderSurfaceHandle resolved = m_Device->NewColorSurface(resolvedId, 8, 8, 1, 0, 2, 7, 0);
    const MetalRenderSurface* msaaSurface = static_cast<MetalRenderSurface*>(msaa);
    EXPECT_EQ(static_cast<metal::Texture*>(m_Device->GetNativeTexture(msaaId))->GetSampleCount(), 4u);
    EXPECT_EQ(m_Device->GetNativeTexture(msaaId), msaaSurface->texture.get());
    ASSERT_NE(msaaSurface->secondTexture, nullptr);
    EXPECT_EQ(msaaSurface->secondTexture->GetSampleCount(), 1u);
    EXPECT_NE(m_Device->GetNativeTexture(resolvedId), msaaSurface->secondTexture.get());
    m_Device->ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(m_Device->GetNativeTexture(resolvedId), msaaSurface->secondTexture.get());

    // Deleting a surface drops its id; a discarded surface is not loaded by its next pass.
    m_Device->DiscardSurface(color);
    EXPECT_EQ(static_cast<MetalRenderSurface*>(color)->loadAction, 2);
    m_Device->DeleteSurface(color);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(m_Device->GetNativeTexture(id), nullptr);
    for (RenderSurfaceHandle* surface : {&depth, &msaa, &resolved})
        m_Device->DeleteSurface(*surface);
    EXPECT_EQ(m_Device->GetNativeTexture(depthId), nullptr);
    EXPECT_EQ(m_Device->GetTextures().GetRecordCount(), 1u); // the quadrants
}

// A cube render texture is rendered face by face: each face keeps its own clear, a draw into one face lands as
// it does in a 2D render texture, each face reads back while bound, and the cube is then sampled by direction.
TEST_F(MetalSurfacesTest, ACubeRenderTextureIsRenderedAndReadFaceByFace)
{
    const TextureID cubeId = m_Device->NewTextureId(), depthId = m_Device->NewTextureId(), flatId = m_Device->NewTextureId();
    RenderSurfaceHandle cube = m_Device->NewColorSurface(cubeId, 8, 8, 1, 0, 4, 0, 0);
    RenderSurfaceHandle depth = m_Device->NewDepthSurface(depthId, 8, 8, 1, 4, 2, 0);
    RenderSurfaceHandle flat = m_Device->NewColorSurface(flatId, 8, 8, 1, 0, 2, 0, 0);
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(static_cast<MetalRenderSurface*>(cube)->texture->GetDescriptor().textureType, metal::kTextureTypeCube);
    EXPECT_EQ(static_cast<MetalRenderSurface*>(depth)->texture->GetDescriptor().textureType, metal::kTextureTypeCube);
    m_Device->SetSamplerParams(cubeId, 4, 0, 1, 1, false, 0);
    const float faceColors[6][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    const Bytes faceRGB[6] = {kRed, kBlueRGB, kGreenRGB, {0, 0, 0}, {255, 255, 0}, {0, 255, 255}};
    auto bindFace = [&](int face) {
        RenderSurfaceHandle colors[1] = {cube};
        m_Device->BindSurfaces(1, colors, depth, 0, face);
    };
    auto readTarget = [&](int size) {
        Bytes rgba(size_t(size) * size * 4, 0);
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(0, 0, size, size, rgba.data()));
        return rgba;
    };

    BeginFrame(1);
    for (int face = 0; face < 6; ++face)
    {
        bindFace(face);
        m_Device->Clear(kClearColor | kClearDepth, faceColors[face], 1.0f, 0);
        EXPECT_EQ(m_Device->GetDrawEncoder()->GetPassDescriptor().colorAttachments[0]->slice, uint32_t(face));
        EXPECT_EQ(m_Device->GetDrawEncoder()->GetPassDescriptor().depthAttachment->slice, uint32_t(face));
    }
    // The quadrants drawn into face 3 and into a 2D render texture.
    bindFace(3);
    DrawQuad(m_Quadrants);
    const Bytes drawnFace = readTarget(8);
    BindTarget(flat, nullptr);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(m_Quadrants);
    const Bytes drawnFlat = readTarget(8);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(drawnFace, drawnFlat);
    EXPECT_EQ(Bytes(drawnFace.begin(), drawnFace.begin() + 3), kRed); // the bottom-left texel
    for (int face = 0; face < 6; ++face)
    {
        if (face == 3)
            continue;
        bindFace(face);
        const Bytes rgba = readTarget(8);
        for (size_t pixel = 0; pixel < 64; ++pixel)
            ASSERT_EQ(Bytes(rgba.begin() + pixel * 4, rgba.begin() + pixel * 4 + 3), faceRGB[face]) << "face " << face;
    }
    // The layer reads a face directly too; a seventh face does not exist.
    const metal::Texture& texture = *static_cast<MetalRenderSurface*>(cube)->texture;
    Bytes bgra(4, 0);
    ASSERT_TRUE(texture.GetBytes(bgra.data(), 4, metal::Region{0, 0, 1, 1}, 0, 4));
    EXPECT_EQ((Bytes{bgra[2], bgra[1], bgra[0]}), faceRGB[4]);
    EXPECT_FALSE(texture.GetBytes(bgra.data(), 4, metal::Region{0, 0, 1, 1}, 0, 6));
    // Sampled by direction from the back buffer: +x (face 0) on the left, -x (face 1) on the right.
    MetalPassPrograms sampled(*m_Device, MetalProgramFixture("TexturedQuad.metal_vs").c_str(),
                              MetalProgramFixture("SampledCube.metal_fs").c_str());
    ASSERT_TRUE(sampled.Usable());
    BindBackBuffer();
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    SetUnculledPass(sampled.pass);
    DrawTexturedQuad(cubeId);
    EXPECT_EQ(BackBufferRGB(5, 16), kRed);
    EXPECT_EQ(BackBufferRGB(58, 16), kBlueRGB);
    EndFrame(1);
    for (RenderSurfaceHandle* surface : {&cube, &depth, &flat})
        m_Device->DeleteSurface(*surface);
}

// The host's native textures: one registered under an id is what the id's draws sample; a handle is checked
// before it is retained, so ids and addresses that name nothing change nothing.
TEST_F(MetalSurfacesTest, ANativeTextureRegisteredUnderAnIdIsSampledAndBadHandlesDoNothing)
{
    std::shared_ptr<metal::Texture> native = m_Host.device->NewTexture(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 2, 2, false));
    const uint8_t orange[16] = {32, 128, 255, 255, 32, 128, 255, 255, 32, 128, 255, 255, 32, 128, 255, 255}; // BGRA
    ASSERT_TRUE(native->ReplaceRegion(metal::Region{0, 0, 2, 2}, 0, orange, 8));
    const uint64_t handle = uint64_t(reinterpret_cast<uintptr_t>(native.get()));
    const TextureID id = m_Device->NewTextureId();
    m_Device->RegisterNativeTexture(id, handle);
    EXPECT_EQ(m_Device->GetNativeTexture(id), native.get());
    EXPECT_EQ(native.use_count(), 2); // the device retains it
    m_Device->SetSamplerParams(id, 2, 0, 1, 1, false, 0);

    // Refused: nothing is entered and what was entered stays.
    int stackTexture = 0;
    std::weak_ptr<metal::Texture> gone;
    uint64_t goneHandle = 0;
    {
        std::shared_ptr<metal::Texture> dropped = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 1, 1, false));
        goneHandle = uint64_t(reinterpret_cast<uintptr_t>(dropped.get()));
        gone = dropped;
    }
    ASSERT_TRUE(gone.expired());
    const TextureID fresh = m_Device->NewTextureId();
    struct Case
    {
        const char* name;
        TextureID id;
        void* texture;
    };
    const Case refused[] = {
        {"id 0", 0, native.get()},
        {"no texture", fresh, nullptr},
        {"an address that is no texture", fresh, &stackTexture},
        {"a texture already released", fresh, reinterpret_cast<void*>(uintptr_t(goneHandle))},
    };
    const size_t records = m_Device->GetTextures().GetRecordCount();
    for (const Case& c : refused)
    {
        EXPECT_EQ(m_Device->SetNativeTextureForId(c.id, c.texture), 0) << c.name;
        m_Device->RegisterNativeTexture(c.id == 0 ? 0 : c.id, uint64_t(reinterpret_cast<uintptr_t>(c.texture)));
        EXPECT_EQ(m_Device->GetNativeTexture(fresh), nullptr) << c.name;
        EXPECT_EQ(m_Device->GetTextures().GetRecordCount(), records) << c.name;
    }
    EXPECT_EQ(m_Device->GetNativeTexture(id), native.get());
    EXPECT_EQ(m_Device->SetNativeTextureForId(fresh, native.get()), 1);
    EXPECT_EQ(m_Device->GetNativeTexture(fresh), native.get());

    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(id);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(BackBufferRGB(32, 16), (Bytes{255, 128, 32}));
    EndFrame(1);
    // Handle 0 forgets the id's texture: the device lets go of its two records' references (the frame's
    // encoder keeps its own).
    const long held = native.use_count();
    m_Device->RegisterNativeTexture(id, 0);
    m_Device->RegisterNativeTexture(fresh, 0);
    EXPECT_EQ(m_Device->GetNativeTexture(id), nullptr);
    EXPECT_EQ(native.use_count(), held - 2);
}

// A prepared record is not the id's until the caller enters it; the placeholder of the video textures is made
// once, 4 x 4 BGRA8, bilinear and clamped; the host's entry hands out the surface's id or a new one.
TEST_F(MetalSurfacesTest, PreparedRecordsWaitToBeEnteredAndThePlaceholderIsMadeOnce)
{
    std::shared_ptr<metal::Texture> native = m_Host.device->NewTexture(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 2, 2, false));
    const uint64_t handle = uint64_t(reinterpret_cast<uintptr_t>(native.get()));
    const TextureID id = m_Device->NewTextureId();
    const MetalTextureRecordPool& pool = m_Device->GetTextures().GetPool();
    const size_t freeBefore = pool.GetFreeCount();
    TextureUploadDescription description;
    description.nativeTexture = handle;
    EXPECT_EQ(m_Device->PrepareTextureId(id, &description), id);
    EXPECT_EQ(m_Device->GetNativeTexture(id), nullptr);
    EXPECT_EQ(m_Device->GetTextures().GetPreparedCount(), 1u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore - 1);
    // Entering it takes the prepared record: no second record from the pool.
    m_Device->RegisterNativeTexture(id, handle);
    EXPECT_EQ(m_Device->GetNativeTexture(id), native.get());
    EXPECT_EQ(m_Device->GetTextures().GetPreparedCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore - 1);
    // A preparation that is never entered goes with the id; id 0 prepares nothing.
    const TextureID abandoned = m_Device->NewTextureId();
    m_Device->PrepareTextureId(abandoned, &description);
    m_Device->PrepareTextureId(abandoned, nullptr); // replaces the first
    EXPECT_EQ(m_Device->PrepareTextureId(0, &description), 0u);
    EXPECT_EQ(m_Device->GetTextures().GetPreparedCount(), 1u);
    m_Device->DeleteTexture(abandoned);
    EXPECT_EQ(m_Device->GetTextures().GetPreparedCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore - 1);

    const TextureID first = m_Device->NewTextureId(), second = m_Device->NewTextureId();
    CreateMetalPlaceholderTexture(first);
    CreateMetalPlaceholderTexture(second);
    CreateMetalPlaceholderTexture(0);
    const metal::Texture* placeholder = static_cast<metal::Texture*>(m_Device->GetNativeTexture(first));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(m_Device->GetNativeTexture(second), placeholder);
    EXPECT_EQ(placeholder->GetPixelFormat(), metal::kPixelFormatBGRA8Unorm);
    EXPECT_EQ(placeholder->GetWidth(), 4u);
    EXPECT_EQ(placeholder->GetDescriptor().mipmapLevelCount, 1u);
    const MetalTextures::Record* record = m_Device->GetTextures().Find(first);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((std::vector<int>{record->filter, record->wrap, record->anisotropy, record->flags}), (std::vector<int>{1, 1, 1, 0}));

    // The host's entry: a new id without a surface, the surface's own id with one (given to it the first time).
    std::shared_ptr<metal::Texture> target = m_Host.device->NewTexture(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 4, 4, false));
    const uint32_t loose = RegisterNativeMetalTexture(nullptr, target);
    EXPECT_NE(loose, 0u);
    EXPECT_EQ(m_Device->GetNativeTexture(loose), target.get());
    MetalRenderSurface surface;
    const uint32_t surfaceId = RegisterNativeMetalTexture(&surface, target);
    EXPECT_NE(surfaceId, loose);
    EXPECT_EQ(surface.textureId, surfaceId);
    EXPECT_EQ(RegisterNativeMetalTexture(&surface, native), surfaceId);
    EXPECT_EQ(m_Device->GetNativeTexture(surfaceId), native.get());
    EXPECT_EQ(RegisterNativeMetalTexture(&surface, nullptr), 0u);
    EXPECT_EQ(m_Device->GetNativeTexture(surfaceId), native.get());
}

// A texture made around a native Metal texture: the device prepares the record and the texture's id takes it,
// so the texture's draws sample the native texture.
TEST_F(MetalSurfacesTest, ATextureMadeAroundANativeTextureShowsItUnderItsOwnId)
{
    std::shared_ptr<metal::Texture> native = m_Host.device->NewTexture(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 4, 4, false));
    std::vector<uint8_t> blue(4 * 4 * 4, 0);
    for (size_t pixel = 0; pixel < 16; ++pixel)
        blue[pixel * 4] = blue[pixel * 4 + 3] = 255; // BGRA
    ASSERT_TRUE(native->ReplaceRegion(metal::Region{0, 0, 4, 4}, 0, blue.data(), 16));
    SetGfxDevice(m_Device.get());
    auto* texture = static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_NE(texture, nullptr);
    const size_t prepared = m_Device->GetTextures().GetPreparedCount();
    EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatBGRA32, 0, 1, uint64_t(reinterpret_cast<uintptr_t>(native.get()))));
    EXPECT_EQ(m_Device->GetTextures().GetPreparedCount(), prepared);
    EXPECT_EQ(m_Device->GetNativeTexture(texture->GetTextureID()), native.get());
    m_Device->SetSamplerParams(texture->GetTextureID(), 2, 0, 1, 1, false, 0);
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(texture->GetTextureID());
    const bool rendering = Rendering();
    const Bytes drawn = rendering ? BackBufferRGB(32, 16) : Bytes();
    EndFrame(1);
    DeleteObjectImmediately(texture);
    SetGfxDevice(nullptr);
    if (!rendering)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(drawn, kBlueRGB);
}

TEST_F(MetalSurfacesTest, TheFrameIsReadIntoImagesRowsFromTheBottomAndRefusedOutside)
{
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(m_Quadrants);
    Image whole(64, 32, kTexFormatRGBA32);
    ASSERT_TRUE(m_Device->ReadPixelsIntoImage(whole, 0, 0, 64, 32, 0, 0));
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    auto rgbaAt = [](const PixelImage& image, int x, int y, int bytes) {
        const uint8_t* p = image.GetRowPtr(y) + x * bytes;
        return Bytes{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgbaAt(whole, 0, 0, 4), kRed);
    EXPECT_EQ(rgbaAt(whole, 63, 0, 4), kGreenRGB);
    EXPECT_EQ(rgbaAt(whole, 0, 31, 4), kBlueRGB);
    EXPECT_EQ(rgbaAt(whole, 63, 31, 4), kWhite);

    // Into bytes: the rows either side of the middle, the lower one first.
    Bytes rows(2 * 2 * 4, 0);
    ASSERT_TRUE(m_Device->ReadPixelsRGBA(0, 15, 2, 2, rows.data()));
    EXPECT_EQ(rows, (Bytes{255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}));

    // RGB24 at an offset: the 4 x 4 rectangle around the centre lands at (3, 2); the rest stays as it was.
    Image rgb(10, 10, kTexFormatRGB24);
    std::memset(rgb.GetImageData(), 0x11, size_t(rgb.GetRowBytes()) * 10);
    ASSERT_TRUE(m_Device->ReadPixelsIntoImage(rgb, 30, 14, 4, 4, 3, 2));
    EXPECT_EQ(rgbaAt(rgb, 3, 2, 3), kRed);
    EXPECT_EQ(rgbaAt(rgb, 6, 2, 3), kGreenRGB);
    EXPECT_EQ(rgbaAt(rgb, 3, 5, 3), kBlueRGB);
    EXPECT_EQ(rgbaAt(rgb, 6, 5, 3), kWhite);
    EXPECT_EQ(rgbaAt(rgb, 2, 2, 3), (Bytes{0x11, 0x11, 0x11}));
    EXPECT_EQ(rgbaAt(rgb, 3, 6, 3), (Bytes{0x11, 0x11, 0x11}));

    // Outside the target or the image: false, nothing written.
    const Bytes before(rgb.GetImageData(), rgb.GetImageData() + rgb.GetRowBytes() * 10);
    struct Case
    {
        const char* name;
        int x, y, width, height, destX, destY;
    };
    const Case refused[] = {
        {"past the target's right edge", 62, 0, 4, 4, 0, 0},
        {"below the target", 0, -1, 4, 4, 0, 0},
        {"past the image's top", 0, 0, 4, 4, 0, 7},
        {"an empty rectangle", 0, 0, 0, 4, 0, 0},
    };
    for (const Case& c : refused)
    {
        LogCapture log;
        EXPECT_FALSE(m_Device->ReadPixelsIntoImage(rgb, c.x, c.y, c.width, c.height, c.destX, c.destY)) << c.name;
        EXPECT_EQ(Bytes(rgb.GetImageData(), rgb.GetImageData() + rgb.GetRowBytes() * 10), before) << c.name;
    }
    // The frame goes on on the same targets, loading what was read.
    DrawQuad(m_Quadrants);
    EXPECT_EQ(m_Device->GetDrawEncoder()->GetPassDescriptor().colorAttachments[0]->loadAction, metal::kLoadActionLoad);
    EndFrame(1);
}

TEST_F(MetalSurfacesTest, GrabsCopyEqualFormatsAsTheyAreAndConvertOthers)
{
    const TextureID sameId = m_Device->NewTextureId(), otherId = m_Device->NewTextureId();
    RenderSurfaceHandle same = m_Device->NewColorSurface(sameId, 64, 32, 1, 0, 2, 0, 0);  // BGRA8, as the drawable
    RenderSurfaceHandle other = m_Device->NewColorSurface(otherId, 32, 16, 1, 0, 2, 7, 0); // RGBA8
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(m_Quadrants);
    m_Device->GrabIntoRenderTexture(same, nullptr, 0, 0, 64, 32);
    // The pass goes on after the grab, loading the frame.
    DrawQuad(m_Quadrants);
    EXPECT_EQ(m_Device->GetDrawEncoder()->GetPassDescriptor().colorAttachments[0]->loadAction, metal::kLoadActionLoad);
    // The bottom-right quarter, rows counted from the bottom.
    m_Device->GrabIntoRenderTexture(other, nullptr, 32, 0, 32, 16);
    // A grab needs an open pass: the converted one ended it.
    DrawQuad(m_Quadrants);
    {
        LogCapture log;
        m_Device->GrabIntoRenderTexture(other, nullptr, 40, 0, 32, 16); // past the target's edge
        m_Device->GrabIntoRenderTexture(other, nullptr, 0, 0, 64, 32);  // larger than the render texture
        const std::string text = log.Text();
        size_t errors = 0;
        for (size_t at = text.find("Metal: grab of"); at != std::string::npos; at = text.find("Metal: grab of", at + 1))
            ++errors;
        EXPECT_EQ(errors, 2u) << text;
    }
    DrawQuad(m_Quadrants);
    EndFrame(1);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    const metal::Texture* sameTexture = static_cast<metal::Texture*>(m_Device->GetNativeTexture(sameId));
    const metal::Texture* otherTexture = static_cast<metal::Texture*>(m_Device->GetNativeTexture(otherId));
    // Rows from the top, in each texture's own byte order: the copy keeps the drawable's rows (blue on top).
    Bytes bgra(64 * 32 * 4), rgba(32 * 16 * 4);
    ASSERT_TRUE(sameTexture->GetBytes(bgra.data(), 64 * 4, metal::Region{0, 0, 64, 32}, 0));
    ASSERT_TRUE(otherTexture->GetBytes(rgba.data(), 32 * 4, metal::Region{0, 0, 32, 16}, 0));
    auto rgbOf = [](const Bytes& bytes, int width, int x, int y, bool bgraOrder) {
        const uint8_t* p = &bytes[size_t(y * width + x) * 4];
        return bgraOrder ? Bytes{p[2], p[1], p[0]} : Bytes{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgbOf(bgra, 64, 0, 0, true), kBlueRGB);
    EXPECT_EQ(rgbOf(bgra, 64, 63, 0, true), kWhite);
    EXPECT_EQ(rgbOf(bgra, 64, 0, 31, true), kRed);
    EXPECT_EQ(rgbOf(bgra, 64, 63, 31, true), kGreenRGB);
    // The converted grab: the bottom-right quarter, green, in RGBA order, and only once (the refused ones copied
    // nothing over it).
    EXPECT_EQ(rgbOf(rgba, 32, 0, 0, false), kGreenRGB);
    EXPECT_EQ(rgbOf(rgba, 32, 31, 15, false), kGreenRGB);
    m_Device->DeleteSurface(same);
    m_Device->DeleteSurface(other);
}
} // namespace metalsurfacestest

namespace metalsurfacestest
{
size_t CopiesIn(const metal::CommandBuffer& buffer)
{
    size_t copies = 0;
    for (const metal::EncodedCommand& command : buffer.GetCommands())
        if (command.kind == metal::EncodedCommand::kBlitPass && command.blitEncoder)
            copies += command.blitEncoder->GetCopies().size();
    return copies;
}

// The bound depth goes into a depth render texture of its size, which then reads, by its id, the depth the pass was
// cleared to; the pass goes on loading its targets. Another size, or no bound depth, copies nothing; the layer
// copies depth only into depth.
TEST_F(MetalSurfacesTest, TheBoundDepthIsCopiedIntoADepthTextureOfItsSize)
{
    const TextureID copyId = m_Device->NewTextureId();
    RenderSurfaceHandle color = m_Device->NewColorSurface(m_Device->NewTextureId(), 64, 32, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->NewDepthSurface(0, 64, 32, 1, 2, 2, 0);
    // A depth render texture: a colour surface without a texture, the depth under the texture's id.
    RenderSurfaceHandle copyColor = m_Device->NewColorSurface(0, 64, 32, 1, 0, 2, 1, MetalRenderSurface::kNoBackingTexture);
    RenderSurfaceHandle copyDepth = m_Device->NewDepthSurface(copyId, 64, 32, 1, 2, 2, 0);
    RenderSurfaceHandle smaller = m_Device->NewDepthSurface(m_Device->NewTextureId(), 32, 16, 1, 2, 2, 0);
    m_Device->SetSamplerParams(copyId, 2, 0, 1, 1, false, 0);
    BeginFrame(1);
    BindTarget(color, depth);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor | kClearDepth | kClearStencil, black, 0.25f, 0);
    m_Device->CopyDepthIntoTexture(copyColor, copyDepth);
    m_Device->CopyDepthIntoTexture(nullptr, smaller);
    const std::shared_ptr<metal::CommandBuffer> buffer = MetalCurrentCommandBuffer();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(CopiesIn(*buffer), 1u);
    DrawQuad(m_Quadrants);
    const metal::RenderPassDescriptor& resumed = m_Device->GetDrawEncoder()->GetPassDescriptor();
    EXPECT_EQ(resumed.colorAttachments[0]->loadAction, metal::kLoadActionLoad);
    EXPECT_EQ(resumed.depthAttachment->loadAction, metal::kLoadActionLoad);
    BindBackBuffer();
    m_Device->CopyDepthIntoTexture(copyColor, copyDepth); // the back buffer here has no depth texture
    EXPECT_EQ(CopiesIn(*buffer), 1u);
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    DrawQuad(copyId);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    const Bytes pixel = BackBufferRGB(10, 10);
    EXPECT_NEAR(pixel[0], 0.25f * 255.0f, 2.0f);
    EndFrame(1);

    std::shared_ptr<metal::CommandBuffer> other = m_Host.queue->MakeCommandBuffer();
    std::shared_ptr<metal::BlitCommandEncoder> blit = other->MakeBlitCommandEncoder();
    const metal::Region whole{0, 0, 64, 32};
    EXPECT_FALSE(blit->CopyFromTexture(static_cast<const MetalRenderSurface*>(color)->texture, 0, 0, whole,
                                       static_cast<const MetalRenderSurface*>(copyDepth)->texture, 0, 0, 0, 0));
    EXPECT_FALSE(blit->CopyFromTexture(static_cast<const MetalRenderSurface*>(depth)->texture, 0, 0, whole,
                                       static_cast<const MetalRenderSurface*>(color)->texture, 0, 0, 0, 0));
    for (RenderSurfaceHandle surface : {color, depth, copyColor, copyDepth, smaller})
        m_Device->DeleteSurface(surface);
}
} // namespace metalsurfacestest
