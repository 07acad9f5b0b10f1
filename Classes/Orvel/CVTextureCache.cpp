#include "Classes/Orvel/CVTextureCache.h"

#include <algorithm>
#include <vector>

#include "Classes/Orvel/RenderingState.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Metal/MetalObjects.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/HostPixelBuffer.h"
#include "Runtime/Utilities/Log.h"

struct VideoTexture
{
    VideoTextureCache* cache;
    GLuint name;
    // With the Metal renderer: the frame's texture (the device keeps its own reference while it shows it).
    std::shared_ptr<metal::Texture> metalTexture;
};

struct VideoTextureCache
{
    std::vector<VideoTexture*> live;
    std::vector<GLuint> released;
    std::shared_ptr<metal::Device> metalDevice;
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
    if (api == apiMetal)
    {
        if (!GetMetalDevice())
            return nullptr;
        auto* cache = new VideoTextureCache();
        cache->metalDevice = GetMetalDevice();
        return cache;
    }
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
        if (texture->name != 0)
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
    if (cache->metalDevice)
    {
        // The frame's BGRA rows as they are, top row first, as Metal keeps them.
        std::shared_ptr<metal::Texture> frame = cache->metalDevice->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, uint32_t(width), uint32_t(height), false));
        if (!frame || !frame->ReplaceRegion(metal::Region{0, 0, uint32_t(width), uint32_t(height)}, 0, image->bytes.data(),
                                            image->bytesPerRow))
            return nullptr;
        frame->SetLabel("CameraFrame");
        auto* texture = new VideoTexture{cache, 0, std::move(frame)};
        cache->live.push_back(texture);
        return texture;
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
    if (texture->name != 0)
        cache->released.push_back(texture->name);
    delete texture;
}

// A Metal frame's handle is its texture's address (the device checks it before retaining it).
uintptr_t TextureFromVideoTexture(const VideoTexture* texture)
{
    if (texture == nullptr)
        return 0;
    return texture->metalTexture ? reinterpret_cast<uintptr_t>(texture->metalTexture.get()) : texture->name;
}

bool IsVideoTextureFlipped(const VideoTexture* texture) { return texture != nullptr; }
