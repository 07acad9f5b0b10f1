// Script logging through Debug, the stack-trace texts of StackTraceUtility over the script frames, and
// the handling of exceptions nothing caught.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Managed/AppDomain.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/ScriptingStackTrace.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/UnhandledExceptionHandler.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using managed::Ref;
using OrvelEngine::StackTraceUtility;
using System::String;

namespace
{
using namespace scripttest;

struct DebugBindingEntry
{
    std::string message;
    uint32_t mode;
    int32_t instanceID;
};

std::mutex s_DebugBindingMutex;
std::vector<DebugBindingEntry> s_DebugBindingEntries;

void DebugBindingRecord(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                        uint32_t mode, int32_t instanceID)
{
    std::lock_guard<std::mutex> lock(s_DebugBindingMutex);
    s_DebugBindingEntries.push_back(DebugBindingEntry{message, mode, instanceID});
}

std::string DebugBindingText(const Ref<String>& text)
{
    return text != nullptr ? text->ToUtf8() : std::string("(null)");
}

class DebugBindingTest : public ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        s_DebugBindingEntries.clear();
        SetLogPreprocessHook(&DebugBindingRecord);
    }
    void TearDown() override
    {
        SetLogPreprocessHook(nullptr);
        StackTraceUtility::SetProjectFolder(nullptr);
        ScriptComponentTest::TearDown();
    }
};

TEST_F(DebugBindingTest, LevelsModesContextsAndNullMessages)
{
    Orvel::GameObject* holder = NewGameObject("Context", true);
    Ref<OrvelEngine::Object> context(reinterpret_cast<OrvelEngine::Object*>(ScriptingWrapperFor(holder)));
    struct Case
    {
        int32_t level;
        OrvelEngine::Object* context;
        uint32_t mode;
        int32_t instanceID;
    };
    const Case cases[] = {{0, context, 0x4400, holder->GetInstanceID()},
                          {1, nullptr, 0x4200, 0},
                          {2, context, 0x4100, holder->GetInstanceID()},
                          {7, nullptr, 0x4100, 0}};
    for (const Case& c : cases)
    {
        s_DebugBindingEntries.clear();
        OrvelEngine::Debug::Internal_Log(c.level, ORVEL_STR("level text"), c.context);
        ASSERT_EQ(s_DebugBindingEntries.size(), 1u) << c.level;
        EXPECT_EQ(s_DebugBindingEntries[0].message, "level text");
        EXPECT_EQ(s_DebugBindingEntries[0].mode, c.mode) << c.level;
        EXPECT_EQ(s_DebugBindingEntries[0].instanceID, c.instanceID) << c.level;
    }

    s_DebugBindingEntries.clear();
    OrvelEngine::Debug::LogError(nullptr);
    OrvelEngine::Debug::Log(nullptr);
    EXPECT_THROW(OrvelEngine::Debug::LogWarning(nullptr), managed::ManagedException);
    EXPECT_THROW(OrvelEngine::Debug::LogError(nullptr, context), managed::ManagedException);
    ASSERT_EQ(s_DebugBindingEntries.size(), 2u);
    EXPECT_EQ(s_DebugBindingEntries[0].message, "Null");
    EXPECT_EQ(s_DebugBindingEntries[0].mode, 0x4100u);
    EXPECT_EQ(s_DebugBindingEntries[1].mode, 0x4400u);

    // Lines are accepted and not drawn.
    using DrawLine = void (*)(const void*, const void*, const void*, float, bool);
    auto drawLine = reinterpret_cast<DrawLine>(const_cast<void*>(managed::ResolveInternalCall(
        "OrvelEngine.Debug::INTERNAL_CALL_DrawLine(OrvelEngine.Vector3&,OrvelEngine.Vector3&,OrvelEngine.Color&,"
        "System.Single,System.Boolean)")));
    ASSERT_NE(drawLine, nullptr);
    const float start[3] = {}, end[3] = {1, 1, 1}, colour[4] = {1, 0, 0, 1};
    drawLine(start, end, colour, 0.0f, true);
    // The script call reaches it the same way.
    OrvelEngine::Vector3 from{}, to{};
    to.x = to.y = to.z = 1.0f;
    OrvelEngine::Color red{};
    red.r = red.a = 1.0f;
    OrvelEngine::Debug::DrawLine(from, to, red);
    EXPECT_EQ(s_DebugBindingEntries.size(), 2u);
}

