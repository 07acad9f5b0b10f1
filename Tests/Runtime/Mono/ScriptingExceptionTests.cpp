// Raising managed exceptions from native code, script stack traces in the log, and exception texts.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStackTrace.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/TestScripts.h"

using monotest::LogCapture;
using OrvelEngine::StackTraceUtility;


namespace
{
// Logs from inside a script call (Game.Player.LogLine), so the script side sees a calling frame.
void LogFromScript(const char* message, uint32_t mode)
{
    managed::Ref<Game::Player> player = managed::New<Game::Player>();
    ScriptingInvocation invocation(Game::Player::Class(), "LogLine");
    invocation.object = reinterpret_cast<ScriptingObjectPtr>(player.Get());
    invocation.Arguments().AddString(message);
    invocation.Arguments().AddInt(static_cast<int32_t>(mode));
    invocation.Invoke();
}

// One of the script manager's trace helpers replaced by a failing script method for the scope.
class HelperReplaced
{
public:
    HelperReplaced(ScriptingMethodRef& slot, const char* faultName) : m_Slot(slot), m_Saved(slot)
    {
        m_Slot = ScriptingMethodRef(ScriptingClassFindMethod(Game::TraceFaults::Class(), faultName, -1, 0));
        EXPECT_TRUE(m_Slot) << faultName;
    }
    ~HelperReplaced() { m_Slot = m_Saved; }

private:
    ScriptingMethodRef& m_Slot;
    ScriptingMethodRef m_Saved;
};

CommonScriptingClasses& Table()
{
    return monotest::Manager().GetCommonClasses();
}

// The exception a native body raises, as the calling script would catch it.
System::Exception* Caught(const std::function<void()>& body, ScriptingObjectRef& holder)
{
    managed::CatchManaged(body, &holder);
    return reinterpret_cast<System::Exception*>(holder.Get());
}

TEST(ScriptingExceptions, EachRaiseMakesItsClassWithTheFormattedMessage)
{
    struct Case
    {
        std::function<void()> raise;
        const char* className;
        const char* message;
    } cases[] = {
        {[] { RaiseOrvelException("Failed to create texture because of invalid parameters."); },
         "OrvelEngine.OrvelException", "Failed to create texture because of invalid parameters."},
        {[] { RaiseNullReferenceException("GetRef"); }, "System.NullReferenceException", "GetRef"},
        {[] { RaiseArgumentException("The results list cannot be null"); }, "System.ArgumentException",
         "The results list cannot be null"},
        {[] { RaiseSecurityException("denied %d", 3); }, "System.Security.SecurityException", "denied 3"},
        {[] { RaiseNullExceptionObject(nullptr); }, "System.NullReferenceException", ""},
        {[] { ScriptingNullCheck<void*>(nullptr); }, "System.NullReferenceException", "(null)"},
        {[] { ScriptingNullCheck(0); }, "System.NullReferenceException", "(null)"},
        // Text from a script is only ever an argument: its directives stay as they are.
        {[] { RaiseArgumentException("Input Key named: %s is unknown", "%s%n%x"); }, "System.ArgumentException",
         "Input Key named: %s%n%x is unknown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        ScriptingObjectRef holder;
        System::Exception* exception = Caught(c.raise, holder);
        ASSERT_NE(exception, nullptr);
        EXPECT_EQ(exception->GetClass()->fullName, c.className);
        EXPECT_EQ(ScriptingStringToCpp(exception->m_Message), c.message);
    }
    int value = 5;
    EXPECT_EQ(ScriptingNullCheck(&value), &value);
    EXPECT_EQ(ScriptingNullCheck(7), 7);
}

TEST(ScriptingExceptions, OverLongMessagesAreCutNotRejected)
{
    std::string text(6000, 'x');
    ScriptingObjectRef holder;
    System::Exception* exception = Caught([&] { RaiseOrvelException("%s", text.c_str()); }, holder);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(ScriptingStringToCpp(exception->m_Message), std::string(5119, 'x'));
}

int32_t s_GuardsReleased = 0;
int32_t NativeTwice(int32_t value)
{
    struct Guard
    {
        ~Guard() { ++s_GuardsReleased; }
    } guard;
    if (value < 0)
        RaiseArgumentException("negative value %d", value);
    return value * 2;
}

TEST(ScriptingExceptions, ARaiseInABindingUnwindsToTheCallingScript)
{
    RegisterInternalCall("Game.Player::NativeTwice", &NativeTwice);
    managed::Ref<Game::Player> player = managed::New<Game::Player>();

    ScriptingInvocation good(Game::Player::Class(), "CallNative");
    good.object = reinterpret_cast<ScriptingObjectPtr>(player.Get());
    good.Arguments().AddInt(4);
    ScriptingObjectRef result = good.Invoke();
    ASSERT_TRUE(result);
    EXPECT_EQ(managed::Unbox<int32_t>(result), 8);

    s_GuardsReleased = 0;
    ScriptingInvocation bad(Game::Player::Class(), "CallNative");
    bad.object = good.object;
    bad.logException = false;
    bad.Arguments().AddInt(-1);
    ScriptingObjectRef exception;
    EXPECT_FALSE(bad.Invoke(&exception));
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception->GetClass()->fullName, "System.ArgumentException");
    EXPECT_EQ(s_GuardsReleased, 1);  // the native frame's cleanup ran

    // A call site whose internal call was never registered raises instead of calling null.
    ScriptingInvocation missing(Game::Player::Class(), "CallMissingNative");
    missing.object = good.object;
    missing.logException = false;
    EXPECT_FALSE(missing.Invoke(&exception));
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception->GetClass()->fullName, "System.MissingMethodException");
    EXPECT_NE(ScriptingStringToCpp(reinterpret_cast<System::Exception*>(exception.Get())->m_Message)
                  .find("Game.Player::NotRegistered()"),
              std::string::npos);
}

