#include "Tests/Support/EglTestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <cstdio>
#include <cstring>
#include <vector>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif
#ifndef EGL_OPENGL_ES3_BIT_KHR
#define EGL_OPENGL_ES3_BIT_KHR 0x00000040
#endif

namespace
{
bool HasExtension(const char* list, const char* name)
{
    if (list == nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + length, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

EGLDisplay OpenDisplay(bool& outSurfaceless)
{
    outSurfaceless = false;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr)
        {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            {
                outSurfaceless = true;
                return display;
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    return EGL_NO_DISPLAY;
}

// The info log of a shader or program, read with the matching pair of query functions.
std::string InfoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0)
        getLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& outLog)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        outLog = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

EglTestContext::EglTestContext(int majorVersion)
{
    bool surfaceless = false;
    EGLDisplay display = OpenDisplay(surfaceless);
    if (display == EGL_NO_DISPLAY)
    {
        Fail("no EGL display");
        return;
    }
    m_Display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        Fail("OpenGL ES is not available through EGL");
        return;
    }

    const EGLint renderable = majorVersion >= 3 ? EGL_OPENGL_ES3_BIT_KHR : EGL_OPENGL_ES2_BIT;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       renderable, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1)
    {
        Fail("no EGL configuration for OpenGL ES " + std::to_string(majorVersion));
        return;
    }

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, majorVersion, EGL_NONE};
    m_Context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_Context == EGL_NO_CONTEXT)
    {
        m_Context = nullptr;
        Fail("cannot create an OpenGL ES " + std::to_string(majorVersion) + " context");
        return;
    }
    if (!surfaceless)
    {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        m_Surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (m_Surface == EGL_NO_SURFACE)
        {
            m_Surface = nullptr;
            Fail("cannot create a pbuffer surface");
            return;
        }
    }
    EGLSurface surface = m_Surface != nullptr ? static_cast<EGLSurface>(m_Surface) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(m_Context)))
    {
        Fail("cannot make the context current");
        return;
    }
    m_Valid = true;
}

EglTestContext::~EglTestContext()
{
    if (m_Display == nullptr)
        return;
    EGLDisplay display = static_cast<EGLDisplay>(m_Display);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Surface != nullptr)
        eglDestroySurface(display, static_cast<EGLSurface>(m_Surface));
    if (m_Context != nullptr)
        eglDestroyContext(display, static_cast<EGLContext>(m_Context));
    eglTerminate(display);
    eglReleaseThread();
}

bool EglTestContext::Fail(const std::string& message)
{
    m_Error = message + " (EGL error 0x" + [] {
        char text[16];
        std::snprintf(text, sizeof(text), "%x", static_cast<unsigned>(eglGetError()));
        return std::string(text);
    }() + ")";
    m_Valid = false;
    return false;
}

bool EglTestContext::CompileAndLink(const std::string& vertexSource, const std::string& fragmentSource,
                                    std::string& outLog)
{
    outLog.clear();
    if (!m_Valid)
    {
        outLog = m_Error;
        return false;
    }
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, outLog);
    if (vertex == 0)
        return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, outLog);
    if (fragment == 0)
    {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        outLog = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return linked == GL_TRUE;
}
