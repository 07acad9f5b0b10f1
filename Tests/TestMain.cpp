// Test programs start like an engine thread: the main thread gets its memory set-up first.
// With ORVEL_REQUIRE_GRAPHICS set (CI sets it), a test skipped for want of an OpenGL ES context or window
// fails the program instead of passing quietly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Memory/MemoryMacros.h"

// A sanitizer finding ends the program with a failure and says where, whether the program runs under
// ctest or by hand; the *SAN_OPTIONS variables of the environment still add to these.
// The leak checker does not follow the dynamic TLS of the GL driver the tests load: on a two-core machine
// its stop-the-world pass read a stale range there and crashed after a passing test. Our own thread-locals
// are static TLS, which it still scans.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "detect_leaks=1:intercept_tls_get_addr=0";
}
extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
extern "C" __attribute__((used, visibility("default"))) const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1";
}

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
