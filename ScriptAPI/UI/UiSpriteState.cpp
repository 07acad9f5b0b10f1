#include "ScriptAPI/UI/UiSpriteState.h"

#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerSelectedName[] = "m_SelectedSprite";
inline constexpr char kFormerHighlightedName[] = "highlightedSprite";
inline constexpr char kFormerPressedName[] = "pressedSprite";
inline constexpr char kFormerDisabledName[] = "disabledSprite";
} // namespace

ORVEL_DEFINE_STRUCT(UiSpriteState, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiSpriteState")
{
    c.Serializable();
}

void UiSpriteState::OrvelFormerSelectedName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerSelectedName>(attribute);
}

void UiSpriteState::OrvelFormerHighlightedName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerHighlightedName>(attribute);
}

void UiSpriteState::OrvelFormerPressedName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerPressedName>(attribute);
}

void UiSpriteState::OrvelFormerDisabledName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerDisabledName>(attribute);
}
} // namespace OrvelEngine::UI
