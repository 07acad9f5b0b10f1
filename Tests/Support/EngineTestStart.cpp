#include "Tests/Support/EngineTestStart.h"

#include <cstdarg>
#include <vector>

#include "Runtime/Objects/MessageIdentifier.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::string s_StartLog;

int SilentConsolePrint(int, const char*, va_list) { return 0; }
void KeepLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t, int32_t)
{
    s_StartLog += message + "\n";
}
} // namespace

void StartEngineForTests(const EngineTestStartOptions& options)
{
    RunInitializeCallbacks();
    RegisterAllClasses();
    if (options.registerTestClasses != nullptr)
        options.registerTestClasses();
    InitializeAllClasses();
    CreateMessageHandlerTable();
    CallInitializeClassCallbacks();
    if (options.registerTestMessageHandlers != nullptr)
        options.registerTestMessageHandlers();
    CallPostInitializeClassCallbacks();
    SetLogPreprocessHook(&KeepLog);
    SetConsolePrintHook(&SilentConsolePrint);
    BuildMessageHandlerTable();
    SetConsolePrintHook(nullptr);
    SetLogPreprocessHook(nullptr);
}

void StartEngineForTests(TestClassRegistration registerTestClasses)
{
    EngineTestStartOptions options;
    options.registerTestClasses = registerTestClasses;
    StartEngineForTests(options);
}

void StopEngineForTests()
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(0, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
    CallCleanupClassCallbacks();
    FreeRegisteredMessages();
    RunCleanupCallbacks();
}

const std::string& EngineTestStartLog() { return s_StartLog; }
