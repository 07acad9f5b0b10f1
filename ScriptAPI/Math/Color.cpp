#include "ScriptAPI/Math/Color.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Color, "OrvelEngine.dll", "OrvelEngine", "Color") {}
} // namespace OrvelEngine
