// Reading the current surface back into memory, for screen shots and tests.
#include <GLES3/gl3.h>
#include <cstring>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLLog.h"
#include "Platform/GL/GLSurface.h"

namespace
{
// Pixel-pack and read-framebuffer state that glReadPixels depends on, set to plain values for one read and
// put back afterwards. The OpenGL ES 3.0 state is touched only on OpenGL ES 3.0 contexts.
class PackStateGuard
{
public:
    PackStateGuard(bool es3, GLuint framebuffer) : m_ES3(es3)
    {
        glGetIntegerv(GL_PACK_ALIGNMENT, &m_Alignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (m_ES3)
        {
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_Framebuffer);
            glGetIntegerv(GL_PACK_ROW_LENGTH, &m_RowLength);
            glGetIntegerv(GL_PACK_SKIP_ROWS, &m_SkipRows);
            glGetIntegerv(GL_PACK_SKIP_PIXELS, &m_SkipPixels);
            glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &m_PackBuffer);
            glPixelStorei(GL_PACK_ROW_LENGTH, 0);
            glPixelStorei(GL_PACK_SKIP_ROWS, 0);
            glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
            // A bound pack buffer would take the pixels (and read the pointer as an offset into it).
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        }
        else
        {
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_Framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        }
    }

    ~PackStateGuard()
    {
        glPixelStorei(GL_PACK_ALIGNMENT, m_Alignment);
        if (m_ES3)
        {
            glPixelStorei(GL_PACK_ROW_LENGTH, m_RowLength);
            glPixelStorei(GL_PACK_SKIP_ROWS, m_SkipRows);
            glPixelStorei(GL_PACK_SKIP_PIXELS, m_SkipPixels);
            glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(m_PackBuffer));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(m_Framebuffer));
        }
        else
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_Framebuffer));
    }

private:
    bool m_ES3;
    GLint m_Alignment = 4;
    GLint m_Framebuffer = 0;
    GLint m_RowLength = 0;
    GLint m_SkipRows = 0;
    GLint m_SkipPixels = 0;
    GLint m_PackBuffer = 0;
};

void FlipRows(unsigned char* pixels, size_t rowBytes, size_t rows)
{
    std::vector<unsigned char> row(rowBytes);
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
    {
        unsigned char* a = pixels + top * rowBytes;
        unsigned char* b = pixels + bottom * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}
} // namespace

bool ReadCurrentSurfacePixels(int x, int y, int width, int height, void* pixels, size_t pixelsSize,
                              GLRowOrder order)
{
    GLContext* context = GLContext::GetCurrent();
    GLSurface* surface = context != nullptr ? context->GetSurface() : nullptr;
    if (surface == nullptr)
    {
        GLLog("Cannot read pixels: no surface is current on this thread");
        return false;
    }
    const int64_t surfaceWidth = surface->GetWidth();
    const int64_t surfaceHeight = surface->GetHeight();
    if (x < 0 || y < 0 || width < 1 || height < 1 || int64_t(x) + width > surfaceWidth ||
        int64_t(y) + height > surfaceHeight)
    {
        GLLog("Cannot read pixels %d, %d, %d x %d: the surface is %lld x %lld", x, y, width, height,
              static_cast<long long>(surfaceWidth), static_cast<long long>(surfaceHeight));
        return false;
    }
    const uint64_t rowBytes = uint64_t(width) * 4;
    const uint64_t needed = rowBytes * uint64_t(height);
    if (pixels == nullptr || pixelsSize < needed)
    {
        GLLog("Cannot read pixels: %llu bytes are needed, the buffer holds %zu", static_cast<unsigned long long>(needed),
              pixels == nullptr ? size_t(0) : pixelsSize);
        return false;
    }

    // Errors left by earlier calls would be taken for the read's own; report them and move on.
    for (int pending = 0; pending < 8; ++pending)
    {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        GLLog("OpenGL ES error 0x%04X was pending before reading pixels", error);
    }
    GLenum error = GL_NO_ERROR;
    {
        PackStateGuard guard(context->GetAPI() >= kGLContextES3, surface->GetFramebuffer());
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        error = glGetError();
    }
    if (error != GL_NO_ERROR)
    {
        GLLog("Cannot read pixels: OpenGL ES error 0x%04X", error);
        return false;
    }
    if (order == kGLRowsTopDown)
        FlipRows(static_cast<unsigned char*>(pixels), size_t(rowBytes), size_t(height));
    return true;
}
