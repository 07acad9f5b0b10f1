#include "ScriptAPI/UI/UiGraphicInterfaces.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(IUiVertexModifier, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiVertexModifier")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(IUiMaterialModifier, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiMaterialModifier")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(IUiGraphicToggleListener, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "IUiGraphicToggleListener")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(IUiMask, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiMask")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(IUiMaskable, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiMaskable")
{
    c.Interface();
}
} // namespace OrvelEngine::UI
