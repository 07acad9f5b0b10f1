// The Metal device over the layer's GPU on Mesa, driven as the host drives it: created through the host's hooks,
// frames begun on the host's drawable surfaces, the frame's command buffer taken and committed by the host, and
// what was encoded read back as pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalDeviceTest.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalPassPrograms.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
using metaldevicetest::GfxDeviceMetalTest;
const float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

TEST(GfxDeviceMetalCreation, WithoutAHostDeviceThereIsNone)
{
    SetMetalHostHooks(MetalHostHooks());
    LogCapture log;
    EXPECT_EQ(GfxDeviceMetal::Create(750, 1334), nullptr);
    EXPECT_TRUE(log.Contains("Init: screen size 750x1334")) << log.Text();
    EXPECT_TRUE(log.Contains("Metal: the host has no Metal device")) << log.Text();
    EXPECT_FALSE(log.Contains("Initializing Metal device caps")) << log.Text();
}

TEST_F(GfxDeviceMetalTest, CreationKeepsTheHostDeviceClassesAndItsOwnBuffers)
{
    EXPECT_EQ(m_Device->GetRenderer(), kGfxRendererMetal);
    EXPECT_EQ(m_Device->GetDeviceOptionWord(), -1);
    EXPECT_EQ(m_Device->GetNativeDevice(), m_Host.device.get());
    EXPECT_EQ(GetMetalGfxDevice(), m_Device.get());
    EXPECT_EQ(m_Device->GetClassHandleCount(), 14u);
    EXPECT_EQ(GetDeviceCapabilities().vendorString, "Apple");
    EXPECT_EQ(GetDeviceCapabilities().rendererString, m_Host.device->GetName());
    ASSERT_NE(m_Device->GetFogBuffer(), nullptr);
    EXPECT_EQ(m_Device->GetFogBuffer()->GetLength(), 32768u);
    EXPECT_EQ(m_Device->GetFogBuffer()->GetLabel(), "FogConstantBuffer");
    ASSERT_NE(m_Device->GetDefaultAttributeBuffer(), nullptr);
    const float* ones = reinterpret_cast<const float*>(m_Device->GetDefaultAttributeBuffer()->GetContents());
    EXPECT_EQ(std::vector<float>(ones, ones + 4), std::vector<float>(4, 1.0f));
    // The back-buffer records are the device's own.
    EXPECT_EQ(m_Device->GetBackBufferColor(), &m_Device->GetPasses().GetBackBufferColor());
    EXPECT_EQ(m_Device->GetPasses().GetBackBufferDepth().isColor, 0);
}

TEST_F(GfxDeviceMetalTest, AFrameClearedAtItsStartShowsTheColourAndTheNextFrameWithoutAClearIsPoison)
{
    BeginFrame(1);
    EXPECT_EQ(m_Host.frameStarts, 1);
    EXPECT_EQ(m_Device->GetPasses().GetPassState(), MetalRenderPasses::kTargetsSet);
    m_Device->Clear(kClearColor | kClearDepth, kGreen, 1.0f, 0);
    ASSERT_NE(m_Device->GetDrawEncoder(), nullptr);
    EXPECT_EQ(m_Device->GetDrawEncoder()->GetPassDescriptor().colorAttachments[0]->loadAction, metal::kLoadActionClear);
    const std::shared_ptr<metal::CommandBuffer> first = EndFrame(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MetalCurrentCommandBuffer(), nullptr); // the host took it
    std::vector<uint8_t> bgra(4, 0);
    ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 4, metal::Region{0, 0, 1, 1}, 0));
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(bgra, (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(m_Device->GetLastCompletedFrame(), 1u);

    // The drawable is never loaded: a frame that draws without clearing sees the poison, not the last frame.
    BeginFrame(2);
    m_Device->PrepareDraw(false);
    EndFrame(2);
    ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 4, metal::Region{0, 0, 1, 1}, 0));
    EXPECT_EQ(bgra, (std::vector<uint8_t>{metal::kPoisonRGBA[2], metal::kPoisonRGBA[1], metal::kPoisonRGBA[0], 255}));
}

TEST_F(GfxDeviceMetalTest, ReadPixelsRunsTheFrameSoFarAndKeepsTheTargetsForMore)
{
    BeginFrame(1);
    m_Device->Clear(kClearColor, kBlue, 1.0f, 0);
    const std::shared_ptr<metal::CommandBuffer> before = MetalCurrentCommandBuffer();
    const std::vector<uint8_t> rgba = ReadBottomLeft();
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_TRUE(before->IsCommitted());
    ASSERT_NE(MetalCurrentCommandBuffer(), nullptr);
    EXPECT_NE(MetalCurrentCommandBuffer(), before);
    // The next pass on the same targets loads what the read-back saw.
    EXPECT_EQ(m_Device->GetPasses().GetPassState(), MetalRenderPasses::kTargetsSet);
    m_Device->PrepareDraw(false);
    EXPECT_EQ(m_Device->GetDrawEncoder()->GetPassDescriptor().colorAttachments[0]->loadAction, metal::kLoadActionLoad);
    EXPECT_EQ(ReadBottomLeft(), (std::vector<uint8_t>{0, 0, 255, 255}));
    // Refused: outside the target, or nothing to write into.
    std::vector<uint8_t> out(4 * 4, 0);
    EXPECT_FALSE(m_Device->ReadPixelsRGBA(63, 0, 2, 1, out.data()));
    EXPECT_FALSE(m_Device->ReadPixelsRGBA(0, 31, 1, 2, out.data()));
    EXPECT_FALSE(m_Device->ReadPixelsRGBA(0, 0, 1, 1, nullptr));
    EndFrame(1);
}

