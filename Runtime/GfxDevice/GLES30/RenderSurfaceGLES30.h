#pragma once
// Render surfaces of the OpenGL ES 3.0 device: one object per colour or depth buffer, backed by a GL texture
// (2D or cube map), a GL render buffer (or six for a cube), or nothing (a placeholder), each knowing how to
// attach itself to the bound framebuffer.
#include <cstdint>

typedef uint32_t TextureID;

enum RenderSurfaceKindGLES30
{
    kSurfaceTexture2D = 0,
    kSurfaceTextureCube = 1,
    kSurfaceRenderBuffer = 2,
    kSurfaceRenderBufferCube = 3,
    kSurfacePlaceholder = 4,
};

// The device-independent part every surface shares.
struct RenderSurfaceBase
{
    TextureID textureID = 0;
    int width = 0, height = 0;
    int samples = 1;
    bool color = true;
    bool backBuffer = false;
};

class RenderSurfaceGLES30 : public RenderSurfaceBase
{
public:
    enum : uint32_t { kFlagDiscard = 1, kFlagGenerateMips = 2 };
    virtual ~RenderSurfaceGLES30() = default;
    virtual void AttachAsColor(int index, int face) = 0;
    virtual void AttachAsDepth(int face) = 0;
    // The GL name the engine's texture id stands for (0: none or not a texture).
    uint32_t TextureName() const;

    int kind = kSurfacePlaceholder;
    uint32_t internalFormat = 0;
    uint32_t flags = 0;
};

class RenderTexture2DGLES30 : public RenderSurfaceGLES30
{
public:
    // With makeStorage, specifies level 0 of the texture bound to GL_TEXTURE_2D (else it wraps the host's).
    RenderTexture2DGLES30(TextureID id, int width, int height, int samples, uint32_t internalFormat,
                          bool makeStorage);
    void AttachAsColor(int index, int face) override;
    void AttachAsDepth(int face) override;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30
{
public:
    // Specifies level 0 of the six faces of the texture bound to GL_TEXTURE_CUBE_MAP.
    RenderTextureCubeGLES30(TextureID id, int size, uint32_t internalFormat);
    void AttachAsColor(int index, int face) override;
    void AttachAsDepth(int face) override;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30
{
public:
    // existing: a render buffer of the host to wrap (0: make one with storage).
    RenderBufferGLES30(int width, int height, int samples, uint32_t internalFormat, uint32_t existing = 0);
    ~RenderBufferGLES30() override;
    void AttachAsColor(int index, int face) override;
    void AttachAsDepth(int face) override;
    // The context is gone: forget the name without deleting it.
    void ForgetName() { m_Name = 0; }
    uint32_t GetName() const { return m_Name; }
    // After a lost context: every render buffer alive (those of render textures too) drops its name without
    // deleting it; the new context hands the same numbers to its own objects, such as the host's surfaces.
    static void ForgetAllNames();

private:
    uint32_t m_Name = 0;
    bool m_Owned = true;
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderBufferCubeGLES30(int size, int samples, uint32_t internalFormat);
    ~RenderBufferCubeGLES30() override;
    void AttachAsColor(int index, int face) override;
    void AttachAsDepth(int face) override;

private:
    RenderBufferGLES30* m_Faces[6] = {};
};

class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30
{
public:
    DummyRenderSurfaceGLES30(int width, int height, bool color);
    void AttachAsColor(int, int) override {}
    void AttachAsDepth(int) override {}
};

// Colour internal format of a render-texture format (numbers above 19 and unknown ones give GL_RGBA8).
uint32_t ColorInternalFormatGLES30(int renderTextureFormat);
// Depth internal format of a depth format; shadow maps get plain depth, others packed depth and stencil.
uint32_t DepthInternalFormatGLES30(int depthFormat, bool shadowMap);
// The pixel format and type OpenGL ES 3.0 pairs with a sized internal format.
void InternalFormatPixelTypeGLES30(uint32_t internalFormat, uint32_t& format, uint32_t& type);
