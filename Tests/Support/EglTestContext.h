#pragma once
// An off-screen OpenGL ES context for tests that need a real shader compiler. It works headless: it
// asks for the surfaceless platform first and falls back to the default display with a small pbuffer.
#include <string>

class EglTestContext
{
public:
    // majorVersion 2 or 3. Check IsValid() and skip the test with GetError() when no context came up.
    explicit EglTestContext(int majorVersion);
    ~EglTestContext();
    EglTestContext(const EglTestContext&) = delete;
    EglTestContext& operator=(const EglTestContext&) = delete;

    bool IsValid() const { return m_Valid; }
    const std::string& GetError() const { return m_Error; }

    // Compiles both stages and links them into a program with the context current. On failure the
    // result is false and outLog holds the compiler's or linker's message.
    bool CompileAndLink(const std::string& vertexSource, const std::string& fragmentSource, std::string& outLog);

private:
    bool Fail(const std::string& message);

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
    bool m_Valid = false;
    std::string m_Error;
};
