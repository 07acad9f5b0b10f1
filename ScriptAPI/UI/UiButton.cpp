#include "ScriptAPI/UI/UiButton.h"

#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventHandlers.h"

namespace OrvelEngine::UI
{
using managed::Ref;

ORVEL_DEFINE_CLASS(UiButtonClickedEvent, Events::EngineEvent0, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiButtonClickedEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiButton, UiSelectable, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiButton")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kButtonMenu>);
    c.Implements(IUiPointerClickHandler::Class());
    c.Implements(IUiSubmitHandler::Class());
}

void UiButton::Ctor()
{
    onClick = managed::New<UiButtonClickedEvent>();
    UiSelectable::Ctor();
}

void UiButton::Press()
{
    if (!IsActive() || !CanInteract())
        return;
    Ref<UiButtonClickedEvent> clicked = onClick;
    if (clicked != nullptr)
        clicked->Invoke();
}

void UiButton::HandlePointerClick(UiPointerEventData* eventData)
{
    Ref<UiButton> keep(this);
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left)
        return;
    Press();
}

void UiButton::HandleSubmit(UiEventData*)
{
    Ref<UiButton> keep(this);
    Press();
    if (!IsActive() || !CanInteract())
        return;
    ApplyStateVisuals(UiSelectionState::Pressed, false);
    StartCoroutine(FinishSubmitFeedback());
}

managed::Enumerator UiButton::FinishSubmitFeedback()
{
    const float fadeTime = colors.fadeDuration;
    float elapsed = 0.0f;
    while (elapsed < fadeTime)
    {
        elapsed += Time::get_unscaledDeltaTime();
        co_yield nullptr;
    }
    ApplyStateVisuals(currentState, false);
}
} // namespace OrvelEngine::UI
