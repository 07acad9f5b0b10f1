#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector3, "OrvelEngine.dll", "OrvelEngine", "Vector3") {}
} // namespace OrvelEngine
