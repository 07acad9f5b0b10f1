#include "Platform/GL/GLContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <algorithm>

#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLExtensionList.h"
#include "Platform/GL/GLFunctionTable.h"
#include "Platform/GL/GLLog.h"
#include "Platform/GL/GLSurface.h"

// The EGL contexts of a group; any live member serves as the share partner of a new one. The lock is held
// while a member is made, so that the partner cannot go away meanwhile.
class GLSharegroup
{
public:
    std::mutex mutex;
    std::vector<EGLContext> members;
};

namespace
{
constinit thread_local GLContext* t_CurrentContext = nullptr;

EGLContext CreateEGLContext(EGLDisplay display, EGLConfig config, EGLContext sharePartner, int api)
{
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, api, EGL_NONE};
    return eglCreateContext(display, config, sharePartner, attributes);
}

void Fail(const std::string& reason, std::string* outError)
{
    GLLog("Cannot create an OpenGL ES context: %s", reason.c_str());
    if (outError != nullptr)
        *outError = reason;
}
} // namespace

std::unique_ptr<GLContext> GLContext::Create(const GLContextSettings& settings, std::string* outError)
{
    if (settings.api != kGLContextES2 && settings.api != kGLContextES3)
    {
        Fail("OpenGL ES " + std::to_string(settings.api) + " is not an API of this layer", outError);
        return nullptr;
    }
    std::string error;
    GLDisplay* display = GLDisplay::Acquire(error);
    if (display == nullptr)
    {
        Fail(error, outError);
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        Fail("EGL offers no OpenGL ES (" + GetEGLErrorText() + ")", outError);
        return nullptr;
    }

    std::unique_ptr<GLContext> context(new GLContext());
    context->m_Display = display;
    context->m_Sharegroup = settings.sharegroup != nullptr ? settings.sharegroup : std::make_shared<GLSharegroup>();
    const EGLDisplay handle = display->GetHandle();
    GLSharegroup& group = *context->m_Sharegroup;
    std::unique_lock<std::mutex> groupLock(group.mutex);
    const EGLContext sharePartner = group.members.empty() ? EGL_NO_CONTEXT : group.members.front();

    std::string refusal;
    for (int api = settings.api; api >= kGLContextES2; --api)
    {
        if (api != settings.api && !settings.fallBackToES2)
            break;
        GLDisplay::Config config;
        if (!display->ChooseConfig(api, settings.samples, config, error))
        {
            refusal = error;
            continue;
        }
        EGLContext created = CreateEGLContext(handle, config.handle, sharePartner, api);
        if (created == EGL_NO_CONTEXT)
        {
            refusal = "EGL refuses an OpenGL ES " + std::to_string(api) + ".0 context (" + GetEGLErrorText() + ")";
            continue;
        }
        context->m_Context = created;
        context->m_Config = config.handle;
        context->m_ConfigHasPbuffers = config.pbuffers;
        context->m_ConfigHasWindows = config.windows;
        context->m_Samples = config.samples;
        context->m_API = api;
        break;
    }
    if (context->m_Context == nullptr)
    {
        Fail(refusal, outError);
        return nullptr;
    }
    group.members.push_back(context->m_Context);
    groupLock.unlock();

    // The entry points depend on the extension string, which only a current context can tell.
    {
        ScopedGLContext scope(context.get());
        if (!scope.IsCurrent())
        {
            Fail("the new context cannot be made current", outError);
            return nullptr;
        }
        const GLExtensionList extensions(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                         settings.hiddenExtensions);
        context->m_Functions = std::make_unique<GLFunctionTable>(context->m_API, extensions);
        SetCurrentGLFunctionTable(context->m_Functions.get());
    }
    return context;
}

GLContext::~GLContext()
{
    {
        // Framebuffer surfaces lose their objects now, while the context can still delete them.
        std::lock_guard<std::mutex> lock(m_SurfacesMutex);
        for (GLSurface* surface : m_Surfaces)
        {
            surface->DeleteFramebufferObjects();
            surface->DetachFromContext();
        }
        m_Surfaces.clear();
    }
    if (t_CurrentContext == this)
        ClearCurrent();
    else if (m_CurrentThread.load() != std::thread::id())
        GLLog("An OpenGL ES context is destroyed while another thread has it current");
    const EGLDisplay display = m_Display->GetHandle();
    if (m_FallbackSurface != nullptr)
        eglDestroySurface(display, m_FallbackSurface);
    if (m_Context != nullptr)
    {
        std::lock_guard<std::mutex> lock(m_Sharegroup->mutex);
        std::vector<EGLContext>& members = m_Sharegroup->members;
        members.erase(std::remove(members.begin(), members.end(), m_Context), members.end());
        eglDestroyContext(display, m_Context);
    }
}

