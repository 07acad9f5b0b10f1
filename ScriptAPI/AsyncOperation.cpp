#include "ScriptAPI/AsyncOperation.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
// The release touches the preload manager's operations: it runs on the main thread.
ORVEL_DEFINE_CLASS(AsyncOperation, System::Object, "OrvelEngine.dll", "OrvelEngine", "AsyncOperation")
{
    c.Finalizer<&AsyncOperation::Finalize>(true);
}

void AsyncOperation::InternalDestroy()
{
    ORVEL_ICALL(void (*)(AsyncOperation*), "OrvelEngine.AsyncOperation::InternalDestroy()")(this);
}

// An object the engine never filled holds nothing to give back (and a finalizer must not raise).
void AsyncOperation::Finalize()
{
    if (m_Ptr != nullptr)
        InternalDestroy();
}
} // namespace OrvelEngine
