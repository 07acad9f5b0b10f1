#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Object, System::Object, "OrvelEngine.dll", "OrvelEngine", "Object") {}
} // namespace OrvelEngine
