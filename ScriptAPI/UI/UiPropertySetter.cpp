#include "ScriptAPI/UI/UiPropertySetter.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiPropertySetter, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiPropertySetter")
{
    c.Abstract();
    c.Sealed();
}

bool UiPropertySetter::SetColor(Color& currentValue, Color newValue)
{
    if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
        currentValue.a == newValue.a)
        return false;
    currentValue = newValue;
    return true;
}
} // namespace OrvelEngine::UI
