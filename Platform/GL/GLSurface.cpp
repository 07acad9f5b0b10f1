#include "Platform/GL/GLSurface.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDisplay.h"
#include "Platform/GL/GLLog.h"

namespace
{
int QuerySurface(EGLDisplay display, EGLSurface surface, EGLint attribute)
{
    EGLint value = 0;
    eglQuerySurface(display, surface, attribute, &value);
    return value;
}
} // namespace

std::unique_ptr<GLSurface> GLSurface::CreateOffscreen(GLContext& context, int width, int height,
                                                      GLOffscreenForm form)
{
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    {
        GLLog("Cannot create an off-screen surface of %d x %d pixels (1 to %d on each side)", width, height,
              kMaxSize);
        return nullptr;
    }
    const bool pbuffer = form == kGLOffscreenPbuffer || (form == kGLOffscreenAny && context.m_ConfigHasPbuffers);
    std::unique_ptr<GLSurface> surface(new GLSurface());
    surface->m_Context = &context;
    surface->m_Display = context.m_Display;
    surface->m_Width = width;
    surface->m_Height = height;

    if (pbuffer)
    {
        const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        EGLSurface created = eglCreatePbufferSurface(context.m_Display->GetHandle(), context.m_Config, attributes);
        if (created == EGL_NO_SURFACE)
        {
            GLLog("Cannot create a pbuffer of %d x %d pixels (%s)", width, height, GetEGLErrorText().c_str());
            return nullptr;
        }
        surface->m_Kind = kGLPbufferSurface;
        surface->m_Surface = created;
        surface->m_Samples = context.m_Samples;
        context.AddSurface(surface.get());
        return surface;
    }

    // A framebuffer object with an RGBA8 colour and a packed depth-stencil renderbuffer; the caller's
    // bindings are put back afterwards.
    ScopedGLContext scope(&context);
    if (!scope.IsCurrent())
    {
        GLLog("Cannot create a framebuffer surface: its context cannot be made current");
        return nullptr;
    }
    GLint previousFramebuffer = 0;
    GLint previousRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    surface->m_Kind = kGLFramebufferSurface;
    glGenRenderbuffers(1, &surface->m_ColorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->m_ColorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glGenRenderbuffers(1, &surface->m_DepthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->m_DepthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glGenFramebuffers(1, &surface->m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, surface->m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->m_ColorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->m_DepthRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->m_DepthRenderbuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        GLLog("Cannot create a framebuffer surface of %d x %d pixels (status 0x%04X)", width, height, status);
        surface->DeleteFramebufferObjects();
        return nullptr;
    }
    context.AddSurface(surface.get());
    return surface;
}

std::unique_ptr<GLSurface> GLSurface::CreateWindow(GLContext& context, void* nativeWindow)
{
    if (nativeWindow == nullptr || !context.m_Display->HasWindowSystem() || !context.m_ConfigHasWindows)
    {
        GLLog("Cannot create a window surface: %s",
              nativeWindow == nullptr ? "no window was given" : "the display was not opened for a window system");
        return nullptr;
    }
    const EGLDisplay display = context.m_Display->GetHandle();
    EGLSurface created = eglCreatePlatformWindowSurface(display, context.m_Config, nativeWindow, nullptr);
    if (created == EGL_NO_SURFACE)
    {
        GLLog("Cannot create a window surface (%s)", GetEGLErrorText().c_str());
        return nullptr;
    }
    std::unique_ptr<GLSurface> surface(new GLSurface());
    surface->m_Context = &context;
    surface->m_Display = context.m_Display;
    surface->m_Kind = kGLWindowSurface;
    surface->m_Surface = created;
    surface->m_Samples = context.m_Samples;
    context.AddSurface(surface.get());
    return surface;
}

GLSurface::~GLSurface()
{
    if (m_Context != nullptr)
    {
        if (GLContext::GetCurrent() == m_Context && m_Context->GetSurface() == this)
            m_Context->MakeCurrent(nullptr);
        DeleteFramebufferObjects();
        m_Context->RemoveSurface(this);
    }
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display->GetHandle(), m_Surface);
}

void GLSurface::DetachFromContext() { m_Context = nullptr; }

void GLSurface::DeleteFramebufferObjects()
{
    if (m_Kind != kGLFramebufferSurface || m_Context == nullptr)
        return;
    ScopedGLContext scope(m_Context);
    if (!scope.IsCurrent())
    {
        GLLog("The objects of a framebuffer surface cannot be deleted: its context cannot be made current");
        return;
    }
    if (m_Framebuffer != 0)
        glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_ColorRenderbuffer != 0)
        glDeleteRenderbuffers(1, &m_ColorRenderbuffer);
    if (m_DepthRenderbuffer != 0)
        glDeleteRenderbuffers(1, &m_DepthRenderbuffer);
    m_Framebuffer = m_ColorRenderbuffer = m_DepthRenderbuffer = 0;
}

int GLSurface::GetWidth() const
{
    return m_Kind == kGLWindowSurface ? QuerySurface(m_Display->GetHandle(), m_Surface, EGL_WIDTH) : m_Width;
}

int GLSurface::GetHeight() const
{
    return m_Kind == kGLWindowSurface ? QuerySurface(m_Display->GetHandle(), m_Surface, EGL_HEIGHT) : m_Height;
}

bool GLSurface::Present()
{
    if (m_Kind != kGLWindowSurface)
        return true;
    GLContext* current = GLContext::GetCurrent();
    if (current == nullptr || current->GetSurface() != this)
    {
        GLLog("A window surface is presented while it is not current on this thread");
        return false;
    }
    if (!eglSwapBuffers(m_Display->GetHandle(), m_Surface))
    {
        GLLog("Cannot present the window surface (%s)", GetEGLErrorText().c_str());
        return false;
    }
    return true;
}
