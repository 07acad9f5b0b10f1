#include "ScriptAPI/Text/UICharInfo.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(UICharInfo, "OrvelEngine.dll", "OrvelEngine", "UICharInfo") {}
ORVEL_DEFINE_STRUCT(UILineInfo, "OrvelEngine.dll", "OrvelEngine", "UILineInfo") {}
} // namespace OrvelEngine
