#include "ScriptAPI/StackTraceUtility.h"

#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(StackTraceUtility, System::Object, "OrvelEngine.dll", "OrvelEngine", "StackTraceUtility")
{
    c.Sealed();
}

namespace
{
// The texts of traces; each is one of the scripts' literals.
std::string TraceText(String* literal)
{
    return literal->ToUtf8();
}
#define ORVEL_TRACE_TEXT(text) TraceText(ORVEL_STR(text))

std::string Utf8OrEmpty(const String* text)
{
    return text != nullptr ? text->ToUtf8() : std::string();
}

std::string Utf8OrEmpty(const Ref<String>& text)
{
    return Utf8OrEmpty(text.Get());
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsWhiteSpaceOnly(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

std::string TrimWhiteSpace(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

void RemoveAll(std::string& text, const std::string& part)
{
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

bool IsSystemLine(const std::string& line)
{
    Ref<String> text = String::New(line);
    return StackTraceUtility::IsSystemStacktraceType(text);
}

std::string FormatCurrentThreadTrace()
{
    Ref<System::Diagnostics::StackTrace> trace = managed::New<System::Diagnostics::StackTrace>(1, true);
    return Utf8OrEmpty(StackTraceUtility::ExtractFormattedStackTrace(trace));
}
} // namespace

void StackTraceUtility::SetProjectFolder(String* folder)
{
    projectFolder = folder;
}

Ref<String> StackTraceUtility::ExtractStackTrace()
{
    return String::New(FormatCurrentThreadTrace());
}

Ref<String> StackTraceUtility::ExtractFormattedStackTrace(System::Diagnostics::StackTrace* stackTrace)
{
    std::string text;
    text.reserve(255);
    for (int32_t i = 0; i < stackTrace->get_FrameCount(); ++i)
    {
        System::Diagnostics::StackFrame* frame = stackTrace->GetFrame(i);
        System::Reflection::MethodBase* method = frame->GetMethod();
        if (method == nullptr)
            continue;
        System::Type* type = method->get_DeclaringType();
        if (type == nullptr)
            continue;
        const std::string namespaze = Utf8OrEmpty(type->get_Namespace());
        const std::string typeName = Utf8OrEmpty(type->get_Name());
        if (!namespaze.empty())
            text += namespaze + ORVEL_TRACE_TEXT(".");
        text += typeName + ORVEL_TRACE_TEXT(":") + Utf8OrEmpty(method->get_Name()) + ORVEL_TRACE_TEXT("(");
        Ref<managed::Array<System::Reflection::ParameterInfo>> parameters = method->GetParameters();
        for (int32_t p = 0; p < parameters->get_Length(); ++p)
        {
            if (p > 0)
                text += ORVEL_TRACE_TEXT(",");
            text += Utf8OrEmpty((*parameters)[p]->get_ParameterType()->get_Name());
        }
        text += ORVEL_TRACE_TEXT(")");
        String* file = frame->GetFileName();
        const bool hiddenLocation = typeName == ORVEL_TRACE_TEXT("Debug") && namespaze == ORVEL_TRACE_TEXT("OrvelEngine");
        if (file != nullptr && !hiddenLocation)
        {
            std::string path = file->ToUtf8();
            const std::string folder = Utf8OrEmpty(projectFolder);
            if (!folder.empty() && StartsWith(path, folder))
                path.erase(0, folder.size());
            text += ORVEL_TRACE_TEXT(" (at ") + path + ORVEL_TRACE_TEXT(":") + std::to_string(frame->GetFileLineNumber()) +
                    ORVEL_TRACE_TEXT(")");
        }
        text += ORVEL_TRACE_TEXT("\n");
    }
    return String::New(text);
}

bool StackTraceUtility::IsSystemStacktraceType(System::Object* name)
{
    const std::string text = Utf8OrEmpty(managed::Cast<String>(name));
    return StartsWith(text, ORVEL_TRACE_TEXT("System.")) || StartsWith(text, ORVEL_TRACE_TEXT("Mono.")) ||
           StartsWith(text, ORVEL_TRACE_TEXT("mscorlib.")) || StartsWith(text, ORVEL_TRACE_TEXT("Microsoft.")) ||
           StartsWith(text, ORVEL_TRACE_TEXT("OrvelEngine.Internal.")) ||
           StartsWith(text, ORVEL_TRACE_TEXT("OrvelEngine.SetupCoroutine"));
}

Ref<String> StackTraceUtility::ExtractStringFromException(System::Object* exception)
{
    Ref<String> message = String::New("");
    Ref<String> stackTrace = String::New("");
    ExtractStringFromExceptionInternal(exception, message, stackTrace);
    return String::New(message->ToUtf8() + ORVEL_TRACE_TEXT("\n") + stackTrace->ToUtf8());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(System::Object* exceptionObject, Ref<String>& message,
                                                           Ref<String>& stackTrace)
{
    if (exceptionObject == nullptr)
        managed::Raise(managed::New<System::ArgumentException>(
            ORVEL_STR("ExtractStringFromExceptionInternal called with null exception")));
    System::Exception* exception = managed::As<System::Exception>(exceptionObject);
    if (exception == nullptr)
        managed::Raise(managed::New<System::ArgumentException>(
            ORVEL_STR("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception")));

    const std::string lineEnd = ORVEL_TRACE_TEXT("\n");
    std::string builder;
    builder.reserve(exception->m_StackTrace != nullptr ? 2 * static_cast<size_t>(exception->m_StackTrace->m_Length) : 512);
    std::string messageText;
    std::string trace;
    for (Ref<System::Exception> e(exception); e != nullptr; e = e->get_InnerException())
    {
        const std::string ownTrace = Utf8OrEmpty(e->get_StackTrace());
        trace = trace.empty() ? ownTrace : ownTrace + lineEnd + trace;
        std::string text = e->GetClass()->name;
        const std::string eMessage = Utf8OrEmpty(e->get_Message());
        if (!IsWhiteSpaceOnly(eMessage))
            text += ORVEL_TRACE_TEXT(": ") + eMessage;
        messageText = text;
        if (e->get_InnerException() != nullptr)
            trace = ORVEL_TRACE_TEXT("Rethrow as ") + text + lineEnd + trace;
    }
    builder += trace + lineEnd;
    builder += FormatCurrentThreadTrace();
    message = String::New(messageText);
    stackTrace = String::New(builder);
}

Ref<String> StackTraceUtility::PostprocessStacktrace(String* text, bool stripEngineInternalInformation)
{
    if (text == nullptr)
        return String::New("");
    const std::string raw = text->ToUtf8();
    std::vector<std::string> lines;
    for (size_t start = 0;;)
    {
        const size_t end = raw.find('\n', start);
        lines.push_back(TrimWhiteSpace(raw.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const std::string folder = Utf8OrEmpty(projectFolder);
    std::string output;
    output.reserve(raw.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        std::string line = lines[i];
        if (line.empty() || line[0] == '\n' || StartsWith(line, ORVEL_TRACE_TEXT("OrvelEngine.StackTraceUtility:")))
            continue;
        if (stripEngineInternalInformation)
        {
            if (StartsWith(line, ORVEL_TRACE_TEXT("OrvelEngine.SetupCoroutine:InvokeMember")))
                break;
            if (i + 1 < lines.size() && IsSystemLine(line))
            {
                if (IsSystemLine(lines[i + 1]))
                    continue;
                const size_t cut = line.find(ORVEL_TRACE_TEXT(" (at"));
                if (cut != std::string::npos)
                    line.erase(cut);
            }
        }
        if (line.find(ORVEL_TRACE_TEXT("(wrapper managed-to-native)")) != std::string::npos ||
            line.find(ORVEL_TRACE_TEXT("(wrapper delegate-invoke)")) != std::string::npos ||
            line.find(ORVEL_TRACE_TEXT("at OrvelEngine.Debug.Internal_Log")) != std::string::npos)
            continue;
        if (stripEngineInternalInformation && StartsWith(line, ORVEL_TRACE_TEXT("[")) && EndsWith(line, ORVEL_TRACE_TEXT("]")))
            continue;
        if (StartsWith(line, ORVEL_TRACE_TEXT("at ")))
            line.erase(0, 3);
        const size_t argumentsAt = line.find(ORVEL_TRACE_TEXT("[0x"));
        if (argumentsAt != std::string::npos)
        {
            const size_t closeAt = line.find(ORVEL_TRACE_TEXT("]"), argumentsAt);
            if (closeAt != std::string::npos && argumentsAt < closeAt)
                line.erase(argumentsAt, closeAt - argumentsAt + 1);
        }
        RemoveAll(line, ORVEL_TRACE_TEXT("artifacts/iPhonePlayer-armv7-velmarGenerated/"));
        RemoveAll(line, folder);
        for (char& c : line)
            if (c == '\\')
                c = '/';
        const std::string marker = ORVEL_TRACE_TEXT("  in ");
        const size_t markerAt = line.rfind(marker);
        if (markerAt != std::string::npos)
        {
            line.replace(markerAt, marker.size(), ORVEL_TRACE_TEXT(" (at "));
            line += ORVEL_TRACE_TEXT(")");
        }
        output += line + ORVEL_TRACE_TEXT("\n");
    }
    return String::New(output);
}
} // namespace OrvelEngine
