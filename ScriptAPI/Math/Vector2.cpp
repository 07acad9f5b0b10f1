#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector2, "OrvelEngine.dll", "OrvelEngine", "Vector2") {}
} // namespace OrvelEngine
