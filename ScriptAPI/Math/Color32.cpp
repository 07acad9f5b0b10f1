#include "ScriptAPI/Math/Color32.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Color32, "OrvelEngine.dll", "OrvelEngine", "Color32") {}
} // namespace OrvelEngine