TEST(ScriptingExceptions, MainThreadLogsCarryTheScriptStackTrace)
{
    struct Case
    {
        uint32_t mode;
        bool traced;
        bool located;
    } cases[] = {
        {LogModeError, true, true},
        {LogModeError | LogModeNoLineInTrace, true, false},
        {LogModeError | LogModeNoStackTrace, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        LogCapture capture;
        LogFromScript("on the main thread", c.mode);
        ASSERT_EQ(capture.entries.size(), 1u);
        EXPECT_EQ(capture.entries[0].message, "on the main thread");
        const std::string& trace = capture.entries[0].strippedTrace;
        EXPECT_EQ(trace.find("Game.Player:LogLine(") != std::string::npos, c.traced) << trace;
        // The location line goes to the console with the raw trace.
        EXPECT_EQ(capture.console.find("[Source.cpp line 12]") != std::string::npos, c.located) << capture.console;
    }
    LogCapture capture;
    LogFromScript("with its trace", LogModeError);
    EXPECT_NE(capture.console.find("with its trace\nGame.Player:LogLine("), std::string::npos) << capture.console;

    // Without script frames there is no trace to add.
    LogCapture outside;
    LogMessage("outside scripts", 0, "Source.cpp", 12, LogModeError);
    ASSERT_EQ(outside.entries.size(), 1u);
    EXPECT_EQ(outside.entries[0].strippedTrace, "");
}

TEST(ScriptingExceptions, WorkerThreadLogsHaveNoStackTrace)
{
    LogCapture capture;
    std::thread worker([] {
        managed::ThreadAttachScope attached;
        LogFromScript("from a worker", LogModeError);
    });
    worker.join();
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].strippedTrace, "");
    EXPECT_EQ(capture.console.find("Game.Player:LogLine"), std::string::npos);
}

