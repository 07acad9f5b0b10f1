#pragma once
// OrvelEngine.UI.UiButton: the clickable control. A left click or a submit raises onClick; after a submit the
// button shows its pressed look for the colour block's fade time of unscaled time, then the state it is in by
// then. Inactive or non-interactable buttons raise nothing, and a listener that disables the button during
// onClick suppresses the submit feedback.
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/UI/UiSelectable.h"

namespace OrvelEngine::UI
{
class UiButtonClickedEvent : public Events::EngineEvent0
{
    ORVEL_CLASS(UiButtonClickedEvent)
public:
    void Ctor() { Events::EngineEvent0::Ctor(); }
};

class UiButton : public UiSelectable
{
    ORVEL_CLASS(UiButton)
public:
    ORVEL_DECLARE_FIELD_WITH(onClick, (.Private().template Attribute<SerializeField>()), managed::Ref<UiButtonClickedEvent>);

    void Ctor();
    managed::Ref<UiButtonClickedEvent> get_onClick() { return onClick; }
    ORVEL_EXPOSE(get_onClick);
    void set_onClick(UiButtonClickedEvent* value) { onClick = value; }
    ORVEL_EXPOSE(set_onClick);

    ORVEL_DECLARE_METHOD(HandlePointerClick, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSubmit, void(UiEventData* eventData));

private:
    void Press();
    // Waits the fade time on unscaled time (the first frame counted at once), then shows the current state.
    ORVEL_DECLARE_METHOD(FinishSubmitFeedback, managed::Enumerator());
};
} // namespace OrvelEngine::UI
