// Test programs start like an engine thread: the main thread gets its memory set-up first.
// With ORVEL_REQUIRE_GRAPHICS set (CI sets it), a test skipped for want of an OpenGL ES context or window
// fails the program instead of passing quietly. With ORVEL_SKIPPED_TESTS naming a file, each skipped case
// is added to it as a line "Suite.Case<TAB>reason": ctest counts a skip as a pass, so Tools/run-tests.sh
// reads the file and holds each skip against the allowed ones (Tests/allowed-skips.txt).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

// One write per line on a file opened for appending, so that cases running side by side under ctest keep
// their lines whole.
class SkippedCasesRecord : public testing::EmptyTestEventListener
{
public:
    explicit SkippedCasesRecord(const char* path) : m_Path(path) {}
    void OnTestEnd(const testing::TestInfo& info) override
    {
        const testing::TestResult& result = *info.result();
        if (!result.Skipped())
            return;
        std::string reason;
        for (int i = 0; i < result.total_part_count(); ++i)
            if (result.GetTestPartResult(i).skipped())
                reason = result.GetTestPartResult(i).message();
        for (char& c : reason)
            if (c == '\n' || c == '\t')
                c = ' ';
        const std::string line = std::string(info.test_suite_name()) + "." + info.name() + "\t" + reason + "\n";
        const int file = open(m_Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (file < 0 || write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            fprintf(stderr, "The skipped case %s.%s could not be written to %s\n", info.test_suite_name(), info.name(),
                    m_Path.c_str());
        if (file >= 0)
            close(file);
    }

private:
    std::string m_Path;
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
    const char* skippedFile = std::getenv("ORVEL_SKIPPED_TESTS");
    if (skippedFile != nullptr && *skippedFile != '\0')
        testing::UnitTest::GetInstance()->listeners().Append(new SkippedCasesRecord(skippedFile));
    const int result = RUN_ALL_TESTS();
    return result != 0 ? result : (skips != nullptr && skips->Count() > 0 ? 1 : 0);
}