TEST_F(GfxDeviceMetalTest, AClearInsideAnOpenPassDrawsTheQuadAndUnchangedTargetsKeepThePass)
{
    BeginFrame(1);
    m_Device->PrepareDraw(false);
    const metal::RenderCommandEncoder* encoder = m_Device->GetDrawEncoder();
    ASSERT_NE(encoder, nullptr);
    m_Device->Clear(kClearColor, kGreen, 1.0f, 0);
    EXPECT_EQ(m_Host.quadClears, 1);
    EXPECT_EQ(m_Device->GetDrawEncoder(), encoder);

    const int changes = m_Device->GetLiveStats().renderTargetChanges;
    RenderSurfaceHandle colors[1] = {&m_Device->GetPasses().GetBackBufferColor()};
    m_Device->BindSurfaces(1, colors, &m_Device->GetPasses().GetBackBufferDepth(), 0, 0);
    EXPECT_EQ(m_Device->GetDrawEncoder(), encoder);
    EXPECT_EQ(m_Device->GetLiveStats().renderTargetChanges, changes);

    RenderSurfaceHandle target = m_Device->NewColorSurface(0, 16, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle targetDepth = m_Device->NewDepthSurface(0, 16, 8, 1, 2, 24, 0);
    m_Device->BindSurfaces(1, &target, targetDepth, 0, 0);
    EXPECT_EQ(m_Device->GetLiveStats().renderTargetChanges, changes + 1);
    EXPECT_TRUE(encoder->IsEnded());
    EXPECT_EQ(m_Device->GetTargetWidth(), 16);
    m_Device->DeleteSurface(target);
    m_Device->DeleteSurface(targetDepth);
    EXPECT_EQ(target, nullptr);
    EndFrame(1);
}

// The engine's back-buffer rectangles count rows from the bottom; Metal's from the top. Render targets keep
// theirs, and the device answers the rectangles as they were set.
TEST_F(GfxDeviceMetalTest, BackBufferViewportsAndScissorsCountRowsFromTheTop)
{
    BeginFrame(1);
    m_Device->PrepareDraw(false);
    m_Device->SetViewport(4, 2, 16, 8);
    m_Device->SetScissorRect(1, 3, 10, 5);
    int viewport[4], scissor[4];
    m_Device->GetViewport(viewport);
    m_Device->GetScissorRect(scissor);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{4, 2, 16, 8}));
    EXPECT_EQ(std::vector<int>(scissor, scissor + 4), (std::vector<int>{1, 3, 10, 5}));
    const metal::EncodedRenderCall* lastViewport = nullptr;
    const metal::EncodedRenderCall* lastScissor = nullptr;
    for (const metal::EncodedRenderCall& call : m_Device->GetDrawEncoder()->GetCalls())
    {
        if (call.kind == metal::EncodedRenderCall::kSetViewport)
            lastViewport = &call;
        if (call.kind == metal::EncodedRenderCall::kSetScissorRect)
            lastScissor = &call;
    }
    ASSERT_NE(lastViewport, nullptr);
    ASSERT_NE(lastScissor, nullptr);
    EXPECT_EQ(lastViewport->viewport.originY, 32.0 - 2 - 8);
    EXPECT_EQ(lastViewport->viewport.originX, 4.0);
    EXPECT_EQ(lastScissor->scissor.y, 32u - 3 - 5);

    RenderSurfaceHandle target = m_Device->NewColorSurface(0, 16, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle targetDepth = m_Device->NewDepthSurface(0, 16, 8, 1, 2, 24, 0);
    m_Device->BindSurfaces(1, &target, targetDepth, 0, 0);
    m_Device->PrepareDraw(false);
    m_Device->SetViewport(0, 2, 8, 4);
    EXPECT_EQ(m_Device->GetPasses().GetPassViewport().y, 2);
    m_Device->DeleteSurface(target);
    m_Device->DeleteSurface(targetDepth);
    EndFrame(1);
}

