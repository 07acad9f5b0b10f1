#include "ScriptAPI/UI/UiToggle.h"

#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiToggleGroup.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace
{
inline constexpr char kFormerOnName[] = "m_IsActive";
}

ORVEL_DEFINE_ENUM(UiToggleTransition, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiToggleTransition");

ORVEL_DEFINE_CLASS(UiToggleValueEvent, Events::EngineEvent<bool>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiToggleValueEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiToggle, UiSelectable, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiToggle")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kToggleMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
    c.Implements(IUiPointerClickHandler::Class());
    c.Implements(IUiSubmitHandler::Class());
    c.Implements(IUiCanvasElement::Class());
}

void UiToggle::OrvelFormerOnName(System::Object* attribute)
{
    uiattributes::FormerName<kFormerOnName>(attribute);
}

void UiToggle::Ctor()
{
    checkTransition = UiToggleTransition::Fade;
    valueChanged = managed::New<UiToggleValueEvent>();
    toggledOn = false;
    UiSelectable::Ctor();
}

void UiToggle::SetToggledOn(bool value, bool notify)
{
    Ref<UiToggle> keep(this);
    if (value == toggledOn)
        return;
    toggledOn = value;
    Ref<UiToggleGroup> joined = group;
    if (OrvelEngine::Object::op_Implicit(joined.Get()) && IsActive())
    {
        if (toggledOn || (!joined->AnyToggledOn() && !joined->get_allowNone()))
        {
            toggledOn = true;
            joined->MemberToggledOn(this);
        }
    }
    ShowCheck(checkTransition == UiToggleTransition::None);
    Ref<UiToggleValueEvent> changed = valueChanged;
    if (notify && changed != nullptr)
        changed->Invoke(toggledOn);
}

void UiToggle::set_group(UiToggleGroup* value)
{
    Ref<UiToggle> keep(this);
    JoinGroup(value, true);
    ShowCheck(true);
}

void UiToggle::JoinGroup(UiToggleGroup* newGroup, bool storeMember)
{
    Ref<UiToggle> keep(this);
    Ref<UiToggleGroup> incoming(newGroup);
    Ref<UiToggleGroup> old = group;
    if (OrvelEngine::Object::op_Implicit(old.Get()))
        old->RemoveMember(this);
    if (storeMember)
        group = incoming;
    Ref<UiToggleGroup> joined = group;
    if (OrvelEngine::Object::op_Implicit(joined.Get()) && IsActive())
        joined->AddMember(this);
    if (OrvelEngine::Object::op_Implicit(incoming.Get()) && incoming.Get() != old.Get() && toggledOn && IsActive() &&
        OrvelEngine::Object::op_Implicit(joined.Get()))
        joined->MemberToggledOn(this);
}

void UiToggle::ShowCheck(bool instant)
{
    Ref<UiGraphic> check = checkGraphic;
    if (!OrvelEngine::Object::op_Implicit(check.Get()))
        return;
    check->FadeAlphaTo(toggledOn ? 1.0f : 0.0f, instant ? 0.0f : kCheckFadeSeconds, true);
}

void UiToggle::Flip()
{
    if (!IsActive() || !CanInteract())
        return;
    SetToggledOn(!toggledOn, true);
}

void UiToggle::HandlePointerClick(UiPointerEventData* eventData)
{
    Ref<UiToggle> keep(this);
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left)
        return;
    Flip();
}

void UiToggle::HandleSubmit(UiEventData*)
{
    Ref<UiToggle> keep(this);
    Flip();
}

void UiToggle::OnEnable_Impl()
{
    Ref<UiToggle> keep(this);
    UiSelectable::OnEnable_Impl();
    Ref<UiToggleGroup> joined = group;
    JoinGroup(joined.Get(), false);
    ShowCheck(true);
}

void UiToggle::OnDisable_Impl()
{
    Ref<UiToggle> keep(this);
    JoinGroup(nullptr, false);
    UiSelectable::OnDisable_Impl();
}

void UiToggle::Start_Impl()
{
    ShowCheck(true);
}
} // namespace OrvelEngine::UI
