// Test programs start like an engine thread: the main thread gets its memory set-up first.
// With ORVEL_REQUIRE_GRAPHICS set (CI sets it), a test skipped for want of an OpenGL ES context or window
// fails the program instead of passing quietly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
class GraphicsSkipsFail : public testing::EmptyTestEventListener
{
public:
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (result.skipped() && std::strstr(result.message(), "no OpenGL ES") != nullptr)
        {
            ++m_Count;
            fprintf(stderr, "A graphics test may not skip here (ORVEL_REQUIRE_GRAPHICS): %s\n", result.message());
        }
    }
    int Count() const { return m_Count; }

private:
    int m_Count = 0;
};

bool GraphicsRequired()
{
    const char* value = std::getenv("ORVEL_REQUIRE_GRAPHICS");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    testing::InitGoogleTest(&argc, argv);
    GraphicsSkipsFail* skips = nullptr;
    if (GraphicsRequired())
    {
        skips = new GraphicsSkipsFail; // owned by the listener list
        testing::UnitTest::GetInstance()->listeners().Append(skips);
    }
    const int result = RUN_ALL_TESTS();
    return result != 0 ? result : (skips != nullptr && skips->Count() > 0 ? 1 : 0);
}