// A pass without programs draws through the generated fixed-function programs: the immediate vertices' colour
// over the lower half, made once for both draws.
TEST_F(GfxDeviceMetalTest, DrawsWithoutPassProgramsUseTheGeneratedFixedFunctionPrograms)
{
    PassProgramsDescription none;
    std::memset(&none, 0, sizeof(none));
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    SetUnculledPass(none);
    EXPECT_FALSE(m_Device->IsProgramBound(1));
    const float red[4] = {1, 0, 0, 1};
    m_Device->SetFixedColor(red); // unused: the vertices bring their colour
    LogCapture log;
    for (int draw = 0; draw < 2; ++draw)
    {
        m_Device->ImmBegin(2);
        m_Device->ImmSetColor(green[0], green[1], green[2], green[3]);
        m_Device->ImmAddVertex(-1, -1, 0.5f);
        m_Device->ImmAddVertex(1, -1, 0.5f);
        m_Device->ImmAddVertex(1, 0, 0.5f);
        m_Device->ImmAddVertex(-1, 0, 0.5f);
        m_Device->ImmEnd();
    }
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    EXPECT_EQ(log.Text(), "");
    size_t draws = 0;
    for (const metal::EncodedRenderCall& call : m_Device->GetDrawEncoder()->GetCalls())
        draws += call.kind == metal::EncodedRenderCall::kDrawIndexedPrimitives ||
                         call.kind == metal::EncodedRenderCall::kDrawPrimitives
                     ? 1
                     : 0;
    EXPECT_EQ(draws, 2u);
    EndFrame(1);
    std::vector<uint8_t> bgra(64 * 32 * 4, 0);
    ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 64 * 4, metal::Region{0, 0, 64, 32}, 0));
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    auto rgba = [&](size_t x, size_t y) {
        const uint8_t* p = &bgra[(y * 64 + x) * 4];
        return std::vector<uint8_t>{p[2], p[1], p[0], p[3]};
    };
    EXPECT_EQ(rgba(1, 1), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(rgba(1, 30), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(rgba(62, 30), (std::vector<uint8_t>{0, 255, 0, 255}));
}

// Frames of draws without pass programs: cleared, the generated programs drawing a full quad.
class GfxDeviceMetalGeneratedTest : public GfxDeviceMetalTest
{
protected:
    void BeginUnprogrammedFrame(uint32_t frame)
    {
        PassProgramsDescription none;
        std::memset(&none, 0, sizeof(none));
        BeginFrame(frame);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor, black, 1.0f, 0);
        SetUnculledPass(none);
    }
    void DrawFullQuad()
    {
        m_Device->ImmBegin(2);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const float* corner : corners)
            m_Device->ImmAddVertex(corner[0], corner[1], 0.5f);
        m_Device->ImmEnd();
    }
};

// The generated programs are made once per key for the process: a new key compiles one text for both stages, a
// key differing in its fragment stage only compiles the fragment's text, and a known key compiles nothing.
TEST_F(GfxDeviceMetalGeneratedTest, GeneratedProgramsAreCompiledOncePerKeyAndStage)
{
    BeginUnprogrammedFrame(1);
    FogParams fog;
    fog.mode = 3; // a key no other test draws with
    fog.density = 0.01f;
    m_Device->EnableFog(fog);
    auto draw = [&](int alphaTest) {
        GfxBlendState blend;
        blend.alphaTest = uint8_t(alphaTest);
        m_Device->SetBlendState(m_Device->GetBlendState(blend), 0.5f);
        DrawFullQuad();
    };
    struct Counts
    {
        size_t vertex = 0, fragment = 0;
        int compiles = 0;
    };
    auto counts = [&] {
        Counts c;
        GfxDeviceMetal::GetFixedFunctionProgramCounts(c.vertex, c.fragment);
        c.compiles = m_Host.device->GetLibraryCompiles();
        return c;
    };
    const Counts before = counts();
    draw(6);
    const Counts first = counts();
    EXPECT_EQ(first.compiles, before.compiles + 1);
    EXPECT_EQ(first.vertex, before.vertex + 1);
    EXPECT_EQ(first.fragment, before.fragment + 1);
    draw(6);
    const Counts again = counts();
    EXPECT_EQ(again.compiles, first.compiles);
    EXPECT_EQ(again.fragment, first.fragment);
    draw(3); // the same vertex program, another alpha test
    const Counts otherTest = counts();
    EXPECT_EQ(otherTest.compiles, first.compiles + 1);
    EXPECT_EQ(otherTest.vertex, first.vertex);
    EXPECT_EQ(otherTest.fragment, first.fragment + 1);
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    m_Device->DisableFog();
    EndFrame(1);
}

// A stage whose colour word names a modifier past 3 (a bundle's bad word) gives a text that does not compile:
// the failure is logged once with the text, kept as null programs, and the key's draws are skipped.
TEST_F(GfxDeviceMetalGeneratedTest, AGeneratedProgramThatFailsIsKeptAndItsDrawsAreSkipped)
{
    BeginUnprogrammedFrame(1);
    MetalTextureStage stage;
    stage.colorCombiner = int32_t(0x01130000u); // replace by the vertex colour, modifier 4
    stage.alphaCombiner = int32_t(0x01030000u);
    m_Device->ApplyTextureStages(&stage, 1);
    LogCapture log;
    const int compiles = m_Host.device->GetLibraryCompiles();
    DrawFullQuad();
    EXPECT_EQ(m_Host.device->GetLibraryCompiles(), compiles + 1);
    EXPECT_NE(log.Text().find("color.rgb = "), std::string::npos) << "the text, line by line: " << log.Text();
    const size_t logged = log.Lines().size();
    DrawFullQuad();
    EXPECT_EQ(m_Host.device->GetLibraryCompiles(), compiles + 1);
    EXPECT_EQ(log.Lines().size(), logged);
    for (const metal::EncodedRenderCall& call : m_Device->GetDrawEncoder()->GetCalls())
        EXPECT_TRUE(call.kind != metal::EncodedRenderCall::kDrawIndexedPrimitives &&
                    call.kind != metal::EncodedRenderCall::kDrawPrimitives);
    EndFrame(1);
}

