// A lost context for real: the host replaces the device's OpenGL ES context by a new one (no shared objects),
// so the new context hands out the same object names again. Every resource must draw afterwards, whatever
// order it was made and remade in.
#include <algorithm>
#include <array>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLSurface.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"

namespace
{
// The host's context and surface, replaced by a fresh pair when the test loses the context.
struct ReplaceableHost
{
    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLSurface> surface;
    int width = 0, height = 0;
    bool lose = false;
    int replacements = 0;

    bool MakeNew()
    {
        GLContextSettings settings;
        settings.api = kGLContextES2;
        settings.fallBackToES2 = false;
        std::unique_ptr<GLContext> fresh = GLContext::Create(settings);
        if (fresh == nullptr)
            return false;
        std::unique_ptr<GLSurface> freshSurface = GLSurface::CreateOffscreen(*fresh, width, height);
        if (freshSurface == nullptr || !fresh->MakeCurrent(freshSurface.get()))
            return false;
        surface.reset();
        context.reset();
        context = std::move(fresh);
        surface = std::move(freshSurface);
        return true;
    }
};
ReplaceableHost* s_Host = nullptr;

HostGLESEntries ReplaceableEntries()
{
    HostGLESEntries entries;
    entries.initContext = [](int, int width, int height) {
        s_Host->width = width;
        s_Host->height = height;
        return s_Host->context != nullptr || s_Host->MakeNew();
    };
    entries.makeContextCurrent = [] { s_Host->context->MakeCurrent(s_Host->surface.get()); };
    entries.destroyContext = [](void* context) {
        GLContext::ClearCurrent();
        s_Host->surface.reset();
        s_Host->context.reset();
        return context;
    };
    entries.isValidState = [] { return !s_Host->lose; };
    entries.handleInvalidState = [](bool& lost) {
        lost = s_Host->lose;
        s_Host->lose = false;
        if (lost && !s_Host->MakeNew())
            return false;
        s_Host->replacements += lost ? 1 : 0;
        return true;
    };
    entries.presentFrame = [] {};
    return entries;
}

// What the engine's reload slots do with the test's resources, in the order the test picks.
struct Resources
{
    GfxDeviceGLES20* device = nullptr;
    std::vector<TextureID> textures;
    std::vector<std::array<uint8_t, 4>> colors;
    std::vector<int> reloadOrder;
    TextureID targetTexture = 0;
    RenderSurfaceHandle target = nullptr;
    std::string programText;
    std::unique_ptr<GpuProgram> program;
    std::unique_ptr<GpuProgramCreationRecord> record;

    void Upload(size_t i) { device->UploadTexture2D(textures[i], 2, colors[i].data(), 4, 1, 1, 4, 1, 0, 0, 0, 0); }
    void MakeProgram()
    {
        record = std::make_unique<GpuProgramCreationRecord>();
        program.reset(CreateProgramFromSource(programText.c_str(), kGfxRendererOpenGLES20, *record));
    }
};
Resources* s_Resources = nullptr;

void LostContextReloadTextures(bool unload, bool reload, int)
{
    for (int i : s_Resources->reloadOrder)
    {
        // As the texture classes do: release the device texture, then upload again.
        if (unload)
            s_Resources->device->DeleteTexture(s_Resources->textures[size_t(i)]);
        if (reload)
            s_Resources->Upload(size_t(i));
    }
}

void LostContextReloadShaders()
{
    s_Resources->program.reset();
    s_Resources->MakeProgram();
}

void LostContextRecreateRenderTextures()
{
    s_Resources->device->DeleteSurface(s_Resources->target);
    s_Resources->target = s_Resources->device->NewColorSurface(s_Resources->targetTexture, 16, 16, 1, 0, 2, 0, 0);
}

const char kTintProgram[] =
    "!!GLES\n#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nuniform lowp vec4 tint;\nvoid main() { gl_FragColor = tint; }\n#endif\n";

class LostContextTest : public GLES2BufferTest
{
protected:
    void SetUp() override
    {
        s_Host = &m_Host;
        SetHostGLESEntries(ReplaceableEntries());
        GLES2BufferTest::SetUp();
        if (m_Device == nullptr)
            return;
        s_Resources = &m_Resources;
        m_Resources.device = m_Device.get();
        SetReloadAllTexturesSlot(&LostContextReloadTextures);
        SetReloadAllShadersSlot(&LostContextReloadShaders);
        SetRecreateAllRenderTexturesSlot(&LostContextRecreateRenderTextures);
    }
    void TearDown() override
    {
        SetReloadAllTexturesSlot(nullptr);
        SetReloadAllShadersSlot(nullptr);
        SetRecreateAllRenderTexturesSlot(nullptr);
        if (m_Device != nullptr)
        {
            m_Resources.program.reset();
            Device().DeleteSurface(m_Resources.target);
            for (TextureID id : m_Resources.textures)
                Device().DeleteTexture(id);
        }
        GLES2BufferTest::TearDown();
        ResetHostGLESEntries();
        s_Resources = nullptr;
        s_Host = nullptr;
    }

    void LoseContext()
    {
        m_Host.lose = true;
        ASSERT_FALSE(Device().IsValidState());
        int before = m_Host.replacements;
        ASSERT_TRUE(Device().HandleInvalidState());
        ASSERT_EQ(m_Host.replacements, before + 1);
        Device().SetViewport(0, 0, kSize, kSize);
    }

