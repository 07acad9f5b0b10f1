#pragma once
// One GL framebuffer per distinct combination of colour surfaces, depth surface and cube face, made once,
// checked for completeness and kept until one of its surfaces goes; and single-sample render buffers kept
// per (format, size) for read-back and grabbing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

class RenderSurfaceGLES30;
class RenderBufferGLES30;

struct FramebufferSetupGLES30
{
    enum { kMaxColors = 4 };
    int count = 0;
    RenderSurfaceGLES30* colors[kMaxColors] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int face = -1;

    bool operator<(const FramebufferSetupGLES30& other) const;
    bool Uses(const RenderSurfaceGLES30* surface) const;
    // The first colour surface with storage, or null.
    RenderSurfaceGLES30* FirstColor() const;
};

struct FramebufferGLES30
{
    uint32_t name = 0;
    FramebufferSetupGLES30 setup;
    // False for a framebuffer the host made around its own surfaces: the host deletes it, and may have made a
    // new one under the same name by the time its old surfaces go.
    bool ownsName = true;
};

// The status name the completeness error prints.
const char* FramebufferStatusNameGLES30(uint32_t status);

class FramebufferCacheGLES30
{
public:
    FramebufferCacheGLES30() = default;
    ~FramebufferCacheGLES30();
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;

    // The framebuffer of the setup, made on first request (adopting existingName when non-zero).
    FramebufferGLES30* Get(const FramebufferSetupGLES30& setup, uint32_t existingName = 0);
    // A single-sample framebuffer with render buffers of the formats (0: none) and size.
    FramebufferGLES30* GetTemporary(uint32_t colorFormat, uint32_t depthFormat, int width, int height);
    // Deletes every framebuffer using the surface.
    void RemoveUsing(const RenderSurfaceGLES30* surface);
    // The context is gone: drops every record without deleting GL objects.
    void Forget();
    size_t GetCount() const { return m_Framebuffers.size(); }

private:
    RenderBufferGLES30* TemporaryBuffer(uint32_t format, int width, int height);
    void Destroy(bool deleteNames);

    std::map<FramebufferSetupGLES30, FramebufferGLES30*> m_Framebuffers;
    std::map<std::tuple<uint32_t, int, int>, RenderBufferGLES30*> m_Temporary;
};
