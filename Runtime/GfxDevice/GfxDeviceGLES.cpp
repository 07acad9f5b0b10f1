#include "Runtime/GfxDevice/GfxDeviceGLES.h"

#include <cstring>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLSurface.h"
#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/StateObjectCache.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/Log.h"

struct GfxDeviceGLES::Surface
{
    int width, height;
    bool depth;
};

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The least device draws no geometry: a chunk is never handed out.
class LeastDynamicVBO : public DynamicVBO
{
public:
    bool ReserveChunk(uint32_t, uint32_t, uint32_t, int, void**, void**) override
    {
        ErrorString("Dynamic geometry is not drawn by this device");
        return false;
    }
    void CommitChunk(uint32_t, uint32_t) override {}
    void DrawCommittedChunk(const VertexChannelBinding&) override {}
};

void FillCapabilities(DeviceCapabilities& caps, int type)
{
    const GLFunctions& gl = GetGL();
    auto text = [&gl](GLenum name) {
        const GLubyte* value = gl.glGetString(name);
        return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    };
    caps.rendererString = text(GL_RENDERER);
    caps.vendorString = text(GL_VENDOR);
    caps.versionString = text(GL_VERSION);
    caps.driverVersionString = caps.versionString;
    caps.shaderCaps = 30;
    caps.maxLights = 4;
    GLint value = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &value);
    value = value < 1 ? 1 : (value > 32 ? 32 : value);
    caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = value;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps.maxTextureSize);
    gl.glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &caps.maxCubeMapSize);
    gl.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &caps.maxRenderTextureSize);
    gl.glGetIntegerv(GL_MAX_VARYING_VECTORS, &caps.maxVaryingVectors);
    caps.hasRenderToTexture = true;
    if (type == kGfxRendererOpenGLES30)
        InitGLES3Capabilities(caps);
}
} // namespace

GfxDeviceGLES* GfxDeviceGLES::Create(int type, int width, int height)
{
    GLContextSettings settings;
    settings.api = type == kGfxRendererOpenGLES30 ? kGLContextES3 : kGLContextES2;
    settings.fallBackToES2 = false;
    std::unique_ptr<GLContext> context = GLContext::Create(settings);
    if (context == nullptr)
        return nullptr;
    std::unique_ptr<GLSurface> surface = GLSurface::CreateOffscreen(*context, width, height);
    if (surface == nullptr || !context->MakeCurrent(surface.get()))
    {
        ErrorString("The graphics device could not make its surface current");
        return nullptr;
    }
    GfxDeviceGLES* device = new GfxDeviceGLES();
    device->m_Context = std::move(context);
    device->m_Surface = std::move(surface);
    device->m_Renderer = type;
    device->m_UsesOpenGLTextureCoords = true;
    device->m_BackBufferDepthFormat = 2;
    memcpy(device->m_World, kIdentity, sizeof(kIdentity));
    FillCapabilities(GetDeviceCapabilities(), type);
    device->SetViewport(0, 0, width, height);
    device->OnThreadAttached();
    return device;
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    m_Surface.reset();
    m_Context.reset();
}

void GfxDeviceGLES::ResetCachedState()
{
    const GLFunctions& gl = GetGL();
    gl.glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
    if (m_ScissorEnabled)
        gl.glEnable(GL_SCISSOR_TEST);
    else
        gl.glDisable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    const GLFunctions& gl = GetGL();
    GLbitfield bits = 0;
    if (flags & kClearColor)
    {
        gl.glClearColor(color[0], color[1], color[2], color[3]);
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearDepth)
    {
        gl.glClearDepthf(depth);
        gl.glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil)
    {
        gl.glClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits != 0)
        gl.glClear(bits);
}

const DeviceBlendState* GfxDeviceGLES::GetBlendState(const GfxBlendState& s) { return FindOrAddStateObject(m_BlendStates, s); }
const DeviceDepthState* GfxDeviceGLES::GetDepthState(const GfxDepthState& s) { return FindOrAddStateObject(m_DepthStates, s); }
const DeviceStencilState* GfxDeviceGLES::GetStencilState(const GfxStencilState& s)
{
    return FindOrAddStateObject(m_StencilStates, s);
}
const DeviceRasterState* GfxDeviceGLES::GetRasterState(const GfxRasterState& s)
{
    return FindOrAddStateObject(m_RasterStates, s);
}

void GfxDeviceGLES::SetWorldMatrix(const float m[16]) { memcpy(m_World, m, sizeof(m_World)); }