TEST_F(DebugBindingTest, ExceptionTextsInnerTracesFirstWithRethrowLines)
{
    Ref<System::Exception> innermost = managed::New<System::InvalidOperationException>(ORVEL_STR("deepest"));
    innermost->m_StackTrace = String::New("inner trace");
    Ref<System::Exception> middle = managed::New<System::ArgumentException>(ORVEL_STR("middle"), innermost);
    middle->m_StackTrace = String::New("middle trace");
    Ref<System::Exception> outer = managed::New<System::Exception>(ORVEL_STR("outer"), middle);
    outer->m_StackTrace = String::New("outer trace");

    Ref<String> message;
    Ref<String> trace;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, message, trace);
    EXPECT_EQ(DebugBindingText(message), "InvalidOperationException: deepest");
    EXPECT_EQ(DebugBindingText(trace), "inner trace\n"
                                       "Rethrow as ArgumentException: middle\n"
                                       "middle trace\n"
                                       "Rethrow as Exception: outer\n"
                                       "outer trace\n");

    Ref<System::Exception> blank = managed::New<System::Exception>(ORVEL_STR(" \t "));
    StackTraceUtility::ExtractStringFromExceptionInternal(blank, message, trace);
    EXPECT_EQ(DebugBindingText(message), "Exception");
    EXPECT_EQ(DebugBindingText(StackTraceUtility::ExtractStringFromException(blank)), "Exception\n\n");

    // A formatter that throws: the engine reports it and goes on.
    ScriptingExceptionInfo info;
    Ref<String> notAnException = String::New("not an exception");
    ExtractStringFromException(reinterpret_cast<ScriptingObjectPtr>(notAnException.Get()), info);
    ASSERT_FALSE(s_DebugBindingEntries.empty());
    EXPECT_EQ(s_DebugBindingEntries.back().message.rfind("Couldn't extract exception string from exception", 0), 0u)
        << s_DebugBindingEntries.back().message;
}

TEST_F(DebugBindingTest, FormattedTracesOfThisThreadsFrames)
{
    managed::ScriptFrameScope outerFrame(ReceiverScript::Class(), "TakeTwo", managed::SourcePlace{__FILE__, __LINE__});
    const int outerLine = __LINE__ - 1;
    const managed::MethodRecord* takeDouble = ReceiverScript::Class()->FindMethod("TakeDouble", 1, 0);
    managed::ScriptFrameScope innerFrame(takeDouble->klass, takeDouble->name.c_str(), takeDouble);

    Ref<System::Diagnostics::StackTrace> withFiles = managed::New<System::Diagnostics::StackTrace>(0, true);
    const std::string file = "Tests/Runtime/ScriptBindings/DebugBindingTests.cpp";
    EXPECT_EQ(DebugBindingText(StackTraceUtility::ExtractFormattedStackTrace(withFiles)),
              "ReceiverScript:TakeDouble(Double)\n"  // an invocation's frame: its record, no location
              "ReceiverScript:TakeTwo(Int32,Int32) (at " + file + ":" + std::to_string(outerLine) + ")\n");
    StackTraceUtility::SetProjectFolder(ORVEL_STR("Tests/Runtime/"));
    Ref<System::Diagnostics::StackTrace> skipOne = managed::New<System::Diagnostics::StackTrace>(1, true);
    EXPECT_EQ(DebugBindingText(StackTraceUtility::ExtractFormattedStackTrace(skipOne)),
              "ReceiverScript:TakeTwo(Int32,Int32) (at ScriptBindings/DebugBindingTests.cpp:" +
                  std::to_string(outerLine) + ")\n");
    Ref<System::Diagnostics::StackTrace> noFiles = managed::New<System::Diagnostics::StackTrace>(1, false);
    EXPECT_EQ(DebugBindingText(StackTraceUtility::ExtractFormattedStackTrace(noFiles)), "ReceiverScript:TakeTwo(Int32,Int32)\n");
    EXPECT_EQ(managed::New<System::Diagnostics::StackTrace>(3, true)->get_FrameCount(), 0);
    EXPECT_EQ(withFiles->GetFrame(2), nullptr);

    // Another thread sees its own (empty) stack, never this one's.
    int32_t otherThreadFrames = -1;
    std::thread other([&] {
        managed::ThreadAttachScope attach;
        otherThreadFrames = managed::New<System::Diagnostics::StackTrace>(0, true)->get_FrameCount();
    });
    other.join();
    EXPECT_EQ(otherThreadFrames, 0);
}

