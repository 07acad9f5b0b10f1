#include "ScriptAPI/Coroutine.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
// The release touches the behaviour's coroutine records: it runs on the main thread, whichever thread
// dropped the last reference.
ORVEL_DEFINE_CLASS(Coroutine, YieldInstruction, "OrvelEngine.dll", "OrvelEngine", "Coroutine")
{
    c.Sealed();
    c.Finalizer<&Coroutine::Finalize>(true);
}

void Coroutine::ReleaseCoroutine()
{
    ORVEL_ICALL(void (*)(Coroutine*), "OrvelEngine.Coroutine::ReleaseCoroutine()")(this);
}

void Coroutine::Finalize()
{
    ReleaseCoroutine();
}
} // namespace OrvelEngine
