#include "ScriptAPI/Math/Vector4.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Vector4, "OrvelEngine.dll", "OrvelEngine", "Vector4") {}
} // namespace OrvelEngine
