#include "ScriptAPI/RenderBuffer.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(RenderBuffer, "OrvelEngine.dll", "OrvelEngine", "RenderBuffer") {}
} // namespace OrvelEngine