// The key of a draw: vertex colour and normals from the binding, lights only while lighting is on, at most
// eight units, and the generated-coordinate masks of units past the stage count cleared.
TEST_F(GfxDeviceMetalTest, TheFixedFunctionKeyFollowsTheBindingLightsAndStages)
{
    VertexChannelBinding positionOnly;
    positionOnly.Bind(kShaderChannelVertex, 1);
    VertexChannelBinding colorAndNormal = positionOnly;
    colorAndNormal.Bind(kShaderChannelColor, 2);
    colorAndNormal.Bind(kShaderChannelNormal, 3);

    EXPECT_NE(m_Device->MakeFixedFunctionKey(positionOnly).flags & kFFNoVertexColor, 0);
    const FixedFunctionKey fed = m_Device->MakeFixedFunctionKey(colorAndNormal);
    EXPECT_EQ(fed.flags & kFFNoVertexColor, 0);
    EXPECT_NE(fed.flags & kFFNormals, 0);

    DeviceLight directional, point;
    directional.type = 1;
    point.type = 2;
    m_Device->SetFixedLight(0, directional);
    m_Device->SetFixedLight(1, directional);
    m_Device->DisableLightsFrom(2);
    m_Device->SetFixedLighting(false, false, 0);
    EXPECT_EQ(m_Device->MakeFixedFunctionKey(positionOnly).lightCount, 0);
    m_Device->SetFixedLighting(true, true, 2);
    FixedFunctionKey lit = m_Device->MakeFixedFunctionKey(positionOnly);
    EXPECT_EQ(lit.lightCount, 2);
    EXPECT_EQ(lit.lightTypes, 0x11u);
    EXPECT_EQ(lit.flags & (kFFLighting | kFFSpecular | kFFAllLightsDirectional | kFFColorMaterialAmbientDiffuse),
              kFFLighting | kFFSpecular | kFFAllLightsDirectional | kFFColorMaterialAmbientDiffuse);
    m_Device->SetFixedLight(1, point);
    EXPECT_EQ(m_Device->MakeFixedFunctionKey(positionOnly).flags & kFFAllLightsDirectional, 0);
    m_Device->SetFixedLighting(false, false, 0);

    MetalTextureStage stages[9];
    for (MetalTextureStage& stage : stages)
    {
        stage.texGen = 3; // eye-space positions
        stage.colorCombiner = stage.alphaCombiner = 0x01010103;
    }
    m_Device->ApplyTextureStages(stages, 9);
    FixedFunctionKey textured = m_Device->MakeFixedFunctionKey(positionOnly);
    EXPECT_EQ(textured.unitCount, 8);
    EXPECT_EQ(textured.colorCombiner[7], 0x01010103);
    EXPECT_EQ(textured.texMatrixBits & 0x5555u, 0x5555u); // generated coordinates use their matrices
    EXPECT_EQ(m_Device->GetTextureUnits().GetPositionMask(), 0xFFu);
    m_Device->ApplyTextureStages(stages, 3);
    EXPECT_EQ(m_Device->MakeFixedFunctionKey(positionOnly).unitCount, 3);
    EXPECT_EQ(m_Device->GetTextureUnits().GetPositionMask(), 0x7u);
}

// A pass with Metal programs draws through the shared dynamic buffer: immediate quads (expanded through the
// quad index list) and a strip, each read back from the drawable.
TEST_F(GfxDeviceMetalTest, ImmediateQuadsAndStripsDrawWithThePassPrograms)
{
    MetalPassPrograms programs(*m_Device, MetalProgramFixture("PositionOnly.metal_vs").c_str(),
                               MetalProgramFixture("Green.metal_fs").c_str());
    ASSERT_TRUE(programs.Usable());
    const PassProgramsDescription& pass = programs.pass;

    struct Case
    {
        const char* name;
        int kind;
        std::vector<float> corners; // x, y pairs in clip space
        std::vector<uint8_t> topLeft, bottomLeft;
    };
    const std::vector<uint8_t> green = {0, 255, 0, 255}, black = {0, 0, 0, 255};
    const Case cases[] = {
        {"quad over the lower half", 2, {-1, -1, 1, -1, 1, 0, -1, 0}, black, green},
        {"strip over the upper half", 1, {-1, 0, -1, 1, 1, 0, 1, 1}, green, black},
    };
    uint32_t frame = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BeginFrame(++frame);
        const float clear[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor, clear, 1.0f, 0);
        SetUnculledPass(pass);
        EXPECT_TRUE(m_Device->IsProgramBound(1));
        m_Device->ImmBegin(c.kind);
        for (size_t i = 0; i + 1 < c.corners.size(); i += 2)
            m_Device->ImmAddVertex(c.corners[i], c.corners[i + 1], 0.5f);
        m_Device->ImmEnd();
        EndFrame(frame);
        std::vector<uint8_t> bgra(64 * 32 * 4, 0);
        ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 64 * 4, metal::Region{0, 0, 64, 32}, 0));
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        auto rgba = [&](size_t x, size_t y) {
            const uint8_t* p = &bgra[(y * 64 + x) * 4];
            return std::vector<uint8_t>{p[2], p[1], p[0], p[3]};
        };
        EXPECT_EQ(rgba(1, 1), c.topLeft);
        EXPECT_EQ(rgba(1, 30), c.bottomLeft);
        EXPECT_EQ(rgba(62, 30), c.bottomLeft);
    }
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);

    // A steady draw sends its pipeline and its depth-stencil state once per pass.
    BeginFrame(++frame);
    GfxDepthState always;
    always.depthFunc = 8;
    m_Device->SetDepthState(m_Device->GetDepthState(always));
    m_Device->SetBlendState(m_Device->GetBlendState(GfxBlendState()), 0.0f);
    m_Device->SetPassPrograms(&pass);
    for (int draw = 0; draw < 3; ++draw)
    {
        m_Device->ImmBegin(0);
        m_Device->ImmAddVertex(-1, -1, 0.5f);
        m_Device->ImmAddVertex(1, -1, 0.5f);
        m_Device->ImmAddVertex(-1, 1, 0.5f);
        m_Device->ImmEnd();
    }
    size_t pipelines = 0, depthStates = 0, draws = 0;
    for (const metal::EncodedRenderCall& call : m_Device->GetDrawEncoder()->GetCalls())
    {
        pipelines += call.kind == metal::EncodedRenderCall::kSetRenderPipelineState ? 1 : 0;
        depthStates += call.kind == metal::EncodedRenderCall::kSetDepthStencilState ? 1 : 0;
        draws += call.kind == metal::EncodedRenderCall::kDrawPrimitives ? 1 : 0;
    }
    EXPECT_EQ(draws, 3u);
    EXPECT_EQ(pipelines, 1u);
    EXPECT_EQ(depthStates, 1u);
    EndFrame(frame);
}