void GfxDeviceGLES::SetViewMatrix(const float m[16])
{
    memcpy(m_BuiltinValues.matrices[kShaderMatView], m, sizeof(float) * 16);
    memcpy(m_World, kIdentity, sizeof(kIdentity));
}

void GfxDeviceGLES::SetProjectionMatrix(const float m[16])
{
    memcpy(m_BuiltinValues.matrices[kShaderMatProj], m, sizeof(float) * 16);
}

void GfxDeviceGLES::ComputeWorldViewMatrix(float out[16])
{
    MultiplyMatrix4x4(m_BuiltinValues.matrices[kShaderMatView], m_World, out);
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    GetGL().glViewport(x, y, width, height);
}

void GfxDeviceGLES::GetViewport(int out[4]) { memcpy(out, m_Viewport, sizeof(m_Viewport)); }

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    m_ScissorEnabled = true;
    const GLFunctions& gl = GetGL();
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(x, y, width, height);
}

void GfxDeviceGLES::DisableScissor()
{
    m_ScissorEnabled = false;
    GetGL().glDisable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES::GetScissorRect(int out[4]) { memcpy(out, m_Scissor, sizeof(m_Scissor)); }

void GfxDeviceGLES::SetFixedLight(int index, const GfxFixedLight& light)
{
    if (index > 3)
        return;
    SetupLightValues(index, light);
}

VBO* GfxDeviceGLES::NewVertexBuffer()
{
    ErrorString("Vertex buffers are not drawn by this device");
    return nullptr;
}

void GfxDeviceGLES::DeleteVertexBuffer(VBO* buffer) { delete buffer; }

// After a lost context: the buffers forget (2.0) or rebuild (3.0) their API objects, then every graphics
// resource is reloaded and the cached state forgotten.
void GfxDeviceGLES::ReloadResources()
{
    if (m_Renderer == kGfxRendererOpenGLES30)
    {
        for (ListElement* element = m_BufferList->next; element != m_BufferList; element = element->next)
            static_cast<VBO*>(element)->RebuildApiBuffers();
    }
    else
        ForgetAllLostBuffers(*this);
    GetSharedDynamicBuffer().DropApiBuffers();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    ResetCachedState();
}

DynamicVBO& GfxDeviceGLES::GetSharedDynamicBuffer()
{
    static LeastDynamicVBO buffer;
    return buffer;
}

RenderSurfaceHandle GfxDeviceGLES::NewColorSurface(TextureID, int width, int height, int, int, int, int, uint32_t)
{
    return new Surface{width, height, false};
}

RenderSurfaceHandle GfxDeviceGLES::NewDepthSurface(TextureID, int width, int height, int, int, int, uint32_t)
{
    return new Surface{width, height, true};
}

void GfxDeviceGLES::DeleteSurface(RenderSurfaceHandle& surface)
{
    if (surface == m_ActiveColor)
        m_ActiveColor = nullptr;
    if (surface == m_ActiveDepth)
        m_ActiveDepth = nullptr;
    delete static_cast<Surface*>(surface);
    surface = nullptr;
}

void GfxDeviceGLES::BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int)
{
    RenderSurfaceHandle color = count > 0 && colors != nullptr ? colors[0] : nullptr;
    if (color == m_ActiveColor && depth == m_ActiveDepth)
        return;
    m_ActiveColor = color;
    m_ActiveDepth = depth;
    m_Stats.renderTargetChanges += 1;
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveColorSurface(int index) { return index == 0 ? m_ActiveColor : nullptr; }

void GfxDeviceGLES::PresentFrame() { m_Surface->Present(); }

void GfxDeviceGLES::WaitForGpuIdle() { GetGL().glFinish(); }

bool GfxDeviceGLES::ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out)
{
    if (out == nullptr || width <= 0 || height <= 0)
        return false;
    size_t bytes = size_t(uint64_t(width) * uint64_t(height) * 4u);
    return ReadCurrentSurfacePixels(left, bottom, width, height, out, bytes, kGLRowsBottomUp);
}

void* GfxDeviceGLES::GetNativeTexture(TextureID id)
{
    uint64_t handle = 0;
    return FindNativeTexture(id, handle) ? reinterpret_cast<void*>(uintptr_t(handle)) : nullptr;
}

int GfxDeviceGLES::GetTargetWidth() { return m_Surface->GetWidth(); }
int GfxDeviceGLES::GetTargetHeight() { return m_Surface->GetHeight(); }
