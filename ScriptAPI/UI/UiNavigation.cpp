#include "ScriptAPI/UI/UiNavigation.h"

#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiSelectable.h"

namespace OrvelEngine::UI
{
namespace
{
inline constexpr char kFormerModeName[] = "mode";
inline constexpr char kFormerUpName[] = "selectOnUp";
inline constexpr char kFormerDownName[] = "selectOnDown";
inline constexpr char kFormerLeftName[] = "selectOnLeft";
inline constexpr char kFormerRightName[] = "selectOnRight";
} // namespace

ORVEL_DEFINE_ENUM(UiNavigationMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiNavigationMode");

ORVEL_DEFINE_STRUCT(UiNavigation, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiNavigation")
{
    c.Serializable();
}

void UiNavigation::OrvelFormerModeName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerModeName>(attribute);
}

void UiNavigation::OrvelFormerUpName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerUpName>(attribute);
}

void UiNavigation::OrvelFormerDownName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerDownName>(attribute);
}

void UiNavigation::OrvelFormerLeftName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerLeftName>(attribute);
}

void UiNavigation::OrvelFormerRightName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerRightName>(attribute);
}

UiNavigation UiNavigation::get_Default()
{
    UiNavigation navigation{};
    navigation.mode = UiNavigationMode::Automatic;
    return navigation;
}
} // namespace OrvelEngine::UI
