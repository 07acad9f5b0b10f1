#include "ScriptAPI/DisplayResolution.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(DisplayResolution, "OrvelEngine.dll", "OrvelEngine", "DisplayResolution") {}
} // namespace OrvelEngine
