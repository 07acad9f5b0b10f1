#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GLES30/CapsGLES30.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevice/GLES30/SkinningProgramsGLES30.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningGLES30.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The uniform-buffer pool of the device's state record.
UniformBufferPoolGLES30& UniformBuffersGLES30()
{
    static UniformBufferPoolGLES30* pool = new UniformBufferPoolGLES30();
    return *pool;
}

// Streamed chunks of the shared OpenGL ES code stay in client memory on this device.
class ClientStreamingVBO : public DynamicGLES2VBO
{
public:
    explicit ClientStreamingVBO(GfxDeviceGLES& device) : DynamicGLES2VBO(device, true, true) {}
};

bool ContextIsES3()
{
    const GLubyte* version = GetGL().glGetString(GL_VERSION);
    return version != nullptr && strncmp(reinterpret_cast<const char*>(version), "OpenGL ES 3", 11) == 0;
}
} // namespace

GfxDeviceGLES30* GfxDeviceGLES30::Create(int width, int height)
{
    if (!HostInitGLESContext(kGfxRendererOpenGLES30, width, height))
    {
        ErrorString("The OpenGL ES graphics device could not get a context");
        return nullptr;
    }
    if (!ContextIsES3())
    {
        ErrorString("The OpenGL ES 3.0 graphics device needs an OpenGL ES 3.0 context");
        HostDestroyGLESContext(nullptr);
        return nullptr;
    }
    InitCapsGLES30(GetDeviceCapabilities());
    GfxDeviceGLES30* device = new GfxDeviceGLES30();
    device->m_BackColor->width = device->m_BackDepth->width = width;
    device->m_BackColor->height = device->m_BackDepth->height = height;
    device->SetViewport(0, 0, width, height);
    device->OnThreadAttached(false);
    return device;
}

GfxDeviceGLES30::GfxDeviceGLES30()
{
    ConstructDeviceStateGLES30(m_State, &UniformBuffersGLES30());
    LogToConsole("Creating OpenGL ES 3.0 graphics device\n");
    m_Framebuffers.reset(new FramebufferCacheGLES30());
    m_Has3DTextures = true;
    GLint framebuffer = 0;
    GetGL().glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_PlatformFramebuffer = uint32_t(framebuffer);
    ResetCachedState();
    m_Renderer = kGfxRendererOpenGLES30;
    m_BackColor.reset(new DummyRenderSurfaceGLES30(0, 0, true));
    m_BackDepth.reset(new DummyRenderSurfaceGLES30(0, 0, false));
    m_BackColor->backBuffer = m_BackDepth->backBuffer = true;
    SetBackBufferColor(m_BackColor.get());
    SetBackBufferDepth(m_BackDepth.get());
}

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    GetFixedFunctionCachesGLES30().Clear();
    UniformBuffersGLES30().Clear();
    if (m_QuadIndices != nullptr)
        m_QuadIndices->Release();
    m_QuadIndices = nullptr;
    m_StreamingVBO.reset();
    m_SharedDynamic.reset();
    DeleteSkinningProgramsGLES30();
    m_Framebuffers.reset();
    // The pooled buffers belong to this context, which goes now.
    GetDataBufferPool().Clear();
    HostDestroyGLESContext(nullptr);
}

RenderStateOptionsGLES GfxDeviceGLES30::MakeRenderStateOptions() const
{
    RenderStateOptionsGLES options;
    options.hasBlendMinMax = true;
    options.hasTwoSidedStencil = true;
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    if (gles != nullptr && gles->hasDriverAlphaTest)
        options.alphaFunc = GetEntryPointsGLES30().Get<void (*)(uint32_t, float)>(kEPAlphaFuncQCOM);
    return options;
}

BufferRulesGLES GfxDeviceGLES30::GetBufferRules() const
{
    BufferRulesGLES rules;
    rules.mapBufferRange = GetDeviceCapabilities().bufferMappingUsable;
    return rules;
}

FixedFunctionCachesGLES& GfxDeviceGLES30::FixedFunctionCaches() { return GetFixedFunctionCachesGLES30(); }

