#pragma once
// The EGL display contexts and surfaces live on (inside the layer): one per window system, opened when the
// first context needs it and kept open for the life of the process.
#include <string>

class GLDisplay
{
public:
    // The open display, or a newly opened one: the window system's when one was named with
    // SetGLWindowSystem, else the surfaceless platform, else the default display (where contexts get a
    // small pbuffer when they are made current without a surface). Null with outError set on failure.
    static GLDisplay* Acquire(std::string& outError);
    GLDisplay(const GLDisplay&) = delete;
    GLDisplay& operator=(const GLDisplay&) = delete;

    void* GetHandle() const { return m_Display; }
    bool HasWindowSystem() const { return m_WindowSystem; }
    // A context can be current without any surface.
    bool CanBindWithoutSurface() const { return m_BindWithoutSurface; }

    struct Config
    {
        void* handle = nullptr;
        int samples = 0;
        bool pbuffers = false; // surfaces of the config can be pbuffers
        bool windows = false;  // and windows
    };
    // An RGBA8, depth 24, stencil 8 configuration renderable by OpenGL ES of the API (2 or 3) with the
    // number of samples (0 or 1: none). When no configuration has those samples, one without multisampling
    // is taken and the fact logged. False with outError set when there is none at all.
    bool ChooseConfig(int api, int samples, Config& outConfig, std::string& outError) const;

private:
    GLDisplay() = default;

    void* m_Display = nullptr;
    bool m_WindowSystem = false;
    bool m_BindWithoutSurface = false;
};

// The text of the calling thread's last EGL error ("EGL_BAD_ACCESS").
std::string GetEGLErrorText();
