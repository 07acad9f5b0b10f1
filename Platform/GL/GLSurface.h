#pragma once
// Surfaces a context draws into: off-screen (an EGL pbuffer, or a framebuffer object where the display
// makes no pbuffers) or a window of the window system. Present shows a window's frame and does nothing
// off-screen.
#include <cstddef>
#include <cstdint>
#include <memory>

class GLContext;
class GLDisplay;

enum GLSurfaceKind
{
    kGLPbufferSurface,
    kGLFramebufferSurface,
    kGLWindowSurface,
};

// Which off-screen form to make: a pbuffer when the display can make one (else a framebuffer object), or
// exactly the one asked for.
enum GLOffscreenForm
{
    kGLOffscreenAny,
    kGLOffscreenPbuffer,
    kGLOffscreenFramebuffer,
};

// Row order of pixels read back: OpenGL's own (first row at the bottom of the surface) or image order
// (first row at the top).
enum GLRowOrder
{
    kGLRowsBottomUp,
    kGLRowsTopDown,
};

class GLSurface
{
public:
    // Largest width or height of a surface this layer makes.
    static constexpr int kMaxSize = 16384;

    // An off-screen surface of the context's configuration (RGBA8, depth 24, stencil 8). A framebuffer
    // surface belongs to its context alone (framebuffer objects are not shared) and is single-sampled.
    // Null, logged, for a size outside 1..kMaxSize or when the form cannot be made.
    static std::unique_ptr<GLSurface> CreateOffscreen(GLContext& context, int width, int height,
                                                      GLOffscreenForm form = kGLOffscreenAny);
    // A surface on a native window (for X11 a pointer to the Window id, for Wayland the wl_egl_window),
    // once SetGLWindowSystem named its window system. Null, logged, when it cannot be made.
    static std::unique_ptr<GLSurface> CreateWindow(GLContext& context, void* nativeWindow);

    // A surface current on the calling thread is unbound first; destroy it only when no other thread
    // draws into it.
    ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    GLSurfaceKind GetKind() const { return m_Kind; }
    // In pixels; a window's size is asked of the window system each time.
    int GetWidth() const;
    int GetHeight() const;
    int GetSamples() const { return m_Samples; }
    // The framebuffer that draws into the surface: 0 for pbuffers and windows, the framebuffer object of
    // a framebuffer surface.
    uint32_t GetFramebuffer() const { return m_Framebuffer; }

    // Shows the frame of a window surface (it must be current on this thread); nothing for off-screen
    // surfaces. False, logged, when EGL refuses.
    bool Present();

private:
    friend class GLContext;
    GLSurface() = default;
    void DetachFromContext();
    void DeleteFramebufferObjects();

    GLContext* m_Context = nullptr;
    void* m_Surface = nullptr; // EGL surface, null for a framebuffer surface
    GLSurfaceKind m_Kind = kGLPbufferSurface;
    int m_Width = 0;
    int m_Height = 0;
    int m_Samples = 0;
    uint32_t m_Framebuffer = 0;
    uint32_t m_ColorRenderbuffer = 0;
    uint32_t m_DepthRenderbuffer = 0;
    GLDisplay* m_Display = nullptr;
};

// Reads a rectangle of the calling thread's current surface as 8-bit RGBA into pixels (width * height * 4
// bytes, rows packed), in the row order asked for. The framebuffer and pixel-pack state the caller had set
// is left as it was. False, logged, without a current surface, for a rectangle outside the surface or a
// buffer that is too small, or when OpenGL ES reports an error.
bool ReadCurrentSurfacePixels(int x, int y, int width, int height, void* pixels, size_t pixelsSize,
                              GLRowOrder order);
