// Pixel read-back shared by the OpenGL ES devices: the rectangle is checked against the bound target and the
// destination image before anything is read; each device reads its bound target its own way.
#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/ReadbackConversion.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Whether the rectangle lies inside a target of the given size (64-bit sums).
bool RectInside(int x, int y, int width, int height, int targetWidth, int targetHeight)
{
    return x >= 0 && y >= 0 && width > 0 && height > 0 && int64_t(x) + width <= targetWidth &&
           int64_t(y) + height <= targetHeight;
}
} // namespace

bool GfxDeviceGLES::ReadPixelsRGBA(int left, int bottom, int width, int height, uint8_t* out)
{
    if (out == nullptr || !RectInside(left, bottom, width, height, GetTargetWidth(), GetTargetHeight()))
        return false;
    return ReadBoundRGBA8(left, bottom, width, height, out);
}

bool GfxDeviceGLES::ReadPixelsIntoImage(PixelImage& image, int left, int bottom, int width, int height, int destX,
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
    if (!RectInside(left, bottom, width, height, GetTargetWidth(), GetTargetHeight()))
    {
        ErrorString("Reading pixels: the rectangle lies outside the target");
        return false;
    }
    FlushPendingTargets();
    const GLFunctions& gl = GetGL();
    GLint readFormat = 0, readType = 0;
    gl.glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gl.glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    if (format == 4 && readFormat == GL_RGBA && readType == GL_UNSIGNED_BYTE && image.GetWidth() == width &&
        image.GetRowBytes() == width * 4)
        return ReadBoundRGBA8(left, bottom, width, height, image.GetRowPtr(destY) + int64_t(destX) * 4);
    std::vector<uint8_t> scratch(size_t(width) * size_t(height) * 4);
    if (!ReadBoundRGBA8(left, bottom, width, height, scratch.data()))
        return false;
    for (int row = 0; row < height; ++row)
        ConvertRGBA8Row(scratch.data() + size_t(row) * size_t(width) * 4,
                        image.GetRowPtr(destY + row) + int64_t(destX) * bytesPerPixel, width, format);
    return true;
}
