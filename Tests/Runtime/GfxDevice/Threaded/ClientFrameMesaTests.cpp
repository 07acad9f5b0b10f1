// A frame drawn through the device client, without a thread and with its worker thread, reads back the same
// bytes as the same frame drawn on the OpenGL ES 3.0 device directly, on Mesa: immediate quads, combiners, a
// render texture, a mesh through the device's vertex buffer, a chunk through its shared dynamic buffer, fog,
// a display list called twice around a changed global colour and a 6 MB texture streamed in chunks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Math/Vector4.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"

namespace
{
enum
{
    kFrameSize = 64,
    kTargetSize = 16
};

// The combiner stages of this test: a texture replaced into the colour, or the vertex colour modulated by it.
struct FrameStage
{
    TextureID texture;
    uint32_t combiner;
};

bool ResolveFrameStage(const void* stages, int index, const Vitrail::PropertySheet*, CombinerStageValues& out)
{
    const FrameStage& stage = static_cast<const FrameStage*>(stages)[index];
    out = CombinerStageValues();
    out.hasTexture = true;
    out.texture.texture = stage.texture;
    out.texture.flags = 2 | Vitrail::TextureStateRecord::kFlagIdentity;
    for (int i = 0; i < 16; ++i)
        out.texture.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    out.colorCombiner = out.alphaCombiner = stage.combiner;
    return true;
}

const CombinerStageDescription* AsStages(const FrameStage* stage)
{
    return reinterpret_cast<const CombinerStageDescription*>(stage);
}

void Quad(GfxDevice& device, float x0, float y0, float x1, float y1, const float color[4])
{
    device.ImmBegin(2);
    device.ImmSetColor(color[0], color[1], color[2], color[3]);
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& corner : corners)
    {
        device.ImmSetTexCoordAll((corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f, 0);
        device.ImmAddVertex(corner[0], corner[1], 0);
    }
    device.ImmEnd();
}

// A global colour value, read by recorded lists through the sheet lookups.
constexpr int kGlobalColorId = 77;
Vector4f s_GlobalColor(0, 0, 0, 1);
const Vector4f* FindGlobalColor(const Vitrail::PropertySheet*, int, Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceGlobal;
    return &s_GlobalColor;
}

// A mesh quad in the device's fixed colour (its vertex colours are not bound).
VBO* FixedColorQuad(GfxDevice& device, float x0, float y0, float x1, float y1)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, x0, y0, x1, y1, 0);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    VBO* mesh = device.NewVertexBuffer();
    mesh->SetVertexData(ColoredLayout(vertices));
    mesh->SetIndexData({quad, 6, 1});
    mesh->DrawRange(PositionColorBinding(false), 0, 6, kPrimitiveTriangles, 0, 4);
    return mesh;
}

