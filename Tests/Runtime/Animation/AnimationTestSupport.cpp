#include "Tests/Runtime/Animation/AnimationTestSupport.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

namespace animtest
{
namespace
{
int s_ControllerChangesHeard = 0;

void HearControllerChange(Object*, int32_t, MessageData&)
{
    ++s_ControllerChangesHeard;
}

// Clips stand in for the Animators that use a controller: they count its change messages.
void RegisterAnimationTestHandlers()
{
    RegisterMessageHandler(AnimationClip::kClassID, kOnDidModifyAnimatorController, &HearControllerChange, 0);
}

class AnimationEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineTestStartOptions options;
        options.registerTestMessageHandlers = &RegisterAnimationTestHandlers;
        StartEngineForTests(options);
    }
    void TearDown() override { StopEngineForTests(); }
};
[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new AnimationEnvironment);

LogRecorder* s_Recorder = nullptr;
} // namespace

int& ControllerChangesHeard()
{
    return s_ControllerChangesHeard;
}

namespace
{

void Record(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t mode,
            int32_t instanceID)
{
    if (s_Recorder != nullptr)
        s_Recorder->Add(LogEntry{message, mode, instanceID});
}

int Silent(int, const char*, va_list)
{
    return 0;
}
} // namespace

LogRecorder::LogRecorder()
{
    s_Recorder = this;
    SetLogPreprocessHook(&Record);
    SetConsolePrintHook(&Silent);
}

LogRecorder::~LogRecorder()
{
    SetConsolePrintHook(nullptr);
    SetLogPreprocessHook(nullptr);
    s_Recorder = nullptr;
}

size_t LogRecorder::Count(const std::string& text) const
{
    size_t count = 0;
    for (const LogEntry& entry : m_Entries)
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<UInt8> WriteObject(Object& object)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(object, bytes, 0);
    return bytes;
}

void ReadObject(Object& object, const std::vector<UInt8>& bytes)
{
    ReadObjectFromMemory(object, bytes, 0);
}
} // namespace animtest
