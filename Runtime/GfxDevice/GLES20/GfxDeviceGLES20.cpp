#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Utilities/Log.h"

GfxDeviceGLES20* GfxDeviceGLES20::Create(int type, int width, int height)
{
    if (!HostInitGLESContext(type, width, height))
    {
        ErrorString("The OpenGL ES graphics device could not get a context");
        return nullptr;
    }
    InitCapsGLES20(GetDeviceCapabilities());
    GfxDeviceGLES20* device = new GfxDeviceGLES20();
    device->m_ContextType = type;
    // Serving an OpenGL ES 3.0 request, this device still draws as OpenGL ES 2.0: shaders must choose
    // their OpenGL ES 2.0 programs, whatever context the host made.
    device->m_Renderer = kGfxRendererOpenGLES20;
    RenderTargetsGLES20& targets = device->GetTargets();
    targets.BackBufferColor()->width = targets.BackBufferDepth()->width = width;
    targets.BackBufferColor()->height = targets.BackBufferDepth()->height = height;
    device->SetViewport(0, 0, width, height);
    device->OnThreadAttached(false);
    return device;
}

GfxDeviceGLES20::GfxDeviceGLES20()
{
    m_QuadIndices.resize(kQuadIndexCount);
    FillQuadIndicesGLES20(m_QuadIndices.data(), kQuadIndexCount / 6);
    LogToConsole("Creating OpenGLES2.0 graphics device\n");
    m_Targets.reset(new RenderTargetsGLES20(*this));
    ResetCachedState();
    m_Renderer = kGfxRendererOpenGLES20;
    SetBackBufferColor(m_Targets->BackBufferColor());
    SetBackBufferDepth(m_Targets->BackBufferDepth());
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    // The fixed-function programs belong to this device's context.
    GetFixedFunctionCachesGLES20().Clear();
    if (m_QuadIndexBuffer != 0)
        DeleteBuffersGLES(1, &m_QuadIndexBuffer);
    m_StreamingVBO.reset();
    m_Targets.reset();
    HostDestroyGLESContext(nullptr);
}

// The render-state options of the OpenGL ES 2.0 caps and driver.
RenderStateOptionsGLES GfxDeviceGLES20::MakeRenderStateOptions() const
{
    const CapsGLES20& caps = GetCapsGLES20();
    RenderStateOptionsGLES options;
    options.zeroMaskByBlending = caps.zeroMaskByBlending;
    options.msaaColorMaskWorkaround = caps.msaaColorMaskWorkaround;
    options.hasBlendMinMax = caps.hasBlendMinMax;
    options.hasTwoSidedStencil = caps.hasTwoSidedStencil;
    options.skipTrivialAlphaTest = caps.skipTrivialAlphaTest;
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    if (gles != nullptr && gles->hasDriverAlphaTest)
        options.alphaFunc = GetEntryPointsGLES20().Get<void (*)(uint32_t, float)>(kEPAlphaFuncQCOM);
    return options;
}

BufferRulesGLES GfxDeviceGLES20::GetBufferRules() const
{
    const CapsGLES20& caps = GetCapsGLES20();
    BufferRulesGLES rules;
    rules.clientArraysForDynamic = caps.useClientArraysForDynamic;
    rules.clientIndexArrays = caps.useClientIndexArrays;
    rules.mapBuffer = caps.hasMapBuffer;
    rules.mapBufferRange = caps.hasMapBufferRange;
    rules.streamBuffersMapped = caps.streamBuffersMapped;
    return rules;
}

FixedFunctionCachesGLES& GfxDeviceGLES20::FixedFunctionCaches() { return GetFixedFunctionCachesGLES20(); }

void GfxDeviceGLES20::ResetImmediateMode()
{
    if (m_QuadIndexBuffer != 0)
    {
        DeleteBuffersGLES(1, &m_QuadIndexBuffer);
        m_QuadIndexBuffer = 0;
    }
    GfxDeviceGLES::ResetImmediateMode();
}