// An immediate draw under a vertex program feeds every input the program reads: the colour written shows
// the vertex colour, the normal and both texture coordinates.
TEST_F(GfxDeviceMetalTest, ImmediateDrawsFeedEveryInputOfTheVertexProgram)
{
    MetalPassPrograms programs(*m_Device, MetalProgramFixture("EveryInput.metal_vs").c_str(),
                               MetalProgramFixture("VaryingColor.metal_fs").c_str());
    ASSERT_TRUE(programs.Usable());
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    SetUnculledPass(programs.pass);
    m_Device->ImmBegin(2);
    m_Device->ImmSetColor(1.0f, 0.0f, 0.0f, 1.0f);
    m_Device->ImmSetNormal(0.0f, 0.5f, 0.0f);
    m_Device->ImmSetTexCoord(0, 0.25f, 0.0f, 0.0f);
    m_Device->ImmSetTexCoord(1, 0.0f, 0.5f, 0.0f);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const float* corner : corners)
        m_Device->ImmAddVertex(corner[0], corner[1], 0.5f);
    m_Device->ImmEnd();
    EndFrame(1);
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    std::vector<uint8_t> bgra(4, 0);
    ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 4, metal::Region{10, 10, 1, 1}, 0));
    EXPECT_EQ(bgra[2], 255); // colour
    EXPECT_NEAR(bgra[1], 128, 1); // normal
    EXPECT_NEAR(bgra[0], 191, 1); // texture coordinates 0 and 1
}

// Linear fog from 0 to 1 at depth 0.5 mixes the fog colour half into the half-float colour constant of the
// fragment program; with fog off the constant shows as it is.
TEST_F(GfxDeviceMetalTest, FoggedDrawsMixTheFogColourIntoTheProgramsColour)
{
    MetalPassPrograms programs(*m_Device, MetalProgramFixture("FoggedPosition.metal_vs").c_str(),
                               MetalProgramFixture("FoggedColor.metal_fs").c_str());
    ASSERT_TRUE(programs.Usable());
    programs.vertexTable.AddVector(0, kShaderParamFloat, 4, "_Shift", programs.vertexTable.AddConstantBuffer(0, 16),
                                   nullptr);
    programs.fragmentTable.AddVector(0, 3, 4, "_Color", programs.fragmentTable.AddConstantBuffer(0, 8), nullptr);
    const float shift[4] = {0, 0, 0, 0}, green[4] = {0, 1, 0, 1};
    programs.pass.values[1] = reinterpret_cast<const uint8_t*>(shift);
    programs.pass.values[2] = reinterpret_cast<const uint8_t*>(green);
    FogParams fog;
    fog.mode = 1;
    fog.start = 0.0f;
    fog.end = 1.0f;
    const float red[4] = {1, 0, 0, 1};
    std::memcpy(fog.color, red, sizeof(red));
    std::vector<uint8_t> shown[2];
    for (uint32_t frame = 1; frame <= 2; ++frame)
    {
        m_Color.texture = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 32, false));
        BeginFrame(frame);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor, black, 1.0f, 0);
        if (frame == 1)
            m_Device->EnableFog(fog);
        else
            m_Device->DisableFog();
        SetUnculledPass(programs.pass);
        m_Device->ImmBegin(2);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const float* corner : corners)
            m_Device->ImmAddVertex(corner[0], corner[1], 0.5f);
        m_Device->ImmEnd();
        EndFrame(frame);
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        std::vector<uint8_t> bgra(4, 0);
        ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 4, metal::Region{20, 10, 1, 1}, 0));
        shown[frame - 1] = {bgra[2], bgra[1], bgra[0]};
    }
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    EXPECT_EQ(m_Device->GetFogRecords().GetOffset(), 32);
    ASSERT_EQ(shown[0].size(), 3u);
    EXPECT_NEAR(shown[0][0], 128, 2);
    EXPECT_NEAR(shown[0][1], 128, 2);
    EXPECT_EQ(shown[0][2], 0);
    EXPECT_EQ(shown[1], (std::vector<uint8_t>{0, 255, 0}));
}