TEST_F(DebugBindingTest, PostprocessingCleansTracesLineByLine)
{
    StackTraceUtility::SetProjectFolder(ORVEL_STR("/proj/"));
    struct Case
    {
        const char* text;
        bool strip;
        const char* expected;
    };
    const Case cases[] = {
        {"OrvelEngine.StackTraceUtility:ExtractStackTrace()\n  Game.Fish:Update()  \n\n", true, "Game.Fish:Update()\n"},
        {"A:B()\nOrvelEngine.SetupCoroutine:InvokeMember(Object)\nC:D()", true, "A:B()\n"},
        {"A:B()\nOrvelEngine.SetupCoroutine:InvokeMember(Object)\nC:D()", false,
         "A:B()\nOrvelEngine.SetupCoroutine:InvokeMember(Object)\nC:D()\n"},
        {"System.Collections.List:Sort() (at /x/List.cs:3)\nGame.Fish:Update()", true,
         "System.Collections.List:Sort()\nGame.Fish:Update()\n"},
        {"System.A:B()\nSystem.C:D()\nGame.Fish:Update()", true, "System.C:D()\nGame.Fish:Update()\n"},
        {"  at Game.Fish.Update () [0x00012] in /proj/Assets/Fish.cs:12", false,
         "Game.Fish.Update () (at Assets/Fish.cs:12)\n"},
        {"Game.Fish:Update() (at C:\\proj\\Fish.cs:3)", false, "Game.Fish:Update() (at C:/proj/Fish.cs:3)\n"},
        {"[artifacts line 5]\n(wrapper managed-to-native) X:Y()\nGame.Fish:Update()", true, "Game.Fish:Update()\n"},
        {"[artifacts line 5]", false, "[artifacts line 5]\n"},
    };
    for (const Case& c : cases)
    {
        Ref<String> text = String::New(c.text);
        EXPECT_EQ(DebugBindingText(StackTraceUtility::PostprocessStacktrace(text, c.strip)), c.expected) << c.text;
    }
    EXPECT_EQ(DebugBindingText(StackTraceUtility::PostprocessStacktrace(nullptr, true)), "");
}

TEST_F(DebugBindingTest, UnhandledExceptionsAreLoggedAndEndOnlyTheMainThread)
{
    Ref<System::Exception> inner = managed::New<System::InvalidOperationException>(ORVEL_STR("inner cause"));
    Ref<System::Exception> outer = managed::New<System::Exception>(ORVEL_STR("outer failure"), inner);

    static int s_ExitCode = -1;
    s_ExitCode = -1;
    host::SetExitHook([](int code) { s_ExitCode = code; });
    std::thread worker([&] {
        managed::ThreadAttachScope attach;
        managed::RaiseUnhandledExceptionEvent(outer);  // through the handler the engine registered
    });
    worker.join();
    EXPECT_EQ(s_ExitCode, -1);
    ASSERT_EQ(s_DebugBindingEntries.size(), 2u);
    EXPECT_EQ(s_DebugBindingEntries[0].message.rfind("Unhandled Exception: System.Exception: outer failure", 0), 0u)
        << s_DebugBindingEntries[0].message;
    EXPECT_EQ(s_DebugBindingEntries[1].message.rfind("Inner Exception: System.InvalidOperationException: inner cause", 0),
              0u)
        << s_DebugBindingEntries[1].message;
    EXPECT_EQ(s_DebugBindingEntries[0].mode, 0x4100u);

    managed::RaiseUnhandledExceptionEvent(outer);
    EXPECT_EQ(s_ExitCode, 1);
    host::SetExitHook(nullptr);
}
} // namespace
