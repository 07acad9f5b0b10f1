// The OpenGL ES 2.0 device's render-surface operations and pixel read-back, over its target state.
#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Log.h"

RenderSurfaceHandle GfxDeviceGLES20::NewColorSurface(TextureID id, int width, int height, int samples, int,
                                                     int dimension, int format, uint32_t flags)
{
    return m_Targets->NewColorSurface(id, width, height, samples, dimension, format, flags);
}

RenderSurfaceHandle GfxDeviceGLES20::NewDepthSurface(TextureID id, int width, int height, int samples, int,
                                                     int depthFormat, uint32_t flags)
{
    return m_Targets->NewDepthSurface(id, width, height, samples, depthFormat, flags);
}

void GfxDeviceGLES20::DeleteSurface(RenderSurfaceHandle& surface)
{
    if (surface == nullptr)
        return;
    m_Targets->DestroySurface(static_cast<GLES2Surface*>(surface));
    surface = nullptr;
    ForgetGLState();
}

void GfxDeviceGLES20::BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                                   int face)
{
    TouchState();
    GLES2Surface* surfaces[4] = {};
    int n = count < 0 ? 0 : (count > 4 ? 4 : count);
    for (int i = 0; i < n; ++i)
        surfaces[i] = colors != nullptr ? static_cast<GLES2Surface*>(colors[i]) : nullptr;
    if (!m_Targets->BindTargets(n, surfaces, static_cast<GLES2Surface*>(depth), mipLevel, face))
        return;
    m_Stats.renderTargetChanges += 1;
    ForgetBlendState();
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    m_Targets->ResolveSurface(static_cast<GLES2Surface*>(source), static_cast<GLES2Surface*>(destination));
}

void GfxDeviceGLES20::DiscardSurface(RenderSurfaceHandle& surface)
{
    m_Targets->DiscardSurface(static_cast<GLES2Surface*>(surface));
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveColorSurface(int index)
{
    return index == 0 ? m_Targets->BoundColor() : nullptr;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveDepthSurface() { return m_Targets->BoundDepth(); }

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                            int height)
{
    TouchState();
    m_Targets->GrabIntoSurface(static_cast<GLES2Surface*>(color), x, y, width, height);
}

bool GfxDeviceGLES20::ReadBoundRGBA8(int left, int bottom, int width, int height, uint8_t* out)
{
    return m_Targets->ReadRGBA8(left, bottom, width, height, out);
}
