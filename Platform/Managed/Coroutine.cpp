// The enumerator object of script coroutines.
#include "Platform/Managed/Coroutine.h"

#include "Platform/Managed/Exception.h"

namespace System::Collections
{
ORVEL_DEFINE_CLASS(IEnumerator, Object, "mscorlib.dll", "System.Collections", "IEnumerator")
{
    c.Method<&managed::CoroutineEnumerator::MoveNext>("MoveNext");
    c.Method<&managed::CoroutineEnumerator::get_Current>("get_Current");
    c.Method<&managed::CoroutineEnumerator::Reset>("Reset");
    c.Interface();
}
ORVEL_DEFINE_CLASS(IEnumerable, Object, "mscorlib.dll", "System.Collections", "IEnumerable")
{
    c.Interface();
}
} // namespace System::Collections

namespace System
{
ORVEL_DEFINE_CLASS(IDisposable, Object, "mscorlib.dll", "System", "IDisposable")
{
    c.Method<&managed::CoroutineEnumerator::Dispose>("Dispose");
    c.Interface();
}
} // namespace System

namespace managed
{
ORVEL_DEFINE_CLASS(CoroutineEnumerator, System::Object, "mscorlib.dll", "System.Runtime.CompilerServices",
                   "CoroutineEnumerator")
{
    c.Sealed();
    ORVEL_FIELD(m_Current).Private();
    c.Implements(System::Collections::IEnumerator::Class());
    c.Implements(System::IDisposable::Class());
    c.Virtual<&CoroutineEnumerator::MoveNext>("MoveNext");
    c.Virtual<&CoroutineEnumerator::get_Current>("get_Current");
    c.Virtual<&CoroutineEnumerator::Reset>("Reset");
    c.Virtual<&CoroutineEnumerator::Dispose>("Dispose");
}

Ref<CoroutineEnumerator> NewCoroutineEnumerator(void* frame, CoroutinePromiseBase* promise, void (*resume)(void*),
                                                bool (*done)(void*), void (*destroy)(void*))
{
    Ref<CoroutineEnumerator> enumerator = New<CoroutineEnumerator>();
    enumerator->m_Frame = frame;
    enumerator->m_Promise = promise;
    enumerator->m_Resume = resume;
    enumerator->m_Done = done;
    enumerator->m_Destroy = destroy;
    promise->owner = enumerator.Get();
    return enumerator;
}

void Enumerator::promise_type::SetCurrent(Ref<System::Object> value)
{
    if (owner)
        owner->m_Current = std::move(value);
}

void ResumeCoroutineStep(void* frame, void (*resume)(void*), std::vector<ScriptFrame>& suspendedFrames)
{
    size_t depth = ScriptFrameDepth();
    RestoreScriptFrames(suspendedFrames);
    resume(frame);
    TakeScriptFrames(depth, suspendedFrames);
}

void DestroyCoroutineFrame(void* frame, void (*destroy)(void*), std::vector<ScriptFrame>& suspendedFrames)
{
    size_t depth = ScriptFrameDepth();
    RestoreScriptFrames(suspendedFrames);
    destroy(frame);
    std::vector<ScriptFrame> left;
    TakeScriptFrames(depth, left);
}

CoroutineEnumerator::~CoroutineEnumerator()
{
    if (m_Frame && m_Destroy)
        DestroyCoroutineFrame(m_Frame, m_Destroy, m_Promise->suspendedFrames);
}

bool CoroutineEnumerator::MoveNext()
{
    if (m_Frame == nullptr || m_Done(m_Frame))
        return false;
    if (m_Running)
        RaiseInvalidOperation("The coroutine is already running.");
    Ref<CoroutineEnumerator> keep(this);  // the body may drop the last outside reference
    m_Running = true;
    ResumeCoroutineStep(m_Frame, m_Resume, m_Promise->suspendedFrames);
    m_Running = false;
    if (m_Promise->error)
    {
        std::exception_ptr error = m_Promise->error;
        m_Promise->error = nullptr;
        m_Current = nullptr;
        std::rethrow_exception(error);
    }
    if (m_Done(m_Frame))
    {
        m_Current = nullptr;
        return false;
    }
    return true;
}

void CoroutineEnumerator::Reset()
{
    RaiseNotSupported(nullptr);
}

void CoroutineEnumerator::Dispose()
{
    // Ends the coroutine: its frame (and what its locals hold) goes now.
    if (m_Frame && m_Destroy && !m_Running)
    {
        DestroyCoroutineFrame(m_Frame, m_Destroy, m_Promise->suspendedFrames);
        m_Frame = nullptr;
        m_Current = nullptr;
    }
}
} // namespace managed
