#include "Platform/Bcl/GC.h"

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Runtime.h"

namespace System
{
ORVEL_DEFINE_CLASS(GC, Object, "mscorlib.dll", "System", "GC")
{
    c.Abstract().Sealed();
}

void GC::Collect()
{
    managed::CollectGarbage();
}

// Finalizers that touch the engine run on the main thread; called there, this drains them.
void GC::WaitForPendingFinalizers()
{
    if (managed::IsMainThread())
        managed::RunPendingFinalizers();
}

} // namespace System
