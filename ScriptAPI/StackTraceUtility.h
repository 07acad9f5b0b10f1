#pragma once
// OrvelEngine.StackTraceUtility: the text of script stack traces and exceptions for the engine log.
// Native code calls ExtractStackTrace, ExtractStringFromExceptionInternal, PostprocessStacktrace and
// SetProjectFolder by name.
#include "Platform/Bcl/Diagnostics/StackTrace.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class StackTraceUtility : public System::Object
{
    ORVEL_CLASS(StackTraceUtility)
public:
    ORVEL_DECLARE_STATIC_FIELD(projectFolder, managed::Ref<System::String>);

    static void SetProjectFolder(System::String* folder);
    ORVEL_EXPOSE(SetProjectFolder);
    // The calling thread's trace without this method's own frame.
    static managed::Ref<System::String> ExtractStackTrace();
    ORVEL_EXPOSE(ExtractStackTrace);
    // One line per frame: "Namespace.Type:Method(ParamType,ParamType) (at file:line)".
    static managed::Ref<System::String> ExtractFormattedStackTrace(System::Diagnostics::StackTrace* stackTrace);
    ORVEL_EXPOSE(ExtractFormattedStackTrace);
    static bool IsSystemStacktraceType(System::Object* name);
    ORVEL_EXPOSE(IsSystemStacktraceType);
    static managed::Ref<System::String> ExtractStringFromException(System::Object* exception);
    ORVEL_EXPOSE(ExtractStringFromException);
    // The innermost exception's type and message, and the traces of all of them, inner ones first.
    static void ExtractStringFromExceptionInternal(System::Object* exception, managed::Ref<System::String>& message,
                                                   managed::Ref<System::String>& stackTrace);
    ORVEL_EXPOSE(ExtractStringFromExceptionInternal);
    // A raw trace cleaned line by line; with strip set, engine-internal frames are left out.
    static managed::Ref<System::String> PostprocessStacktrace(System::String* text, bool stripEngineInternalInformation);
    ORVEL_EXPOSE(PostprocessStacktrace);
};
} // namespace OrvelEngine