// A renderer's own values replace the pass's for its draw only, and the block is emptied by the draw: a colour
// cut to the value's four components (the missing alpha 0) and converted to halves, and a texture; the next
// draw without a block shows the pass's colour or samples the pass's texture again.
TEST_F(GfxDeviceMetalTest, ARenderersOwnColourAndTextureDrawForItsDrawOnly)
{
    MetalPassPrograms colored(*m_Device, MetalProgramFixture("FoggedPosition.metal_vs").c_str(),
                              MetalProgramFixture("FoggedColor.metal_fs").c_str());
    MetalPassPrograms textured(*m_Device, MetalProgramFixture("TexturedQuad.metal_vs").c_str(),
                               MetalProgramFixture("Sampled.metal_fs").c_str());
    ASSERT_TRUE(colored.Usable());
    ASSERT_TRUE(textured.Usable());
    colored.vertexTable.AddVector(0, kShaderParamFloat, 4, "_Shift", colored.vertexTable.AddConstantBuffer(0, 16), nullptr);
    colored.fragmentTable.AddVector(0, 3, 4, "_Color", colored.fragmentTable.AddConstantBuffer(0, 8), nullptr);
    const float shift[4] = {0, 0, 0, 0};
    colored.pass.values[1] = reinterpret_cast<const uint8_t*>(shift);
    colored.pass.values[2] = reinterpret_cast<const uint8_t*>(kGreen);
    textured.fragmentTable.AddTexture(0, 0, "_MainTex", 2, nullptr);
    auto upload = [&](const uint8_t rgba[4]) {
        const TextureID id = m_Device->NewTextureId();
        m_Device->UploadTexture2D(id, 2, rgba, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        m_Device->SetSamplerParams(id, 2, 0, 1, 1, false, 0);
        return id;
    };
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    const TextureID passTexture = upload(red);
    const uint32_t ownTexture = upload(blue);
    const float magenta[3] = {1, 0, 1};
    uint32_t magentaWords[3];
    std::memcpy(magentaWords, magenta, sizeof(magentaWords));

    struct Case
    {
        const char* name;
        MetalPassPrograms* programs;
        const char* property;
        int columns, textureDimension;
        const uint32_t* words;
        size_t wordCount;
        std::vector<uint8_t> ownBGRA, passBGRA;
    };
    const Case cases[] = {
        {"a colour", &colored, "_Color", 3, 0, magentaWords, 3, {255, 0, 255, 0}, {0, 255, 0, 255}},
        {"a texture", &textured, "_MainTex", 1, 2, &ownTexture, 1, {255, 0, 0, 255}, {0, 0, 255, 255}},
    };
    uint32_t frame = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Color.texture = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 32, false));
        BeginFrame(++frame);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor, black, 1.0f, 0);
        SetUnculledPass(c.programs->pass);
        m_Device->BindTexture(2, 0, 0, passTexture, 2, 0.0f); // as the pass's texture values bind it
        auto drawQuad = [&](float left, float right) {
            m_Device->ImmBegin(2);
            const float corners[4][2] = {{left, -1}, {right, -1}, {right, 1}, {left, 1}};
            for (const float* corner : corners)
            {
                m_Device->ImmSetTexCoord(0, 0.5f, 0.5f, 0.0f);
                m_Device->ImmAddVertex(corner[0], corner[1], 0.5f);
            }
            m_Device->ImmEnd();
        };
        RendererPropertyRecord record;
        record.name = Vitrail::FastPropertyName(c.property).index;
        record.columns = uint8_t(c.columns);
        record.textureDimension = uint8_t(c.textureDimension);
        m_Device->SetPerRendererProperties(RendererPropertyBlockView{&record, 1, c.words, c.wordCount});
        drawQuad(-1, 0);
        EXPECT_EQ(m_Device->GetPerRendererRecords().Size(), 0u);
        EXPECT_EQ(m_Device->GetPerRendererValues().Size(), 0u);
        drawQuad(0, 1);
        EndFrame(frame);
        EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
        std::vector<uint8_t> left(4, 0), right(4, 0);
        ASSERT_TRUE(m_Color.texture->GetBytes(left.data(), 4, metal::Region{10, 10, 1, 1}, 0));
        ASSERT_TRUE(m_Color.texture->GetBytes(right.data(), 4, metal::Region{50, 10, 1, 1}, 0));
        EXPECT_EQ(left, c.ownBGRA) << "BGRA: the renderer's own";
        EXPECT_EQ(right, c.passBGRA) << "BGRA: the pass's";
    }
}