// Clear, plain quads, a textured quad, a quad drawn into a render texture and that texture sampled; then the
// whole frame read back. ids come from the device that owns the API objects.
std::vector<uint8_t> DrawFrame(GfxDevice& device, GfxDevice& idSource)
{
    SetIdentityTransforms(device, kFrameSize);
    const float black[4] = {0, 0, 0, 1}, red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 0.5f}, white[4] = {1, 1, 1, 1};
    device.Clear(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
    GfxBlendState blend;
    blend.srcBlend = 5; // source alpha
    blend.dstBlend = 6; // one minus source alpha
    GfxDepthState depth;
    depth.depthFunc = 8; // always
    device.SetDepthState(device.GetDepthState(depth));
    device.SetBlendState(device.GetBlendState(GfxBlendState()), 0);
    Quad(device, -1, -1, 0, 0, red);
    device.SetBlendState(device.GetBlendState(blend), 0);
    Quad(device, -0.5f, -0.5f, 0.5f, 0.5f, green);
    device.SetBlendState(device.GetBlendState(GfxBlendState()), 0);

    // A 2x2 checker texture, point sampled.
    const uint8_t checker[16] = {255, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    const TextureID texture = idSource.NewTextureId();
    device.UploadTexture2D(texture, 2, checker, 16, 2, 2, 4, 1, 0, 0, 0, 0);
    device.SetSamplerParams(texture, 2, 0, 1, 1, false, 0);
    FrameStage replace = {texture, uint32_t(CombinerWord(0, 1, 0))};
    TextureCombinersHandle textured = device.CreateCombinerProgram(1, AsStages(&replace), nullptr, false, false);
    device.ApplyCombinerProgram(textured, nullptr);
    Quad(device, 0, 0, 1, 1, white);

    // A render texture: a red quad on blue, then sampled into the lower right corner.
    const TextureID targetTexture = idSource.NewTextureId();
    RenderSurfaceHandle target = device.NewColorSurface(targetTexture, kTargetSize, kTargetSize, 1, 0, 2, 0, 0);
    RenderSurfaceHandle targetDepth = device.NewDepthSurface(0, kTargetSize, kTargetSize, 1, 2, 2, 0);
    device.BindSurfaces(1, &target, targetDepth, 0, 0);
    device.SetViewport(0, 0, kTargetSize, kTargetSize);
    const float blue[4] = {0, 0, 1, 1};
    device.Clear(kClearColor | kClearDepth, blue, 1.0f, 0);
    TextureCombinersHandle none = device.CreateCombinerProgram(0, nullptr, nullptr, false, false);
    device.ApplyCombinerProgram(none, nullptr); // no texture stages: the vertex colour
    device.DeleteCombinerProgram(none);
    device.DeleteCombinerProgram(textured);
    FrameStage sampleTarget = {targetTexture, uint32_t(CombinerWord(0, 1, 0))};
    Quad(device, -0.5f, -0.5f, 0.5f, 0.5f, red);
    RenderSurfaceHandle backColor = device.GetBackBufferColor();
    device.BindSurfaces(1, &backColor, device.GetBackBufferDepth(), 0, 0);
    device.SetViewport(0, 0, kFrameSize, kFrameSize);
    TextureCombinersHandle sampled = device.CreateCombinerProgram(1, AsStages(&sampleTarget), nullptr, false, false);
    device.ApplyCombinerProgram(sampled, nullptr);
    Quad(device, 0, -1, 1, 0, white);
    device.DeleteCombinerProgram(sampled);

    // In their vertex colours: a yellow mesh quad above a cyan chunk quad, left of the centre.
    TextureCombinersHandle plain = device.CreateCombinerProgram(0, nullptr, nullptr, false, false);
    device.ApplyCombinerProgram(plain, nullptr);
    std::vector<ColoredVertex> meshVertices, chunkVertices;
    AddRect(meshVertices, -0.5f, 0.5f, 0, 1, 0xFFFF00FFu);
    AddRect(chunkVertices, -0.5f, 0, 0, 0.5f, 0x00FFFFFFu);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    VBO* mesh = device.NewVertexBuffer();
    mesh->SetVertexData(ColoredLayout(meshVertices));
    mesh->SetIndexData({quad, 6, 1});
    mesh->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    DynamicVBO& chunks = device.GetSharedDynamicBuffer();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    const uint32_t chunkChannels = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    EXPECT_TRUE(chunks.ReserveChunk(chunkChannels, 4, 6, kChunkTriangles, &vertexOut, &indexOut));
    if (vertexOut != nullptr && indexOut != nullptr)
    {
        memcpy(vertexOut, chunkVertices.data(), chunkVertices.size() * sizeof(ColoredVertex));
        memcpy(indexOut, quad, sizeof(quad));
        chunks.CommitChunk(4, 6);
        chunks.DrawCommittedChunk(PositionColorBinding());
    }
    // A white quad under linear fog that ends before it: the fog's magenta.
    FogParams fog;
    fog.mode = 1;
    fog.color[0] = fog.color[2] = fog.color[3] = 1;
    fog.start = -1;
    fog.end = -0.5f;
    device.EnableFog(fog);
    Quad(device, -1, 0, -0.5f, 0.5f, white);
    device.DisableFog();

    // The fixed colour from the global value, orange and then violet: through the client a list recorded once
    // and called twice around the change, on the device the colour set directly.
    GfxDeviceClient* client = dynamic_cast<GfxDeviceClient*>(&device);
    ThreadedDisplayList* list = nullptr;
    if (client != nullptr && client->BeginRecording())
    {
        const BoundColorArguments bound = {{{{0, -1}, {0, -1}, {0, -1}, {0, -1}}, kGlobalColorId}, nullptr};
        client->RecordColor(&bound);
        EXPECT_TRUE(client->EndRecording(&list));
    }
    const Vector4f orange(1, 0.5f, 0, 1), violet(0.5f, 0, 1, 1);
    VBO* fixedQuads[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        s_GlobalColor = i == 0 ? orange : violet;
        if (list != nullptr)
            list->Call(*client);
        else
            device.SetFixedColor(&s_GlobalColor.x);
        fixedQuads[i] = FixedColorQuad(device, -1 + 0.25f * float(i), 0.5f, -0.75f + 0.25f * float(i), 0.75f);
    }
    if (list != nullptr)
        list->Release();
    device.DeleteCombinerProgram(plain);

    // A 6 MB texture (more than half the client's ring: it travels in chunks), point sampled into the upper
    // left corner.
    const int bigWidth = 1024, bigHeight = 1536;
    std::vector<uint8_t> big(size_t(bigWidth) * bigHeight * 4);
    for (int y = 0; y < bigHeight; ++y)
        for (int x = 0; x < bigWidth; ++x)
        {
            uint8_t* texel = &big[(size_t(y) * bigWidth + size_t(x)) * 4];
            texel[0] = uint8_t(x);
            texel[1] = uint8_t(y);
            texel[2] = uint8_t(64 + (y >> 8) * 32);
            texel[3] = 255;
        }
    const TextureID bigTexture = idSource.NewTextureId();
    device.UploadTexture2D(bigTexture, 2, big.data(), int(big.size()), bigWidth, bigHeight, 4, 1, 0, 0, 0, 0);
    device.SetSamplerParams(bigTexture, 2, 0, 1, 1, false, 0);
    FrameStage bigStage = {bigTexture, uint32_t(CombinerWord(0, 1, 0))};
    TextureCombinersHandle bigSampled = device.CreateCombinerProgram(1, AsStages(&bigStage), nullptr, false, false);
    device.ApplyCombinerProgram(bigSampled, nullptr);
    Quad(device, -1, 0.75f, -0.75f, 1, white);
    device.DeleteCombinerProgram(bigSampled);

    std::vector<uint8_t> pixels(size_t(kFrameSize) * kFrameSize * 4);
    EXPECT_TRUE(device.ReadPixelsRGBA(0, 0, kFrameSize, kFrameSize, pixels.data()));
    device.DeleteVertexBuffer(mesh);
    for (VBO* quad : fixedQuads)
        device.DeleteVertexBuffer(quad);
    device.DeleteSurface(target);
    device.DeleteSurface(targetDepth);
    device.DeleteTexture(texture);
    device.DeleteTexture(targetTexture);
    device.DeleteTexture(bigTexture);
    return pixels;
}

struct FrameResolver
{
    FrameResolver() : previous(GetCombinerStageResolver())
    {
        SetCombinerStageResolver(&ResolveFrameStage);
        // The installed lookups must outlive the slot, hence static.
        static PropertySheetLookups saved, lookups;
        saved = lookups = GetPropertySheetLookups();
        previousLookups = &saved;
        lookups.findVector = &FindGlobalColor;
        SetPropertySheetLookups(&lookups);
    }
    ~FrameResolver()
    {
        SetCombinerStageResolver(previous);
        SetPropertySheetLookups(previousLookups);
    }
    CombinerStageResolver previous;
    const PropertySheetLookups* previousLookups = nullptr;
};
} // namespace

