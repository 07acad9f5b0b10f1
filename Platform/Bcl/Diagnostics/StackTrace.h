#pragma once
// System.Diagnostics.StackTrace and StackFrame over the calling thread's script frames (innermost
// first). Frames of script code carry their source file and line; frames of invocations carry none.
#include "Platform/Bcl/Reflection/MethodBase.h"

namespace System::Diagnostics
{
class StackFrame : public Object
{
    ORVEL_CLASS(StackFrame)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Method, (.Private()), managed::Ref<Reflection::MethodBase>);
    ORVEL_DECLARE_FIELD_WITH(m_FileName, (.Private()), managed::Ref<String>);
    ORVEL_DECLARE_FIELD_WITH(m_Line, (.Private()), int32_t);

    Reflection::MethodBase* GetMethod() { return m_Method; }
    ORVEL_EXPOSE(GetMethod);
    String* GetFileName() { return m_FileName; }  // null without file information
    ORVEL_EXPOSE(GetFileName);
    int32_t GetFileLineNumber() { return m_Line; }
    ORVEL_EXPOSE(GetFileLineNumber);
};

class StackTrace : public Object
{
    ORVEL_CLASS(StackTrace)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Frames, (.Private()), managed::Ref<managed::Array<StackFrame>>);

    // The calling thread's frames without the innermost skipFrames (none left when it skips them
    // all); file names and lines only when asked for.
    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t skipFrames, bool fNeedFileInfo));

    int32_t get_FrameCount() { return m_Frames->get_Length(); }
    ORVEL_EXPOSE(get_FrameCount);
    // Null outside the frames.
    StackFrame* GetFrame(int32_t index);
    ORVEL_EXPOSE(GetFrame);
};
} // namespace System::Diagnostics
