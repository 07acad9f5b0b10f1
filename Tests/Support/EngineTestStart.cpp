#include "Tests/Support/EngineTestStart.h"

#include <cstdarg>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
int Silent(int, const char*, va_list) { return 0; }
} // namespace

void StartEngineForTests(TestClassRegistration registerTestClasses)
{
    RunInitializeCallbacks();
    RegisterAllClasses();
    if (registerTestClasses != nullptr)
        registerTestClasses();
    InitializeAllClasses();
    CreateMessageHandlerTable();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    SetConsolePrintHook(&Silent);
    BuildMessageHandlerTable();
    SetConsolePrintHook(nullptr);
}

void StopEngineForTests()
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(0, &objects, false);
    for (Object* object : objects)
        DeleteObjectImmediately(object);
    CallCleanupClassCallbacks();
    RunCleanupCallbacks();
}
