#include "ScriptAPI/Text/CharacterInfo.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(CharacterInfo, "OrvelEngine.dll", "OrvelEngine", "CharacterInfo") {}
} // namespace OrvelEngine
