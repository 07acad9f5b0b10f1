#pragma once
// OpenGL ES rendering contexts over EGL, shaped like the phone's: a context is made for an API (OpenGL ES
// 2.0 or 3.0), may share its objects with the other contexts of a sharegroup, and is made current on one
// thread at a time, with or without a surface to draw into (GLSurface.h). While a context is current on a
// thread, GetGL() (GLFunctions.h) answers its entry points there.
//
// Mesa serves every context at its highest OpenGL ES version whatever was asked; the API of a context is
// the one it was made for, and its entry-point table offers that API's functions only.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GLDisplay;
class GLFunctionTable;
class GLSurface;

// The API values of contexts (the same numbers the host uses for its rendering API choice).
enum GLContextAPI
{
    kGLContextES2 = 2,
    kGLContextES3 = 3,
};

// Contexts that share textures, buffers, programs and renderbuffers (framebuffer objects and vertex array
// objects stay per context). Keep the group of a context to make another one in it.
class GLSharegroup;

struct GLContextSettings
{
    int api = kGLContextES3;
    // When OpenGL ES 3.0 is refused, make an OpenGL ES 2.0 context instead.
    bool fallBackToES2 = true;
    // Multisample count of the context's surfaces (0 or 1: none); falls back to none when unavailable.
    int samples = 0;
    // Null: the context starts a sharegroup of its own.
    std::shared_ptr<GLSharegroup> sharegroup;
    // Blank-separated extension names the context pretends not to have (they leave its extension string,
    // glGetString(GL_EXTENSIONS) included, and their functions stay null), to stand in for a device
    // without them. The indexed form (glGetStringi) still lists them.
    std::string hiddenExtensions;
};

class GLContext
{
public:
    // Null, with the reason logged (and copied to outError when given), when no context can be made.
    static std::unique_ptr<GLContext> Create(const GLContextSettings& settings, std::string* outError = nullptr);
    // A context current on this thread is released first; destroy a context only when no other thread has
    // it current. Its surfaces outlive it only as empty shells.
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    int GetAPI() const { return m_API; }
    int GetSamples() const { return m_Samples; }
    const std::shared_ptr<GLSharegroup>& GetSharegroup() const { return m_Sharegroup; }

    // The extension string of the context (less any hidden names) and whether it lists a name.
    const std::string& GetExtensions() const;
    bool HasExtension(const char* name) const;

    // Makes the context current on the calling thread, drawing into surface (null: no surface; draw into
    // framebuffer objects of your own). A framebuffer-object surface is bound as GL_FRAMEBUFFER. False,
    // logged, when EGL refuses (for instance while another thread has the context current).
    bool MakeCurrent(GLSurface* surface = nullptr);
    // Leaves the calling thread without a current context.
    static bool ClearCurrent();
    // The calling thread's current context, or null.
    static GLContext* GetCurrent();
    // The surface the context was made current with (null for none).
    GLSurface* GetSurface() const { return m_Surface; }
    // Before a thread that used contexts ends: clears its current context and frees its EGL state.
    static void ReleaseThread();

private:
    friend class GLSurface;
    friend class ScopedGLContext;
    GLContext() = default;
    bool Bind(GLSurface* surface, bool bindFramebuffer);
    void* FallbackSurface();
    void AddSurface(GLSurface* surface);
    void RemoveSurface(GLSurface* surface);

    GLDisplay* m_Display = nullptr;
    std::shared_ptr<GLSharegroup> m_Sharegroup;
    std::unique_ptr<GLFunctionTable> m_Functions;
    void* m_Config = nullptr;
    void* m_Context = nullptr;
    void* m_FallbackSurface = nullptr;
    bool m_ConfigHasPbuffers = false;
    bool m_ConfigHasWindows = false;
    int m_API = 0;
    int m_Samples = 0;
    GLSurface* m_Surface = nullptr;
    std::atomic<std::thread::id> m_CurrentThread{};
    std::mutex m_SurfacesMutex;
    std::vector<GLSurface*> m_Surfaces;
};

// Makes a context current for a scope and restores the thread's previous context (and its surface) after,
// touching EGL only when the context differs from the current one.
class ScopedGLContext
{
public:
    explicit ScopedGLContext(GLContext* context);
    ~ScopedGLContext();
    ScopedGLContext(const ScopedGLContext&) = delete;
    ScopedGLContext& operator=(const ScopedGLContext&) = delete;
    // The wanted context is current (it was already, or making it current worked).
    bool IsCurrent() const { return m_Current; }

private:
    GLContext* m_Previous;
    GLSurface* m_PreviousSurface;
    GLContext* m_Wanted;
    bool m_Current;
};

// Contexts made after this live on the window system's display (an EGL platform value such as
// EGL_PLATFORM_X11_KHR with its native display), so that window surfaces can be made for them; platform 0
// returns to the off-screen display. Contexts made before keep their display.
void SetGLWindowSystem(unsigned platform, void* nativeDisplay);
