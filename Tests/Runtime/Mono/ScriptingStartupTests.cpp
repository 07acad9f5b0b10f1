// Internal-call registration and the start of the managed runtime.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"

using monotest::LogCapture;

namespace
{
int First()
{
    return 1;
}
int Second()
{
    return 2;
}

std::vector<int> s_RegistrationOrder;

TEST(ScriptingStartup, RegistrationsByFullNameFoundWithTheirSignature)
{
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_position", &First);
    EXPECT_EQ(managed::ResolveInternalCall("OrvelEngine.Transform::INTERNAL_get_position(OrvelEngine.Vector3&)"),
              reinterpret_cast<const void*>(&First));
    EXPECT_EQ(managed::ResolveInternalCall("OrvelEngine.transform::INTERNAL_get_position(OrvelEngine.Vector3&)"),
              nullptr);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_position", &Second);
    EXPECT_EQ(managed::ResolveInternalCall("OrvelEngine.Transform::INTERNAL_get_position"),
              reinterpret_cast<const void*>(&Second));
}

TEST(ScriptingStartup, BindingUnitsRegisterInTheOrderTheyWereAdded)
{
    static bool added = false;  // the list lives for the process
    if (!added)
    {
        added = true;
        AddInternalCallRegistration([] { s_RegistrationOrder.push_back(1); });
        AddInternalCallRegistration(nullptr);
        AddInternalCallRegistration([] { s_RegistrationOrder.push_back(2); });
    }
    s_RegistrationOrder.clear();
    RegisterAllInternalCalls();
    EXPECT_EQ(s_RegistrationOrder, (std::vector<int>{1, 2}));
}

TEST(ScriptingStartup, AFailedRuntimeStartAnswersFalse)
{
    namespace fs = std::filesystem;
    managed::ShutdownRuntime();
    const fs::path empty = fs::path(monotest::DataFolder()) / "empty";
    fs::create_directories(empty);
    const char* args[] = {""};
    {
        LogCapture capture;
        EXPECT_FALSE(StartScripting(empty.c_str(), empty.c_str(), 1, args));
        EXPECT_EQ(capture.Count("is missing"), 1u);  // the runtime's reason reaches the engine log
    }
    EXPECT_FALSE(managed::IsRuntimeInitialized());

    ASSERT_TRUE(StartScripting(monotest::DataFolder().c_str(), monotest::DataFolder().c_str(), 1, args));
    EXPECT_TRUE(managed::IsThreadAttached());
    EXPECT_STREQ(managed::GetDomain()->name, "VELMAR Root Domain");
    EXPECT_STREQ(managed::GetDataFolder(), monotest::DataFolder().c_str());
    EXPECT_EQ(managed::GetCommandLineCount(), 1);
}
} // namespace
