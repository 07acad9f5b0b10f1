#include "Tests/Support/EglTestContext.h"

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Tests/Support/GLTestProgram.h"

EglTestContext::EglTestContext(int majorVersion)
{
    GLContextSettings settings;
    settings.api = majorVersion >= 3 ? kGLContextES3 : kGLContextES2;
    settings.fallBackToES2 = false;
    m_Context = GLContext::Create(settings, &m_Error);
    if (m_Context != nullptr && !m_Context->MakeCurrent())
    {
        m_Error = "cannot make the context current";
        m_Context.reset();
    }
}

EglTestContext::~EglTestContext() = default;

bool EglTestContext::CompileAndLink(const std::string& vertexSource, const std::string& fragmentSource,
                                    std::string& outLog)
{
    outLog.clear();
    if (m_Context == nullptr)
    {
        outLog = m_Error;
        return false;
    }
    ScopedGLContext scope(m_Context.get());
    const GLuint program = LinkTestProgram(vertexSource, fragmentSource, outLog);
    if (program == 0)
        return false;
    GetGL().glDeleteProgram(program);
    return true;
}