// A texture uploaded by id and bound for the pass is sampled by its fragment program; the same texture bound
// again reaches the encoder once, and again after the cached state is forgotten.
TEST_F(GfxDeviceMetalTest, AnUploadedTextureIsSampledAndSentToTheEncoderOnChangeOnly)
{
    MetalPassPrograms programs(*m_Device, MetalProgramFixture("TexturedQuad.metal_vs").c_str(),
                               MetalProgramFixture("Sampled.metal_fs").c_str());
    ASSERT_TRUE(programs.Usable());
    const TextureID id = m_Device->NewTextureId();
    const uint8_t redThenBlue[8] = {255, 0, 0, 255, 0, 0, 255, 255}; // RGBA32, bottom row first
    m_Device->UploadTexture2D(id, 2, redThenBlue, 8, 2, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    m_Device->SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    BeginFrame(1);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor, black, 1.0f, 0);
    SetUnculledPass(programs.pass);
    auto drawQuad = [&] { DrawTexturedQuad(id); };
    drawQuad();
    drawQuad();
    auto textureCalls = [&] {
        size_t calls = 0;
        for (const metal::EncodedRenderCall& call : m_Device->GetDrawEncoder()->GetCalls())
            calls += call.kind == metal::EncodedRenderCall::kSetFragmentTexture ? 1 : 0;
        return calls;
    };
    EXPECT_EQ(textureCalls(), 1u);
    m_Device->ResetCachedState();
    SetUnculledPass(programs.pass);
    drawQuad();
    EXPECT_EQ(textureCalls(), 2u);
    EndFrame(1);
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    EXPECT_EQ(m_Device->GetTextures().Find(id)->wrap, 1);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    std::vector<uint8_t> bgra(64 * 32 * 4, 0);
    ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 64 * 4, metal::Region{0, 0, 64, 32}, 0));
    auto rgb = [&](size_t x, size_t y) {
        const uint8_t* p = &bgra[(y * 64 + x) * 4];
        return std::vector<uint8_t>{p[2], p[1], p[0]};
    };
    EXPECT_EQ(rgb(5, 16), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(rgb(58, 16), (std::vector<uint8_t>{0, 0, 255}));
}

// On a system that swaps stencil faces under a flipped projection, a stencil set for front faces only holds
// the triangle the GPU sees from the back; elsewhere the one it sees from the front.
TEST_F(GfxDeviceMetalTest, AFrontOnlyStencilLandsOnTheBackFaceOnOlderSystemsWithAFlippedProjection)
{
    MetalPassPrograms programs(*m_Device, MetalProgramFixture("PositionOnly.metal_vs").c_str(),
                               MetalProgramFixture("Green.metal_fs").c_str());
    ASSERT_TRUE(programs.Usable());
    m_Depth.texture = m_Host.device->NewTexture(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, 64, 32, false));
    m_Depth.secondTexture = m_Host.device->NewTexture(
        metal::TextureDescriptor::Texture2D(metal::kPixelFormatStencil8, 64, 32, false));
    struct Case
    {
        const char* system;
        bool flip;
    };
    const Case cases[] = {{"9.0", false}, {"8.0", true}};
    std::vector<uint8_t> shown[2];
    uint32_t frame = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.system);
        host::DeviceProfile profile = host::DefaultDeviceProfile();
        profile.systemVersion = c.system;
        host::SetDeviceProfile(profile);
        m_Color.texture = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 32, false));
        BeginFrame(++frame);
        m_Device->SetFlipProjection(c.flip);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
        GfxStencilState frontOnly;
        frontOnly.enabled = 1;
        frontOnly.funcFront = 1; // Never: the face it is on draws nothing
        frontOnly.funcBack = 0;
        m_Device->SetStencilState(m_Device->GetStencilState(frontOnly), 0);
        SetUnculledPass(programs.pass);
        // The left triangle is wound counter-clockwise on screen, the right one clockwise.
        m_Device->ImmBegin(0);
        const float triangles[6][2] = {{-1, -1}, {0, -1}, {-1, 1}, {0.1f, -1}, {0.1f, 1}, {1, -1}};
        for (const float* corner : triangles)
            m_Device->ImmAddVertex(corner[0], corner[1], 0.5f);
        m_Device->ImmEnd();
        EndFrame(frame);
        m_Device->SetFlipProjection(false);
        if (!Rendering())
            break;
        std::vector<uint8_t> bgra(64 * 32 * 4, 0);
        ASSERT_TRUE(m_Color.texture->GetBytes(bgra.data(), 64 * 4, metal::Region{0, 0, 64, 32}, 0));
        // Green of the pixel near each triangle's bottom corner (Metal's row 31 is the bottom).
        shown[frame - 1] = {bgra[(30 * 64 + 2) * 4 + 1], bgra[(30 * 64 + 61) * 4 + 1]};
    }
    host::SetDeviceProfile(host::DefaultDeviceProfile());
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    // Clockwise faces are front faces: the right triangle.
    EXPECT_EQ(shown[0], (std::vector<uint8_t>{255, 0}));
    EXPECT_EQ(shown[1], (std::vector<uint8_t>{0, 255}));
}

