#pragma once
// Script stack traces in engine logs: the log preprocessing hook that attaches the script stack
// trace to messages logged on the main thread, the post-processing of traces by the script side,
// and the extraction of message and traces from a script exception. Every exception the script
// side throws here is caught; the message is logged without the trace.
#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingTypes.h"

struct ScriptingExceptionInfo
{
    std::string message;
    std::string strippedStackTrace;  // post-processed
    std::string stackTrace;          // as the script side produced it
    int32_t errorNumber = 0;
    std::string file;
    int32_t line = -1;
};

// The log's preprocessing hook (installed by the script manager after it loads). On the main
// thread, attached to the runtime, and unless the mode has 0x40000: the script stack trace,
// followed by "\n[file line N]" unless the mode has 0x4000, and its post-processed form. A log
// message written while the hook runs (by the script code it calls) gets no trace.
void ScriptingLogStackTraceHook(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                                int32_t errorNumber, std::string& file, int32_t& line, uint32_t mode,
                                int32_t instanceID);
// The trace cleaned by the script side's "PostprocessStacktrace"; out is left unchanged when the
// method is missing or throws.
void PostprocessStackTrace(const std::string& stackTrace, std::string& out);
// Message and traces of an exception, through the script side's "ExtractStringFromExceptionInternal".
void ExtractStringFromException(ScriptingObjectPtr exception, ScriptingExceptionInfo& info);
