#include "Tests/Support/GLTestProgram.h"

#include "Platform/GL/GLFunctions.h"

namespace
{
// The info log of a shader or program, read with the matching pair of query functions.
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog)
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
    const GLFunctions& gl = GetGL();
    GLuint shader = gl.glCreateShader(stage);
    const char* text = source.c_str();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        outLog = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") +
                 InfoLog(shader, gl.glGetShaderiv, gl.glGetShaderInfoLog);
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

unsigned LinkTestProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& outLog,
                         const std::vector<std::string>& attributes)
{
    outLog.clear();
    const GLFunctions& gl = GetGL();
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, outLog);
    if (vertex == 0)
        return 0;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, outLog);
    if (fragment == 0)
    {
        gl.glDeleteShader(vertex);
        return 0;
    }
    GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex);
    gl.glAttachShader(program, fragment);
    for (size_t location = 0; location < attributes.size(); ++location)
        gl.glBindAttribLocation(program, static_cast<GLuint>(location), attributes[location].c_str());
    gl.glLinkProgram(program);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        outLog = "link: " + InfoLog(program, gl.glGetProgramiv, gl.glGetProgramInfoLog);
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}