const std::string& GLContext::GetExtensions() const
{
    static const std::string kNone;
    return m_Functions != nullptr ? m_Functions->GetExtensions().GetString() : kNone;
}

bool GLContext::HasExtension(const char* name) const
{
    return m_Functions != nullptr && name != nullptr && m_Functions->GetExtensions().Has(name);
}

void* GLContext::FallbackSurface()
{
    // A display without surfaceless binding gets a tiny pbuffer to stand in for "no surface".
    if (m_FallbackSurface == nullptr && m_ConfigHasPbuffers)
    {
        const EGLint attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(m_Display->GetHandle(), m_Config, attributes);
        m_FallbackSurface = surface != EGL_NO_SURFACE ? surface : nullptr;
    }
    return m_FallbackSurface;
}

bool GLContext::Bind(GLSurface* surface, bool bindFramebuffer)
{
    EGLSurface drawable = EGL_NO_SURFACE;
    if (surface != nullptr && surface->m_Surface != nullptr)
        drawable = surface->m_Surface;
    else if (!m_Display->CanBindWithoutSurface())
    {
        drawable = FallbackSurface();
        if (drawable == nullptr)
        {
            GLLog("The display cannot bind an OpenGL ES context without a surface");
            return false;
        }
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglMakeCurrent(m_Display->GetHandle(), drawable, drawable, m_Context))
        return false;
    if (t_CurrentContext != nullptr && t_CurrentContext != this)
        t_CurrentContext->m_CurrentThread.store(std::thread::id());
    t_CurrentContext = this;
    m_CurrentThread.store(std::this_thread::get_id());
    m_Surface = surface;
    SetCurrentGLFunctionTable(m_Functions.get());
    if (bindFramebuffer && surface != nullptr && surface->m_Kind == kGLFramebufferSurface)
        glBindFramebuffer(GL_FRAMEBUFFER, surface->m_Framebuffer);
    return true;
}

bool GLContext::MakeCurrent(GLSurface* surface)
{
    if (t_CurrentContext == this && m_Surface == surface)
        return true;
    if (surface != nullptr && surface->m_Context != this)
    {
        GLLog(surface->m_Context == nullptr ? "The surface's context is gone; it cannot be drawn into"
              : surface->m_Kind == kGLFramebufferSurface
                  ? "A framebuffer surface can only be made current with the context that made it"
                  : "A surface can only be made current with the context it was made for");
        return false;
    }
    if (!Bind(surface, true))
    {
        GLLog("Cannot make the OpenGL ES context current (%s)", GetEGLErrorText().c_str());
        return false;
    }
    return true;
}

bool GLContext::ClearCurrent()
{
    GLContext* current = t_CurrentContext;
    if (current == nullptr)
        return true;
    const bool released =
        eglMakeCurrent(current->m_Display->GetHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (!released)
        GLLog("Cannot release the current OpenGL ES context (%s)", GetEGLErrorText().c_str());
    current->m_CurrentThread.store(std::thread::id());
    current->m_Surface = nullptr;
    t_CurrentContext = nullptr;
    SetCurrentGLFunctionTable(nullptr);
    return released;
}

GLContext* GLContext::GetCurrent() { return t_CurrentContext; }

void GLContext::ReleaseThread()
{
    ClearCurrent();
    eglReleaseThread();
}

void GLContext::AddSurface(GLSurface* surface)
{
    std::lock_guard<std::mutex> lock(m_SurfacesMutex);
    m_Surfaces.push_back(surface);
}

void GLContext::RemoveSurface(GLSurface* surface)
{
    std::lock_guard<std::mutex> lock(m_SurfacesMutex);
    m_Surfaces.erase(std::remove(m_Surfaces.begin(), m_Surfaces.end(), surface), m_Surfaces.end());
}

ScopedGLContext::ScopedGLContext(GLContext* context)
    : m_Previous(GLContext::GetCurrent()),
      m_PreviousSurface(m_Previous != nullptr ? m_Previous->GetSurface() : nullptr),
      m_Wanted(context),
      m_Current(context == m_Previous)
{
    if (!m_Current && context != nullptr)
        m_Current = context->MakeCurrent();
}

ScopedGLContext::~ScopedGLContext()
{
    if (m_Wanted == m_Previous)
        return;
    if (m_Previous == nullptr)
    {
        GLContext::ClearCurrent();
        return;
    }
    // The previous context's own state (its framebuffer binding included) was kept while it was away.
    if (!m_Previous->Bind(m_PreviousSurface, false))
        GLLog("Cannot make the previous OpenGL ES context current again (%s)", GetEGLErrorText().c_str());
}