// The GPU held behind four frames: each frame takes a buffer no held frame uses (the held ones may still be read),
// nothing is reported complete until the GPU catches up, then the frames run in order through the host's
// handlers (on the GPU's thread), each drawable showing its own frame's clear.
TEST_F(GfxDeviceMetalTest, HeldFramesCompleteInOrderOnceTheGpuCatchesUp)
{
    m_Host.device->SetGpuHold(true);
    std::vector<std::shared_ptr<metal::CommandBuffer>> buffers;
    std::vector<std::shared_ptr<metal::Texture>> drawables;
    for (uint32_t frame = 1; frame <= 4; ++frame)
    {
        m_Color.texture = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 32, false));
        drawables.push_back(m_Color.texture);
        BeginFrame(frame);
        // The fourth frame comes round to the buffer of the device's frame 0, which no GPU work ever held.
        EXPECT_EQ(m_Device->GetConstantBuffers().GetCurrentBuffer()->GetLabel(),
                  "ConstBuffer_" + std::to_string(frame == 4 ? 0 : frame));
        const float colour[4] = {0.25f * float(frame), 0.0f, 0.0f, 1.0f};
        m_Device->Clear(kClearColor, colour, 1.0f, 0);
        buffers.push_back(EndFrame(frame));
    }
    EXPECT_EQ(m_Device->GetLastCompletedFrame(), 0u);
    EXPECT_EQ(m_Host.frameStarts, 4);
    buffers.back()->Complete();
    EXPECT_EQ(m_Device->GetLastCompletedFrame(), 4u);
    EXPECT_EQ(m_Device->GetConstantBuffers().GetCompletedFrame(), 4);
    const metal::GpuCounters counters = m_Host.device->GetGpuCounters();
    EXPECT_EQ(counters.committed, 4u);
    EXPECT_EQ(counters.completed, 4u);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    for (size_t i = 0; i < drawables.size(); ++i)
    {
        std::vector<uint8_t> bgra(4, 0);
        ASSERT_TRUE(drawables[i]->GetBytes(bgra.data(), 4, metal::Region{0, 0, 1, 1}, 0));
        EXPECT_NEAR(bgra[2], 64 * (i + 1) - (i == 3 ? 1 : 0), 1) << i;
    }
}
// A mesh whose positions are rewritten every frame while the GPU lags two frames behind: each frame's draw
// reads its own copy of the dynamic stream (copies 1, 2, 0, 1), so every frame shows its own triangle.
TEST_F(GfxDeviceMetalTest, HeldFramesDrawTheDynamicCopyTheyWereGiven)
{
    MetalPassPrograms programs(*m_Device, MetalProgramFixture("PositionOnly.metal_vs").c_str(),
                               MetalProgramFixture("Green.metal_fs").c_str());
    ASSERT_TRUE(programs.Usable());
    m_Host.device->SetGpuHold(true);
    VBO* mesh = m_Device->NewVertexBuffer();
    mesh->SetStreamMode(0, VBO::kStreamModeDynamic);
    std::vector<float> positions(9, 0.0f);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    data.streams[0].stride = 12;
    data.vertexCount = 3;
    data.data = reinterpret_cast<uint8_t*>(positions.data());
    data.dataSize = positions.size() * sizeof(float);
    mesh->SetVertexData(data);
    const uint16_t indices[3] = {0, 1, 2};
    mesh->SetIndexData(IndexBufferData{indices, 3, 0});
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    // A corner triangle per frame: bottom-left, bottom-right, top-left, top-right (clip space, +y up).
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    std::vector<std::shared_ptr<metal::Texture>> drawables;
    std::vector<std::shared_ptr<metal::CommandBuffer>> committed;
    for (uint32_t frame = 1; frame <= 4; ++frame)
    {
        // Three copies serve a GPU at most two frames behind: the one before last runs now.
        if (frame >= 3)
            committed[frame - 3]->Complete();
        m_Color.texture = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 32, false));
        drawables.push_back(m_Color.texture);
        BeginFrame(frame);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor, black, 1.0f, 0);
        GfxDepthState always;
        always.depthFunc = 8;
        m_Device->SetDepthState(m_Device->GetDepthState(always));
        m_Device->SetBlendState(m_Device->GetBlendState(GfxBlendState()), 0.0f);
        m_Device->SetPassPrograms(&programs.pass);
        VertexStreamWriteView view;
        ASSERT_TRUE(mesh->BeginStreamWrite(view, 0));
        const float x = corners[frame - 1][0], y = corners[frame - 1][1];
        const float triangle[9] = {x, y, 0.5f, x * 0.0f, y, 0.5f, x, y * 0.0f, 0.5f};
        std::memcpy(view.data, triangle, sizeof(triangle));
        mesh->EndStreamWrite(0);
        mesh->DrawRange(binding, 0, 3, kPrimitiveTriangles, 0, 3);
        committed.push_back(EndFrame(frame));
        EXPECT_EQ(m_Device->GetLastCompletedFrame(), frame >= 3 ? frame - 2 : 0u);
    }
    EXPECT_EQ(m_Device->GetDroppedDraws(), 0);
    committed.back()->Complete();
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "the Metal layer has no OpenGL ES context";
    // Texture rows from the top: clip +y is row 0.
    const size_t pixels[4][2] = {{1, 30}, {62, 30}, {1, 1}, {62, 1}};
    for (size_t frame = 0; frame < drawables.size(); ++frame)
    {
        std::vector<uint8_t> bgra(64 * 32 * 4, 0);
        ASSERT_TRUE(drawables[frame]->GetBytes(bgra.data(), 64 * 4, metal::Region{0, 0, 64, 32}, 0));
        for (size_t corner = 0; corner < 4; ++corner)
        {
            const uint8_t green = bgra[(pixels[corner][1] * 64 + pixels[corner][0]) * 4 + 1];
            EXPECT_EQ(green, corner == frame ? 255 : 0) << "frame " << frame + 1 << ", corner " << corner;
        }
    }
    m_Device->DeleteVertexBuffer(mesh);
}
} // namespace
