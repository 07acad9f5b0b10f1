#include "ScriptAPI/UI/UiLayoutInterfaces.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(IUiLayoutElement, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiLayoutElement")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(IUiLayoutController, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiLayoutController")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(IUiLayoutGroup, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiLayoutGroup")
{
    c.Interface();
    c.Implements(IUiLayoutController::Class());
}

ORVEL_DEFINE_CLASS(IUiLayoutSelfController, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "IUiLayoutSelfController")
{
    c.Interface();
    c.Implements(IUiLayoutController::Class());
}

ORVEL_DEFINE_CLASS(IUiLayoutIgnorer, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiLayoutIgnorer")
{
    c.Interface();
}
} // namespace OrvelEngine::UI
