#include "Platform/Bcl/Diagnostics/StackTrace.h"

#include <vector>

#include "Platform/Managed/Runtime.h"

namespace System::Diagnostics
{
using managed::Ref;

ORVEL_DEFINE_CLASS(StackFrame, Object, "mscorlib.dll", "System.Diagnostics", "StackFrame") {}
ORVEL_DEFINE_CLASS(StackTrace, Object, "mscorlib.dll", "System.Diagnostics", "StackTrace") {}

void StackTrace::Ctor()
{
    Ctor(0, false);
}

void StackTrace::Ctor(int32_t skipFrames, bool fNeedFileInfo)
{
    // Only this thread's own stack: another thread's frames are never read.
    const std::vector<managed::ScriptFrame> frames = managed::CaptureScriptFrames();
    const size_t skip = skipFrames > 0 ? static_cast<size_t>(skipFrames) : 0;
    const size_t count = skip < frames.size() ? frames.size() - skip : 0;
    m_Frames = managed::Array<StackFrame>::New(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i)
    {
        const managed::ScriptFrame& frame = frames[skip + i];
        Ref<StackFrame> stackFrame = managed::New<StackFrame>();
        stackFrame->m_Method = Reflection::MethodBase::ForFrame(frame);
        if (fNeedFileInfo && frame.file != nullptr)
        {
            stackFrame->m_FileName = String::New(frame.file);
            stackFrame->m_Line = frame.line;
        }
        (*m_Frames)[static_cast<int32_t>(i)] = stackFrame;
    }
}

StackFrame* StackTrace::GetFrame(int32_t index)
{
    if (index < 0 || index >= m_Frames->get_Length())
        return nullptr;
    return (*m_Frames)[index];
}
} // namespace System::Diagnostics