BoundTargetGLES GfxDeviceGLES30::BoundTarget() const
{
    BoundTargetGLES target;
    target.takesColor = m_Bound == nullptr || m_Bound->setup.FirstColor() != nullptr;
    target.multisampledColor = false;
    return target;
}

bool GfxDeviceGLES30::PrepareTargetForClear()
{
    FlushPendingTargets();
    return BoundTarget().takesColor;
}

void GfxDeviceGLES30::ApplyViewportRect(const int rect[4]) { GetGL().glViewport(rect[0], rect[1], rect[2], rect[3]); }
void GfxDeviceGLES30::ApplyScissorRect(const int rect[4]) { GetGL().glScissor(rect[0], rect[1], rect[2], rect[3]); }

VBO* GfxDeviceGLES30::NewVertexBuffer()
{
    GLES3VBO* buffer = new GLES3VBO(*this);
    buffer->InsertAfter(*m_BufferList);
    return buffer;
}

void GfxDeviceGLES30::DeleteVertexBuffer(VBO* buffer) { delete buffer; }

DynamicVBO& GfxDeviceGLES30::GetSharedDynamicBuffer()
{
    if (m_SharedDynamic == nullptr)
        m_SharedDynamic.reset(new DynamicGLES3VBO(*this));
    return *m_SharedDynamic;
}

DynamicGLES2VBO& GfxDeviceGLES30::GetStreamingVBO()
{
    if (m_StreamingVBO == nullptr)
        m_StreamingVBO.reset(new ClientStreamingVBO(*this));
    return *m_StreamingVBO;
}

void GfxDeviceGLES30::DeclareUniformBuffer(int blockId, int size)
{
    if (m_State.uniformBuffers != nullptr)
        m_State.uniformBuffers->Create(blockId, size);
}

void GfxDeviceGLES30::DeleteTexture(TextureID id)
{
    // The desktop emulator needs one name generated per deletion.
    m_GenNameOnTextureDelete = GetCapsGLES30().isDesktopEmulator;
    GfxDeviceGLES::DeleteTexture(id);
}

GPUSkinningInfo* GfxDeviceGLES30::NewGpuSkinning()
{
    if (!GetDeviceCapabilities().transformFeedbackSkinning)
        return nullptr;
    return new TransformFeedbackSkinningInfo(*this);
}

void GfxDeviceGLES30::DeleteGpuSkinning(GPUSkinningInfo* info) { delete info; }

void GfxDeviceGLES30::SetGpuSkinSource(GPUSkinningInfo* info, const void* vertices, const void* weights, bool dirty)
{
    if (info != nullptr)
        info->SetSourceData(vertices, weights, dirty);
}

void GfxDeviceGLES30::SetGpuSkinBones(GPUSkinningInfo* info, int count, const float* matrices)
{
    if (info == nullptr)
        return;
    info->SetBones(count, matrices);
    ForgetTextureBindings(); // the texture method uploads through a bind of its own
}

void GfxDeviceGLES30::RunGpuSkinning(GPUSkinningInfo* info, bool runNow)
{
    if (info != nullptr)
        info->Skin(runNow);
}

void GfxDeviceGLES30::ForgetTextureBindings()
{
    m_ActiveTextureUnit = -1;
    for (TextureUnitStateGLES& unit : m_State.textureUnits)
        unit.cachedInt = -1;
}

void GfxDeviceGLES30::UseProgramGLES30(uint32_t program) { UseProgramCached(m_State, int(program)); }