    // Draws with the pass program (tint blue) over the middle quarter.
    void DrawProgram()
    {
        std::vector<float> packed(record().parameters->GetValueParams().size() * 4 + 4, 0.0f);
        for (size_t i = 0; i + 3 < packed.size(); i += 4)
            packed[i + 2] = packed[i + 3] = 1.0f;
        PassProgramsDescription pass;
        pass.programs[1] = m_Resources.program.get();
        pass.parameters[1] = record().parameters.get();
        pass.values[1] = reinterpret_cast<const uint8_t*>(packed.data());
        pass.valueSizes[1] = packed.size() * sizeof(float);
        Device().SetPassPrograms(&pass);
        const float half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Device().SetWorldMatrix(half);
        FullQuad();
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Device().SetWorldMatrix(identity);
        Device().ApplyTextureStages(nullptr, 0);
    }
    GpuProgramCreationRecord& record() { return *m_Resources.record; }

    // Every resource draws what it should: each texture, the render texture after drawing into it, the
    // pass program, a fixed-function colour and a mesh buffer.
    void ExpectEverythingDraws(const char* when)
    {
        for (size_t i = 0; i < m_Resources.textures.size(); ++i)
        {
            ClearTo(0, 0, 0, 1);
            DrawTexturedQuad(Device(), m_Resources.textures[i]);
            const std::array<uint8_t, 4>& c = m_Resources.colors[i];
            EXPECT_EQ(Pixel(16, 16), uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3])
                << when << ": texture " << i;
        }

        ASSERT_NE(m_Resources.target, nullptr) << when;
        Device().BindSurfaces(1, &m_Resources.target, nullptr, 0, -1);
        Device().SetViewport(0, 0, 16, 16);
        ClearTo(1, 0, 1, 1);
        RenderSurfaceHandle back = Device().GetBackBufferColor();
        Device().BindSurfaces(1, &back, Device().GetBackBufferDepth(), 0, -1);
        Device().SetViewport(0, 0, kSize, kSize);
        ClearTo(0, 0, 0, 1);
        DrawTexturedQuad(Device(), m_Resources.targetTexture);
        EXPECT_EQ(Pixel(16, 16), 0xFF00FFFFu) << when << ": render texture";

        ASSERT_TRUE(m_Resources.program && m_Resources.program->IsUsable()) << when;
        ClearTo(0, 0, 0, 1);
        DrawProgram();
        EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu) << when << ": program";
        EXPECT_EQ(Pixel(2, 2), 0x000000FFu) << when << ": program";

        ClearTo(0, 0, 0, 1);
        Device().ImmSetColor(1, 1, 0, 1);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), 0xFFFF00FFu) << when << ": fixed function";

        ClearTo(0, 0, 0, 1);
        m_Mesh->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(Pixel(16, 16), 0x00FFFFFFu) << when << ": mesh";
    }

    ReplaceableHost m_Host;
    Resources m_Resources;
    GLES2VBO* m_Mesh = nullptr;
};
} // namespace

TEST_F(LostContextTest, EveryResourceDrawsAfterTheContextIsReplacedInAnyOrder)
{
    // Made B, A, C (names 1, 2, 3 in the first context) and remade in every order.
    const uint8_t colors[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int i : {1, 0, 2})
    {
        m_Resources.textures.push_back(Device().NewTextureId());
        m_Resources.colors.push_back({colors[i][0], colors[i][1], colors[i][2], colors[i][3]});
        m_Resources.Upload(m_Resources.textures.size() - 1);
    }
    m_Resources.targetTexture = Device().NewTextureId();
    m_Resources.target = Device().NewColorSurface(m_Resources.targetTexture, 16, 16, 1, 0, 2, 0, 0);
    m_Resources.programText = kTintProgram;
    m_Resources.MakeProgram();
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 1, 1, 0x00FFFFFF);
    m_Mesh = &NewMesh(vertices, {0, 1, 2, 0, 2, 3});
    ExpectEverythingDraws("before");

    std::vector<int> order = {0, 1, 2};
    do
    {
        m_Resources.reloadOrder = order;
        LoseContext();
        ExpectEverythingDraws(("reloaded in order " + std::to_string(order[0]) + std::to_string(order[1]) +
                               std::to_string(order[2]))
                                  .c_str());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(LostContextTest, PipelineStatesApplyAgainInTheNewContext)
{
    // Additive blending, no culling, depth test off: a quad of half red over half red is full red.
    GfxPipelineState description;
    description.blend.srcBlend = description.blend.srcBlendAlpha = 1;
    description.blend.dstBlend = description.blend.dstBlendAlpha = 1;
    description.raster.cullMode = 0;
    description.depth.depthFunc = 0;
    const DevicePipelineState* additive = Device().GetPipelineState(description);
    auto drawHalfRedTwice = [&] {
        ClearTo(0.5f, 0, 0, 1);
        Device().SetPipelineState(additive, 0, 0, true);
        Device().ImmSetColor(0.5f, 0, 0, 1);
        FullQuad();
        return Channel(16, 16, 0);
    };
    EXPECT_EQ(drawHalfRedTwice(), 255);

    LoseContext();
    // The new context starts with blending off: the same handle must reach GL again.
    GLboolean blending = GL_TRUE;
    GetGL().glGetBooleanv(GL_BLEND, &blending);
    ASSERT_EQ(blending, GL_FALSE);
    {
        CountGLCalls calls;
        Device().SetPipelineState(additive, 0, 0, true);
        EXPECT_EQ(calls["glBlendFuncSeparate"], 1u);
        EXPECT_EQ(calls["glDepthMask"], 1u); // the new context's reset left depth writes off
    }
    EXPECT_EQ(drawHalfRedTwice(), 255);
}
