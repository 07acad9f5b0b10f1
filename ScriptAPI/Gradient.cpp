#include "ScriptAPI/Gradient.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(GradientColourStop, "OrvelEngine.dll", "OrvelEngine", "GradientColourStop") {}
ORVEL_DEFINE_STRUCT(GradientAlphaStop, "OrvelEngine.dll", "OrvelEngine", "GradientAlphaStop") {}

// Freeing the native ramp is engine work: the finalizer runs on the main thread.
ORVEL_DEFINE_CLASS(Gradient, System::Object, "OrvelEngine.dll", "OrvelEngine", "Gradient")
{
    c.Sealed();
    c.Finalizer<&Gradient::Finalize>(true);
}

void Gradient::Ctor()
{
    Init();
}

void Gradient::Init()
{
    ORVEL_ICALL(void (*)(Gradient*), "OrvelEngine.Gradient::Init()")(this);
}

void Gradient::Cleanup()
{
    ORVEL_ICALL(void (*)(Gradient*), "OrvelEngine.Gradient::Cleanup()")(this);
}

// Nothing a finalizer throws may escape it.
void Gradient::Finalize()
{
    try
    {
        Cleanup();
    }
    catch (const managed::ManagedException&)
    {
    }
}
} // namespace OrvelEngine
