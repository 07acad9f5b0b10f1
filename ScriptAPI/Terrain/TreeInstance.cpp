#include "ScriptAPI/Terrain/TreeInstance.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(TreeInstance, "OrvelEngine.dll", "OrvelEngine", "TreeInstance") {}
} // namespace OrvelEngine
