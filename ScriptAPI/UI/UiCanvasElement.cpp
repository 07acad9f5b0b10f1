#include "ScriptAPI/UI/UiCanvasElement.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiCanvasUpdatePhase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiCanvasUpdatePhase");

ORVEL_DEFINE_CLASS(IUiCanvasElement, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiCanvasElement")
{
    c.Interface();
}
} // namespace OrvelEngine::UI
