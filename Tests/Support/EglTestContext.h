#pragma once
// An off-screen OpenGL ES context for tests that need a real shader compiler, made through the platform's
// OpenGL ES layer (Platform/GL), so it works headless.
#include <memory>
#include <string>

class GLContext;

class EglTestContext
{
public:
    // majorVersion 2 or 3. Check IsValid() and skip the test with GetError() when no context came up.
    explicit EglTestContext(int majorVersion);
    ~EglTestContext();
    EglTestContext(const EglTestContext&) = delete;
    EglTestContext& operator=(const EglTestContext&) = delete;

    bool IsValid() const { return m_Context != nullptr; }
    const std::string& GetError() const { return m_Error; }

    // Compiles both stages and links them into a program with the context current. On failure the
    // result is false and outLog holds the compiler's or linker's message.
    bool CompileAndLink(const std::string& vertexSource, const std::string& fragmentSource, std::string& outLog);

private:
    std::unique_ptr<GLContext> m_Context;
    std::string m_Error;
};
