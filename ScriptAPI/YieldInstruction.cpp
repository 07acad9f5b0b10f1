#include "ScriptAPI/YieldInstruction.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(YieldInstruction, System::Object, "OrvelEngine.dll", "OrvelEngine", "YieldInstruction") {}
ORVEL_DEFINE_CLASS(WaitForSeconds, YieldInstruction, "OrvelEngine.dll", "OrvelEngine", "WaitForSeconds")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(WaitForFixedUpdate, YieldInstruction, "OrvelEngine.dll", "OrvelEngine", "WaitForFixedUpdate")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(WaitForEndOfFrame, YieldInstruction, "OrvelEngine.dll", "OrvelEngine", "WaitForEndOfFrame")
{
    c.Sealed();
}
} // namespace OrvelEngine
