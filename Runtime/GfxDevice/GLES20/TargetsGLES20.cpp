// The OpenGL ES 2.0 device's render-surface operations and pixel read-back, over its target state.
#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/ReadbackConversion.h"
#include "Runtime/Image/Image.h"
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
    m_Targets->GrabIntoSurface(static_cast<GLES2Surface*>(color), x, y, width, height);
}

namespace
{
// Whether the rectangle lies inside a target of the given size (64-bit sums).
bool RectInside(int x, int y, int width, int height, int targetWidth, int targetHeight)
{
    return x >= 0 && y >= 0 && width > 0 && height > 0 && int64_t(x) + width <= targetWidth &&
           int64_t(y) + height <= targetHeight;
}
} // namespace

bool GfxDeviceGLES20::ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out)
{
    if (out == nullptr || !RectInside(left, bottom, width, height, GetTargetWidth(), GetTargetHeight()))
        return false;
    return m_Targets->ReadRGBA8(left, bottom, width, height, out);
}

bool GfxDeviceGLES20::ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
                                          int destY)
{
    int format = image.GetFormat();
    int bytesPerPixel = ReadbackBytesPerPixel(format);
    if (bytesPerPixel == 0 || image.IsEmpty())
        return false;
    // The rectangle must fit the image at the destination; nothing is written otherwise.
    if (!RectInside(destX, destY, width, height, image.GetWidth(), image.GetHeight()) ||
        int64_t(image.GetRowBytes()) < int64_t(image.GetWidth()) * bytesPerPixel)
    {
        ErrorString("Reading pixels: the rectangle does not fit the image");
        return false;
    }
    FlushPendingTargets();
    const GLFunctions& gl = GetGL();
    GLint readFormat = 0, readType = 0;
    gl.glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gl.glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    if (format == 4 && readFormat == GL_RGBA && readType == GL_UNSIGNED_BYTE && image.GetWidth() == width &&
        image.GetRowBytes() == width * 4)
        return m_Targets->ReadRGBA8(left, bottom, width, height, image.GetRowPtr(destY) + int64_t(destX) * 4);
    std::vector<uint8_t> scratch(size_t(width) * size_t(height) * 4);
    m_Targets->ReadRGBA8(left, bottom, width, height, scratch.data());
    for (int row = 0; row < height; ++row)
        ConvertRGBA8Row(scratch.data() + size_t(row) * size_t(width) * 4,
                        image.GetRowPtr(destY + row) + int64_t(destX) * bytesPerPixel, width, format);
    return true;
}
