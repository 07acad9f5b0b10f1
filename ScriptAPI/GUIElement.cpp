#include "ScriptAPI/GUIElement.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUIElement, Behaviour, "OrvelEngine.dll", "OrvelEngine", "GUIElement") {}
} // namespace OrvelEngine
