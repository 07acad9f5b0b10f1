// Script stack traces for engine log messages and exception reports.
#include "Runtime/Mono/ScriptingStackTrace.h"

#include <atomic>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Set while the hook runs on this thread: script code that logs from inside it gets no trace
// (and cannot recurse into the hook).
thread_local bool t_InLogHook = false;
// The script side learns the project folder once, on the first post-processing. Exception logs
// of attached worker threads post-process too, so the flag is taken atomically.
std::atomic<bool> s_ProjectFolderSet{false};

const char* const kExceptionFileText = "currently not available on velmar";

const CommonScriptingClasses* GetCommonClassesIfLoaded()
{
    ScriptingManager* manager = FindScriptingManager();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

ScriptingStringPtr AsString(const ScriptingObjectRef& object)
{
    if (!object || !object->GetClass()->IsSubclassOf(System::String::Class()))
        return nullptr;
    return reinterpret_cast<ScriptingStringPtr>(object.Get());
}

bool IsWhiteSpace(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Without the script side's formatter: the exception's type name and message, and its own trace.
void DescribeExceptionDirectly(ScriptingObjectPtr exception, ScriptingExceptionInfo& info)
{
    if (exception == nullptr || !exception->GetClass()->IsSubclassOf(System::Exception::Class()))
        return;
    auto* managedException = reinterpret_cast<System::Exception*>(exception);
    info.message = exception->GetClass()->fullName;
    std::string message = ScriptingStringToCpp(managedException->m_Message);
    if (!IsWhiteSpace(message))
        info.message.append(": ").append(message);
    info.stackTrace = ScriptingStringToCpp(managedException->m_StackTrace);
}
} // namespace

void ScriptingLogStackTraceHook(const std::string&, std::string& strippedStackTrace, std::string& stackTrace,
                                int32_t, std::string& file, int32_t& line, uint32_t mode, int32_t)
{
    if (!Thread::CurrentThreadIsMainThread() || !managed::IsThreadAttached() || (mode & LogModeNoStackTrace) != 0)
        return;
    if (t_InLogHook)
        return;
    t_InLogHook = true;
    struct ClearOnExit
    {
        ~ClearOnExit() { t_InLogHook = false; }
    } clearOnExit;

    // The script manager's table once it is loaded (one method for every helper the log calls),
    // the class by name before that.
    const CommonScriptingClasses* common = GetCommonClassesIfLoaded();
    ScriptingMethodPtr extract = common != nullptr && common->extractStackTrace
                                     ? common->extractStackTrace.method
                                     : ScriptingClassFindMethod(
                                           ScriptingClassFromName("", "OrvelEngine", "StackTraceUtility"),
                                           "ExtractStackTrace", 0, 0);
    if (extract == nullptr)
        return;
    ScriptingObjectRef exception;
    ScriptingObjectRef result = ScriptingInvokeMethodRaw(extract, nullptr, nullptr, &exception);
    if (exception)
    {
        LogToConsole("Failed to extract velmar stacktrace from Log message\n");
        return;
    }
    stackTrace = ScriptingStringToCpp(AsString(result));
    if (stackTrace.empty())
        return;
    if ((mode & LogModeNoLineInTrace) == 0)
        stackTrace.append("\n[").append(file).append(" line ").append(std::to_string(line)).append("]");
    PostprocessStackTrace(stackTrace, strippedStackTrace);
}

void PostprocessStackTrace(const std::string& stackTrace, std::string& out)
{
    const CommonScriptingClasses* common = GetCommonClassesIfLoaded();
    if (common == nullptr)
        return;
    if (!s_ProjectFolderSet.exchange(true))
    {
        if (common->setProjectFolder)
        {
            ScriptingInvocation setFolder(common->setProjectFolder);
            setFolder.Arguments().AddString("VELMARTOBEIMPLEMENTED");
            setFolder.Invoke();
        }
    }
    if (!common->postprocessStacktrace)
        return;
    ScriptingStringRef text = ScriptingStringNewLength(stackTrace.data(), stackTrace.size());
    bool stripEngineInternalInformation = true;
    void* arguments[] = {text.Get(), &stripEngineInternalInformation};
    ScriptingObjectRef exception;
    ScriptingObjectRef result =
        ScriptingInvokeMethodRaw(common->postprocessStacktrace.method, nullptr, arguments, &exception);
    if (exception)
    {
        LogToConsole("Failed to postprocess stacktrace\n");
        return;
    }
    out = ScriptingStringToCpp(AsString(result));
}

void ExtractStringFromException(ScriptingObjectPtr exception, ScriptingExceptionInfo& info)
{
    info = ScriptingExceptionInfo();
    const CommonScriptingClasses* common = GetCommonClassesIfLoaded();
    if (common != nullptr && common->extractStringFromExceptionInternal)
    {
        ScriptingStringRef message;
        ScriptingStringRef stackTrace;
        void* arguments[] = {exception, &message, &stackTrace};
        ScriptingObjectRef thrown;
        ScriptingInvokeMethodRaw(common->extractStringFromExceptionInternal.method, nullptr, arguments, &thrown);
        if (thrown)
        {
            std::string text = "Couldn't extract exception string from exception (another exception of class '";
            text.append(thrown->GetClass()->name).append("' was thrown while processing the stack trace)");
            LogMessage(text.c_str(), 0, "", __LINE__, LogModeError);
            return;
        }
        info.message = ScriptingStringToCpp(message);
        info.stackTrace = ScriptingStringToCpp(stackTrace);
    }
    else
        DescribeExceptionDirectly(exception, info);
    PostprocessStackTrace(info.stackTrace, info.strippedStackTrace);
    info.errorNumber = 0;
    info.file = kExceptionFileText;
    info.line = -1;
}
