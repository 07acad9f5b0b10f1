#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"

#include <memory>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLSurface.h"
#include "Runtime/Utilities/Log.h"

namespace
{
HostGLESEntries g_Entries;

struct OffscreenHost
{
    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLSurface> surface;
};
OffscreenHost& Offscreen()
{
    static OffscreenHost host;
    return host;
}

bool DefaultInit(int type, int width, int height)
{
    OffscreenHost& host = Offscreen();
    if (host.context == nullptr)
    {
        GLContextSettings settings;
        settings.api = type == 11 ? kGLContextES3 : kGLContextES2;
        settings.fallBackToES2 = false;
        host.context = GLContext::Create(settings);
        if (host.context == nullptr)
            return false;
        host.surface = GLSurface::CreateOffscreen(*host.context, width, height);
    }
    if (host.surface == nullptr || !host.context->MakeCurrent(host.surface.get()))
    {
        ErrorString("The graphics device could not make its surface current");
        host.surface.reset();
        host.context.reset();
        return false;
    }
    return true;
}

void DefaultMakeCurrent()
{
    OffscreenHost& host = Offscreen();
    if (host.context != nullptr && host.surface != nullptr)
        host.context->MakeCurrent(host.surface.get());
}

void DefaultClear() { GLContext::ClearCurrent(); }

void* DefaultDestroy(void* context)
{
    OffscreenHost& host = Offscreen();
    if (host.context != nullptr)
    {
        GLContext::ClearCurrent();
        host.surface.reset();
        host.context.reset();
    }
    return context;
}

bool DefaultIsValid() { return true; }

bool DefaultHandleInvalid(bool& lost)
{
    lost = false;
    return true;
}

void DefaultPresent()
{
    OffscreenHost& host = Offscreen();
    if (host.surface != nullptr)
        host.surface->Present();
}
} // namespace

void SetHostGLESEntries(const HostGLESEntries& entries) { g_Entries = entries; }
void ResetHostGLESEntries() { g_Entries = HostGLESEntries(); }
const HostGLESEntries& GetHostGLESEntries() { return g_Entries; }

bool HostInitGLESContext(int type, int width, int height)
{
    return (g_Entries.initContext != nullptr ? g_Entries.initContext : DefaultInit)(type, width, height);
}
void HostMakeGLESContextCurrent() { (g_Entries.makeContextCurrent ? g_Entries.makeContextCurrent : DefaultMakeCurrent)(); }
void HostClearGLESContext() { (g_Entries.clearContext ? g_Entries.clearContext : DefaultClear)(); }
void* HostDestroyGLESContext(void* context)
{
    return (g_Entries.destroyContext ? g_Entries.destroyContext : DefaultDestroy)(context);
}
bool HostGLESIsValidState() { return (g_Entries.isValidState ? g_Entries.isValidState : DefaultIsValid)(); }
bool HostGLESHandleInvalidState(bool& lost)
{
    return (g_Entries.handleInvalidState ? g_Entries.handleInvalidState : DefaultHandleInvalid)(lost);
}
void HostGLESContextRestored()
{
    if (g_Entries.contextRestored != nullptr)
        g_Entries.contextRestored();
}
void HostPresentFrame() { (g_Entries.presentFrame ? g_Entries.presentFrame : DefaultPresent)(); }