namespace
{
// The frame through a client over a fresh OpenGL ES 3.0 device made with the flags; the client's worker
// destroys the device with it.
std::vector<uint8_t> DrawThroughClient(uint32_t flags)
{
    GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GfxDevice* real = CreateMesaTestDevice(kGfxRendererOpenGLES30, kFrameSize);
    EXPECT_NE(real, nullptr);
    if (real == nullptr)
        return {};
    GfxDevice* client = CreateGfxDeviceClientOver(real, flags, 0, nullptr);
    EXPECT_NE(client, nullptr);
    if (client == nullptr)
        return {};
    EXPECT_EQ(&GetApiGfxDevice(), real);
    EXPECT_EQ(client->GetRenderer(), kGfxRendererOpenGLES30);
    const std::vector<uint8_t> pixels = DrawFrame(*client, *real);
    delete client;
    SetGfxDevice(previousCurrent);
    EXPECT_FALSE(IsRealGfxDevice(real));
    return pixels;
}
} // namespace

TEST(ClientFrameMesaTest, FrameThroughTheClientEqualsTheDirectDeviceByteForByte)
{
    FrameResolver resolver;
    std::vector<uint8_t> direct;
    {
        std::unique_ptr<GfxDevice> device(CreateMesaTestDevice(kGfxRendererOpenGLES30, kFrameSize));
        if (device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
        direct = DrawFrame(*device, *device);
    }
    // Without a thread the client calls the device; threaded, its worker thread replays the commands, and no
    // OpenGL ES call comes from a thread that does not hold the context.
    const bool checkWasOn = IsGLContextCheckOn();
    SetGLContextCheck(true);
    for (const uint32_t flags : {0u, uint32_t(kGfxClientThreaded)})
    {
        SCOPED_TRACE(flags == 0 ? "direct client" : "threaded client");
        const uint64_t failuresBefore = GetGLContextCheckFailures();
        const std::vector<uint8_t> threaded = DrawThroughClient(flags);
        EXPECT_EQ(GetGLContextCheckFailures(), failuresBefore);
        ASSERT_EQ(direct.size(), threaded.size());
        EXPECT_TRUE(direct == threaded);
        // The frame holds what was drawn: black, red, the blended green, the checker and the render texture.
        auto pixel = [&](const std::vector<uint8_t>& p, int x, int y) {
            const uint8_t* rgba = &p[(size_t(y) * kFrameSize + size_t(x)) * 4];
            return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
        };
        EXPECT_EQ(pixel(threaded, 2, 2), 0xFF0000FFu);                 // red quad, lower left
        EXPECT_EQ(pixel(threaded, 12, 62) & 0xFFFFFF00u, 0x00000000u); // cleared, upper left
        EXPECT_EQ(pixel(threaded, 62, 2) & 0xFFFFFF00u, 0x0000FF00u);  // render texture's blue border
        EXPECT_EQ(pixel(threaded, 40, 24) & 0xFFFFFF00u, 0xFF000000u); // its red quad
        const uint32_t checkerTexel = pixel(threaded, 36, 36) & 0xFFFFFF00u;
        EXPECT_TRUE(checkerTexel == 0xFFFF0000u || checkerTexel == 0x0000FF00u) << std::hex << checkerTexel;
        EXPECT_NE(pixel(threaded, 28, 28), pixel(threaded, 2, 2)) << "green blended over red";
        EXPECT_EQ(pixel(threaded, 24, 56), 0xFFFF00FFu) << "the mesh";
        EXPECT_EQ(pixel(threaded, 24, 40), 0x00FFFFFFu) << "the chunk";
        EXPECT_EQ(pixel(threaded, 8, 40), 0xFF00FFFFu) << "the fogged quad";
        EXPECT_EQ(pixel(threaded, 4, 52), 0xFF8000FFu) << "orange: the list's first call";
        EXPECT_EQ(pixel(threaded, 12, 52), 0x8000FFFFu) << "violet: its second call";
        EXPECT_NE(pixel(threaded, 4, 60) & 0xFFFFFF00u, 0u) << "the large texture";
    }
    SetGLContextCheck(checkWasOn);
}

// Host work that takes the API context from the worker (the present) may load a shader on the way: the program
// is made on the thread that holds the context, not by the worker, which holds none then.
TEST(ClientFrameMesaTest, AProgramMadeWhileTheApiContextIsTakenIsMadeWithTheContext)
{
    GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GfxDevice* real = CreateMesaTestDevice(kGfxRendererOpenGLES30, kFrameSize);
    if (real == nullptr)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
    GfxDevice* client = CreateGfxDeviceClientOver(real, kGfxClientThreaded, 0, nullptr);
    ASSERT_NE(client, nullptr);
    const bool checkWasOn = IsGLContextCheckOn();
    SetGLContextCheck(true);
    const uint64_t failuresBefore = GetGLContextCheckFailures();
    static const char* const kProgram =
        "!!GLES3\n#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n"
        "void main() { gl_Position = _glesVertex; }\n#endif\n"
        "#ifdef FRAGMENT\nuniform lowp vec4 tint;\nlayout(location = 0) out mediump vec4 color;\n"
        "void main() { color = tint; }\n#endif\n";
    {
        client->TakeApiContext();
        GpuProgramCreationRecord record;
        std::unique_ptr<GpuProgram> program(client->CreateProgramFromSource(kProgram, &record));
        EXPECT_TRUE(program && program->IsUsable());
        program.reset();
        client->DropApiContext();
    }
    // Outside the take the worker makes it, as before (and it is let go where the context is held).
    GpuProgramCreationRecord record;
    std::unique_ptr<GpuProgram> program(client->CreateProgramFromSource(kProgram, &record));
    EXPECT_TRUE(program && program->IsUsable());
    client->TakeApiContext();
    program.reset();
    client->DropApiContext();
    EXPECT_EQ(GetGLContextCheckFailures(), failuresBefore);
    SetGLContextCheck(checkWasOn);
    delete client;
    SetGfxDevice(previousCurrent);
}
