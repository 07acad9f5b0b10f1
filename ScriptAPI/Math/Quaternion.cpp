#include "ScriptAPI/Math/Quaternion.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Quaternion, "OrvelEngine.dll", "OrvelEngine", "Quaternion") {}
} // namespace OrvelEngine
