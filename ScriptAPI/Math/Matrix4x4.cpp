#include "ScriptAPI/Math/Matrix4x4.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Matrix4x4, "OrvelEngine.dll", "OrvelEngine", "Matrix4x4") {}
} // namespace OrvelEngine
