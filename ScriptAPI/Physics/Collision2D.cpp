#include "ScriptAPI/Physics/Collision2D.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(ContactPoint2D, "OrvelEngine.dll", "OrvelEngine", "ContactPoint2D") {}
ORVEL_DEFINE_CLASS(Collision2D, System::Object, "OrvelEngine.dll", "OrvelEngine", "Collision2D") {}
} // namespace OrvelEngine
