#include "ScriptAPI/UI/UiCanvasElement.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiCanvasUpdatePhase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiCanvasUpdatePhase");

const char* UiCanvasUpdatePhaseName(UiCanvasUpdatePhase phase)
{
    switch (phase)
    {
    case UiCanvasUpdatePhase::PreLayout: return "PreLayout";
    case UiCanvasUpdatePhase::Layout: return "Layout";
    case UiCanvasUpdatePhase::PostLayout: return "PostLayout";
    case UiCanvasUpdatePhase::PreRender: return "PreRender";
    case UiCanvasUpdatePhase::LatePreRender: return "LatePreRender";
    }
    return "?";
}

ORVEL_DEFINE_CLASS(IUiCanvasElement, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiCanvasElement")
{
    c.Interface();
}
} // namespace OrvelEngine::UI