void GfxDeviceGLES20::ImmEnd()
{
    if (m_ImmVertices.empty())
        return;
    const GLFunctions& gl = GetGL();
    if (m_ImmKind == kImmQuads && m_QuadIndexBuffer == 0)
    {
        gl.glGenBuffers(1, &m_QuadIndexBuffer);
        BindElementBufferGLES(m_QuadIndexBuffer);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kQuadIndexCount / 2 * sizeof(uint16_t)),
                        m_QuadIndices.data(), GL_STATIC_DRAW);
    }
    // Client-side arrays straight from the CPU chunk.
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    DrawImmediateBatch(reinterpret_cast<const uint8_t*>(m_ImmVertices.data()), m_QuadIndexBuffer,
                       kQuadIndexCount / 12);
}

void GfxDeviceGLES20::FlushPendingTargets()
{
    if (m_Targets != nullptr)
        m_Targets->FlushPendingTargets();
}

bool GfxDeviceGLES20::PrepareTargetForClear()
{
    m_Targets->CaptureDefaultFramebuffer();
    FlushPendingTargets();
    return m_Targets->BoundTargetTakesColor();
}

BoundTargetGLES GfxDeviceGLES20::BoundTarget() const
{
    BoundTargetGLES target;
    m_Targets->DescribeBoundColor(target.takesColor, target.multisampledColor);
    return target;
}

void GfxDeviceGLES20::ApplyViewportRect(const int rect[4]) { m_Targets->SetViewport(rect); }
void GfxDeviceGLES20::ApplyScissorRect(const int rect[4]) { m_Targets->SetScissor(rect); }
void GfxDeviceGLES20::ForgetTargetBinding() { m_Targets->ForgetBinding(); }

VBO* GfxDeviceGLES20::NewVertexBuffer()
{
    GLES2VBO* buffer = new GLES2VBO(*this);
    buffer->InsertAfter(*m_BufferList);
    return buffer;
}

void GfxDeviceGLES20::DeleteVertexBuffer(VBO* buffer) { delete buffer; }

DynamicVBO& GfxDeviceGLES20::GetSharedDynamicBuffer() { return GetStreamingVBO(); }

DynamicGLES2VBO& GfxDeviceGLES20::GetStreamingVBO()
{
    if (m_StreamingVBO == nullptr)
        m_StreamingVBO.reset(new DynamicGLES2VBO(*this));
    return *m_StreamingVBO;
}

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
    m_Targets->BeginFrame();
}

void GfxDeviceGLES20::EndFrame()
{
    m_Targets->EndFrame();
    m_InsideFrame = false;
    m_FinishedForUpload = false;
}

// After a lost context every GL name of the old context is dead, and the new context hands the same numbers
// out again: all of them are forgotten (never deleted) before anything is made, so no deletion by an old
// name reaches an object of the new context. Then every graphics resource is made again and the cached
// state reset.
void GfxDeviceGLES20::ReloadResources()
{
    ForgetLostResources();
    RemakeLostResources();
}

void GfxDeviceGLES20::ForgetLostResources()
{
    ForgetAllLostBuffers(*this);
    ForgetAllNativeTextures();
    GlslGpuProgramGLES::ForgetAllNames();
    GetFixedFunctionCachesGLES20().Forget();
    m_Targets->ForgetAllNames();
    m_QuadIndexBuffer = 0;
    if (m_StreamingVBO != nullptr)
        m_StreamingVBO->DropApiBuffers();
}

// The cached state is reset first: it still names the old context's bindings, and the host's surfaces were
// bound behind its back; an upload through a stale texture binding would land in whatever GL has bound.
void GfxDeviceGLES20::RemakeLostResources()
{
    ResetCachedState();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    m_State.fog.mode = 0;
    ResetCachedState();
}

int GfxDeviceGLES20::GetDefaultTargetFormat()
{
    int format = m_Targets->BoundColorFormat();
    return format >= 0 && format < kRTFormatCapsCount && GetDeviceCapabilities().supportsRenderTextureFormat[format]
               ? format
               : 0;
}

int GfxDeviceGLES20::GetDefaultHDRTargetFormat()
{
    return GetDeviceCapabilities().supportsRenderTextureFormat[2] ? 2 : GetDefaultTargetFormat();
}

int GfxDeviceGLES20::GetTargetWidth()
{
    GLES2Surface* color = m_Targets->BoundColor();
    return color != nullptr ? color->width : 0;
}

int GfxDeviceGLES20::GetTargetHeight()
{
    GLES2Surface* color = m_Targets->BoundColor();
    return color != nullptr ? color->height : 0;
}