void GfxDeviceGLES30::BeginFrame()
{
    m_InsideFrame = true;
    if (!GetDeviceCapsGLESStorage().clearTargetsOnFirstUse)
        return;
    const GLFunctions& gl = GetGL();
    if (m_Bound != m_Default || m_Bound == nullptr)
        BindDefault();
    const bool scissor = m_ScissorEnabled == 1;
    if (scissor)
        gl.glDisable(GL_SCISSOR_TEST);
    gl.glViewport(0, 0, 4096, 4096);
    m_State.renderStates.PrepareColorClear();
    m_State.renderStates.PrepareDepthClear();
    m_State.renderStates.PrepareStencilClear();
    gl.glClearColor(0, 0, 0, 1);
    gl.glClearStencil(0);
    gl.glClearDepthf(1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl.glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
    if (scissor)
        gl.glEnable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame()
{
    if (m_Bound == nullptr)
    {
        // The platform framebuffer's depth is not needed after the frame.
        const GLenum depth = m_PlatformFramebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        GetGL().glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
    GetDataBufferPool().NextFrame();
    m_InsideFrame = false;
}

void GfxDeviceGLES30::ResetImmediateMode()
{
    GfxDeviceGLES::ResetImmediateMode();
}

void GfxDeviceGLES30::ImmEnd()
{
    if (m_ImmVertices.empty())
        return;
    const GLFunctions& gl = GetGL();
    if (m_ImmKind == kImmQuads && m_QuadIndices == nullptr)
    {
        std::vector<uint16_t> indices(kQuadCount * 6);
        for (int quad = 0; quad < kQuadCount; ++quad)
        {
            const uint16_t v = uint16_t(quad * 4);
            const uint16_t corners[6] = {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v};
            memcpy(&indices[size_t(quad) * 6], corners, sizeof(corners));
        }
        const int indexBytes = int(indices.size() * sizeof(uint16_t));
        m_QuadIndices = GetDataBufferPool().Acquire(indexBytes, kDataBufferStaticIndex);
        // A pooled buffer may be larger than the indices: only they are uploaded.
        m_QuadIndices->Upload(indexBytes, indices.data());
    }
    const int bytes = int(m_ImmVertices.size() * sizeof(ImmVertexRecord));
    DataBufferGLES30* vertices = nullptr;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_ImmVertices.data());
    if (bytes >= kPooledImmBytes)
    {
        vertices = GetDataBufferPool().Acquire(bytes, kDataBufferDynamicVertex);
        vertices->Upload(bytes, m_ImmVertices.data());
        vertices->MarkUsed();
        base = nullptr;
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, vertices != nullptr ? vertices->GetName() : 0);
    if (m_QuadIndices != nullptr)
        m_QuadIndices->MarkUsed();
    DrawImmediateBatch(base, m_QuadIndices != nullptr ? m_QuadIndices->GetName() : 0, kQuadCount);
    if (vertices != nullptr)
        vertices->Release();
}

// The GL context's objects are gone: every name is forgotten (never deleted), then every resource is made
// again and the cached state reset.
void GfxDeviceGLES30::ReloadResources()
{
    ForgetLostResources();
    RemakeLostResources();
}

void GfxDeviceGLES30::ForgetLostResources()
{
    // First: a bone buffer the skinning holds goes back to the pool, which is emptied below.
    TransformFeedbackSkinningInfo::ForgetAllNames();
    if (m_QuadIndices != nullptr)
    {
        m_QuadIndices->Invalidate();
        m_QuadIndices->Release();
        m_QuadIndices = nullptr;
    }
    GetDataBufferPool().Clear();
    ForgetAllLostBuffers(*this);
    ForgetAllNativeTextures();
    GlslGpuProgramGLES::ForgetAllNames();
    GetFixedFunctionCachesGLES30().Forget();
    UniformBuffersGLES30().ForgetNames();
    m_Framebuffers->Forget();
    RenderBufferGLES30::ForgetAllNames();
    m_Bound = m_Default = nullptr;
    if (m_StreamingVBO != nullptr)
        m_StreamingVBO->DropApiBuffers();
    if (m_SharedDynamic != nullptr)
        m_SharedDynamic->DropApiBuffers();
}

// The cached state is reset first: it still names the old context's bindings, and the host's surfaces were
// bound behind its back; an upload through a stale texture binding would land in whatever GL has bound.
void GfxDeviceGLES30::RemakeLostResources()
{
    ResetCachedState();
    // Mesh buffers keep copies of their data: they are made again at once.
    ListElement* sentinel = GetBufferListSentinel();
    for (ListElement* element = sentinel->next; element != sentinel; element = element->next)
        static_cast<VBO*>(element)->RebuildApiBuffers();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    m_State.fog.mode = 0;
    ResetCachedState();
}
