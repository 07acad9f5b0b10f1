#include "ScriptAPI/LegacyParticle.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(LegacyParticle, "OrvelEngine.dll", "OrvelEngine", "LegacyParticle") {}
} // namespace OrvelEngine
