#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace settingstest
{
namespace
{
std::vector<std::string> s_Messages;

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t, int32_t)
{
    s_Messages.push_back(message);
}
int Silent(int, const char*, va_list) { return 0; }

// Engine start as far as the settings go, once for the whole test program.
class SettingsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
    }
    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::ListObjectsOfClass(0, &objects, false);
        for (Object* object : objects)
            DeleteObjectImmediately(object);
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new SettingsEnvironment);
} // namespace

std::vector<UInt8> Write(Object& object)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(object, bytes, kNoTransferInstructionFlags);
    return bytes;
}

void Read(Object& object, const std::vector<UInt8>& bytes) { ReadObjectFromMemory(object, bytes, kNoTransferInstructionFlags); }

LogRecorder::LogRecorder()
{
    s_Messages.clear();
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&Silent);
}

LogRecorder::~LogRecorder()
{
    SetConsolePrintHook(nullptr);
    SetLogPreprocessHook(nullptr);
}

const std::vector<std::string>& LogRecorder::Messages() const { return s_Messages; }

bool LogRecorder::Contains(const std::string& text) const
{
    for (const std::string& message : s_Messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace settingstest