TEST(ScriptingExceptions, FailingScriptHelpersLeaveTheMessageWithoutTrace)
{
    {
        HelperReplaced postprocess(Table().postprocessStacktrace, "PostprocessThrows");
        LogCapture capture;
        LogFromScript("still printed", LogModeError);
        ASSERT_EQ(capture.entries.size(), 1u);
        EXPECT_EQ(capture.entries[0].strippedTrace, "");
        EXPECT_NE(capture.console.find("Failed to postprocess stacktrace\n"), std::string::npos);
        EXPECT_NE(capture.console.find("still printed"), std::string::npos);
    }
    {
        HelperReplaced extract(Table().extractStackTrace, "ExtractThrows");
        LogCapture capture;
        LogFromScript("printed anyway", LogModeError);
        ASSERT_EQ(capture.entries.size(), 1u);
        EXPECT_EQ(capture.entries[0].strippedTrace, "");
        EXPECT_NE(capture.console.find("Failed to extract velmar stacktrace from Log message\n"), std::string::npos);
    }
    // Script code that logs while the hook runs gets no trace and does not re-enter the hook.
    {
        HelperReplaced extract(Table().extractStackTrace, "ExtractLogs");
        LogCapture capture;
        LogFromScript("outer", LogModeError);
        ASSERT_EQ(capture.entries.size(), 2u);
        EXPECT_EQ(capture.entries[0].message, "logged while extracting");
        EXPECT_EQ(capture.entries[0].strippedTrace, "");
        EXPECT_EQ(capture.entries[1].message, "outer");
        EXPECT_NE(capture.entries[1].strippedTrace, "");
    }
    // The project folder was handed to the script side on the first post-processing.
    ASSERT_TRUE(StackTraceUtility::projectFolder);
    EXPECT_EQ(StackTraceUtility::projectFolder->ToUtf8(), "VELMARTOBEIMPLEMENTED");
}

TEST(ScriptingExceptions, ExceptionStringsComeFromTheScriptSide)
{
    // Raised inside a script call: its stack trace names the script frames.
    managed::Ref<Game::Player> player = managed::New<Game::Player>();
    ScriptingInvocation invocation(Game::Player::Class(), "Throw");
    invocation.object = reinterpret_cast<ScriptingObjectPtr>(player.Get());
    invocation.logException = false;
    invocation.Invoke();
    ScriptingObjectRef holder = invocation.exception;
    ASSERT_TRUE(holder);

    ScriptingExceptionInfo info;
    ExtractStringFromException(holder, info);
    EXPECT_EQ(info.message, "InvalidOperationException: the player refused");
    EXPECT_NE(info.stackTrace.find("Game.Player"), std::string::npos) << info.stackTrace;
    EXPECT_NE(info.strippedStackTrace, "");
    EXPECT_EQ(info.errorNumber, 0);
    EXPECT_EQ(info.file, "currently not available on velmar");
    EXPECT_EQ(info.line, -1);

    {
        HelperReplaced describe(Table().extractStringFromExceptionInternal, "DescribeThrows");
        LogCapture capture;
        ExtractStringFromException(holder, info);
        EXPECT_EQ(capture.Count("Couldn't extract exception string from exception (another exception of class "
                                "'InvalidOperationException' was thrown while processing the stack trace)"),
                  1u);
    }
    EXPECT_EQ(info.message, "");
    EXPECT_EQ(info.stackTrace, "");
    EXPECT_EQ(info.strippedStackTrace, "");
    EXPECT_EQ(info.line, -1);

    // Without the script side's formatter the exception describes itself.
    ScriptingMethodRef formatter = Table().extractStringFromExceptionInternal;
    Table().extractStringFromExceptionInternal = ScriptingMethodRef();
    ExtractStringFromException(holder, info);
    Table().extractStringFromExceptionInternal = formatter;
    EXPECT_EQ(info.message, "System.InvalidOperationException: the player refused");
    EXPECT_NE(info.stackTrace.find("Game.Player.ThrowInner"), std::string::npos);
}
} // namespace
