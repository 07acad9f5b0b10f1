#include "ScriptAPI/UI/UiAnimationTriggers.h"

#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerHighlightedTriggerName[] = "m_SelectedTrigger";
} // namespace

ORVEL_DEFINE_CLASS(UiAnimationTriggers, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiAnimationTriggers")
{
    c.Serializable();
}

void UiAnimationTriggers::OrvelFormerHighlightedName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerHighlightedTriggerName>(attribute);
}

void UiAnimationTriggers::Ctor()
{
    normalTrigger = System::String::New("Normal");
    highlightedTrigger = System::String::New("Highlighted");
    pressedTrigger = System::String::New("Pressed");
    disabledTrigger = System::String::New("Disabled");
}
} // namespace OrvelEngine::UI
