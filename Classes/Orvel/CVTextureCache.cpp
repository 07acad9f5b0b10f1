#include "Classes/Orvel/CVTextureCache.h"

#include <algorithm>
#include <vector>

#include "Classes/Orvel/RenderingState.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/HostPixelBuffer.h"
#include "Runtime/Utilities/Log.h"

struct VideoTexture
{
    VideoTextureCache* cache;
    GLuint name;
};

struct VideoTextureCache
{
    std::vector<VideoTexture*> live;
    std::vector<GLuint> released;
};

namespace
{
void CheckVideoGLError(int line)
{
    const GLenum error = GetGL().glGetError();
    if (error != GL_NO_ERROR)
        LogToConsole("OpenGLES error 0x%04X in %s:%i\n", error, "CVTextureCache.cpp", line);
}
#define VIDEO_GL_CHK(expr) \
    do \
    { \
        expr; \
        CheckVideoGLError(__LINE__); \
    } while (0)

void DeleteNames(std::vector<GLuint>& names)
{
    if (!names.empty())
        VIDEO_GL_CHK(GetGL().glDeleteTextures(static_cast<GLsizei>(names.size()), names.data()));
    names.clear();
}
} // namespace

bool HostVideoTextureCacheSupported() { return true; }

VideoTextureCache* MakeVideoTextureCache()
{
    const int api = OrvelSelectedRenderingAPI();
    if ((api != apiOpenGLES2 && api != apiOpenGLES3) || GLContext::GetCurrent() == nullptr)
        return nullptr;
    return new VideoTextureCache();
}

void FlushVideoTextureCache(VideoTextureCache* cache)
{
    if (cache != nullptr)
        DeleteNames(cache->released);
}

void ReleaseVideoTextureCache(VideoTextureCache* cache)
{
    if (cache == nullptr)
        return;
    for (VideoTexture* texture : cache->live)
    {
        cache->released.push_back(texture->name);
        delete texture;
    }
    cache->live.clear();
    DeleteNames(cache->released);
    delete cache;
}

VideoTexture* VideoTextureFromImage(VideoTextureCache* cache, const host::HostPixelBuffer* image, int width, int height)
{
    if (cache == nullptr || image == nullptr)
        return nullptr;
    if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) != image->width || static_cast<uint32_t>(height) != image->height ||
        image->bytes.size() != uint64_t{image->bytesPerRow} * image->height || image->bytesPerRow < image->width * 4)
    {
        LogToConsole("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d", -6661);
        return nullptr;
    }
    // BGRA rows to tightly packed RGBA.
    std::vector<uint8_t> rgba(size_t{image->width} * image->height * 4);
    for (uint32_t y = 0; y < image->height; ++y)
    {
        const uint8_t* source = image->bytes.data() + size_t{y} * image->bytesPerRow;
        uint8_t* target = rgba.data() + size_t{y} * image->width * 4;
        for (uint32_t x = 0; x < image->width; ++x, source += 4, target += 4)
        {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
    const GLFunctions& gl = GetGL();
    GLuint name = 0;
    VIDEO_GL_CHK(gl.glGenTextures(1, &name));
    VIDEO_GL_CHK(gl.glBindTexture(GL_TEXTURE_2D, name));
    VIDEO_GL_CHK(gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    VIDEO_GL_CHK(gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    auto* texture = new VideoTexture{cache, name};
    cache->live.push_back(texture);
    return texture;
}

void ReleaseVideoTexture(VideoTexture* texture)
{
    if (texture == nullptr)
        return;
    VideoTextureCache* cache = texture->cache;
    cache->live.erase(std::remove(cache->live.begin(), cache->live.end(), texture), cache->live.end());
    cache->released.push_back(texture->name);
    delete texture;
}

uintptr_t TextureFromVideoTexture(const VideoTexture* texture) { return texture != nullptr ? texture->name : 0; }

bool IsVideoTextureFlipped(const VideoTexture* texture) { return texture != nullptr; }
