#include "Platform/GL/GLDisplay.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <mutex>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLExtensionList.h"
#include "Platform/GL/GLLog.h"

namespace
{
// Displays stay open for the life of the process: opening one loads the driver again, and Mesa's software
// driver leaves memory behind when it is unloaded. They are kept where the leak checker can see them.
struct OpenDisplay
{
    EGLenum platform;
    void* nativeDisplay;
    GLDisplay* display;
};
std::mutex gDisplayMutex;
std::vector<OpenDisplay>* gOpenDisplays = new std::vector<OpenDisplay>();
EGLenum gWindowPlatform = 0;
void* gWindowNativeDisplay = nullptr;

bool Initialize(EGLDisplay display) { return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr); }

int ConfigValue(EGLDisplay display, EGLConfig config, EGLint attribute)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}

bool HasExactFormat(EGLDisplay display, EGLConfig config)
{
    return ConfigValue(display, config, EGL_RED_SIZE) == 8 && ConfigValue(display, config, EGL_GREEN_SIZE) == 8 &&
           ConfigValue(display, config, EGL_BLUE_SIZE) == 8 && ConfigValue(display, config, EGL_ALPHA_SIZE) == 8 &&
           ConfigValue(display, config, EGL_DEPTH_SIZE) == 24 && ConfigValue(display, config, EGL_STENCIL_SIZE) == 8;
}

std::vector<EGLConfig> MatchingConfigs(EGLDisplay display, int api, EGLint surfaceType)
{
    const EGLint attributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_RENDERABLE_TYPE,
                                 api >= 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, surfaceType,
                                 EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, nullptr, 0, &count) || count <= 0)
        return {};
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (!eglChooseConfig(display, attributes, configs.data(), count, &count) || count <= 0)
        return {};
    configs.resize(static_cast<size_t>(count));
    return configs;
}

} // namespace

std::string GetEGLErrorText()
{
    const EGLint error = eglGetError();
    switch (error)
    {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
    default:
    {
        char text[32];
        std::snprintf(text, sizeof(text), "EGL error 0x%04X", static_cast<unsigned>(error));
        return text;
    }
    }
}

void SetGLWindowSystem(unsigned platform, void* nativeDisplay)
{
    std::lock_guard<std::mutex> lock(gDisplayMutex);
    gWindowPlatform = platform;
    gWindowNativeDisplay = platform != 0 ? nativeDisplay : nullptr;
}

GLDisplay* GLDisplay::Acquire(std::string& outError)
{
    std::lock_guard<std::mutex> lock(gDisplayMutex);
    for (const OpenDisplay& open : *gOpenDisplays)
        if (open.platform == gWindowPlatform && open.nativeDisplay == gWindowNativeDisplay)
            return open.display;

    EGLDisplay display = EGL_NO_DISPLAY;
    if (gWindowPlatform != 0)
    {
        display = eglGetPlatformDisplay(gWindowPlatform, gWindowNativeDisplay, nullptr);
        if (!Initialize(display))
        {
            outError = "the window system's EGL display cannot be opened (" + GetEGLErrorText() + ")";
            return nullptr;
        }
    }
    else
    {
        // The surfaceless platform needs no window system at all (headless machines, CI).
        const GLExtensionList clientExtensions(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "");
        if (clientExtensions.Has("EGL_MESA_platform_surfaceless"))
        {
            display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (!Initialize(display))
                display = EGL_NO_DISPLAY;
        }
        if (display == EGL_NO_DISPLAY)
        {
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (!Initialize(display))
            {
                outError = "no EGL display can be opened (" + GetEGLErrorText() + ")";
                return nullptr;
            }
        }
    }

    GLDisplay* opened = new GLDisplay();
    opened->m_Display = display;
    opened->m_WindowSystem = gWindowPlatform != 0;
    opened->m_BindWithoutSurface =
        GLExtensionList(eglQueryString(display, EGL_EXTENSIONS), "").Has("EGL_KHR_surfaceless_context");
    gOpenDisplays->push_back({gWindowPlatform, gWindowNativeDisplay, opened});
    return opened;
}

bool GLDisplay::ChooseConfig(int api, int samples, Config& outConfig, std::string& outError) const
{
    const int wantedSamples = samples > 1 ? samples : 0;
    // Off-screen surfaces are pbuffers where the display can make them; windows need their own bit.
    const EGLint surfaceTypes[] = {m_WindowSystem ? EGL_WINDOW_BIT | EGL_PBUFFER_BIT : EGL_PBUFFER_BIT,
                                   m_WindowSystem ? EGL_WINDOW_BIT : 0, 0};
    for (EGLint surfaceType : surfaceTypes)
    {
        const std::vector<EGLConfig> configs = MatchingConfigs(m_Display, api, surfaceType);
        EGLConfig chosen = nullptr;
        EGLConfig single = nullptr;
        for (EGLConfig config : configs)
        {
            if (!HasExactFormat(m_Display, config))
                continue;
            const int configSamples = ConfigValue(m_Display, config, EGL_SAMPLES);
            if (chosen == nullptr && configSamples == wantedSamples)
                chosen = config;
            if (single == nullptr && configSamples == 0)
                single = config;
        }
        if (chosen == nullptr && single != nullptr)
        {
            GLLog("No EGL configuration has %d samples; rendering without multisampling", samples);
            chosen = single;
        }
        if (chosen == nullptr)
            continue;
        const int types = ConfigValue(m_Display, chosen, EGL_SURFACE_TYPE);
        outConfig.handle = chosen;
        outConfig.samples = ConfigValue(m_Display, chosen, EGL_SAMPLES);
        outConfig.pbuffers = (types & EGL_PBUFFER_BIT) != 0;
        outConfig.windows = (types & EGL_WINDOW_BIT) != 0;
        return true;
    }
    outError = std::string("no RGBA8 configuration with depth 24 and stencil 8 for OpenGL ES ") +
               (api >= 3 ? "3.0" : "2.0");
    return false;
}
