#pragma once
// Script classes the event system tests place on game objects: a recorder of every event kind ("Name:kind" in
// uitest::Notes, the pointer's id too when asked) with a hook that runs first, and an input module whose support,
// activation wish and calls the test sets and hears.
#include <functional>
#include <string>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiInputModuleBase.h"

namespace uitest
{
class UiTestEventRecorder : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestEventRecorder)
public:
    static inline std::function<void(UiTestEventRecorder*, const std::string&, OrvelEngine::UI::UiEventData*)> s_Hook;
    // Notes carry "#id" of the pointer after the kind.
    static inline bool s_WithPointerId = false;

    ORVEL_DECLARE_METHOD(HandlePointerEnter, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerExit, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerDown, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerUp, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePotentialDrag, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleBeginDrag, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrag, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleEndDrag, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrop, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleScroll, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleUpdateSelected, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSelect, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDeselect, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleMove, void(OrvelEngine::UI::UiAxisEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSubmit, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleCancel, void(OrvelEngine::UI::UiEventData* eventData));

private:
    void Heard(const std::string& kind, OrvelEngine::UI::UiEventData* eventData);
};

// Hears presses only (down, up, click), noting as the recorder does.
class UiTestPressRecorder : public OrvelEngine::UI::UiBehaviourBase
{
    ORVEL_CLASS(UiTestPressRecorder)
public:
    ORVEL_DECLARE_METHOD(HandlePointerDown, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerUp, void(OrvelEngine::UI::UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(OrvelEngine::UI::UiPointerEventData* eventData));
};

// Listeners of a trigger's entries: they note "first" and "second"; Clear empties the list it is given, Grow adds
// a submit entry that notes "second" to it.
class UiTestTriggerListener : public System::Object
{
    ORVEL_CLASS(UiTestTriggerListener)
public:
    ORVEL_DECLARE_FIELD(m_ToClear, managed::Ref<System::Object>);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(First, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(Second, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(Clear, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(Grow, void(OrvelEngine::UI::UiEventData* eventData));
};

// Notes "Label:activate", "Label:deactivate", "Label:process" ("tick" only when m_NoteTicks is set).
class UiTestInputModule : public OrvelEngine::UI::UiInputModuleBase
{
    ORVEL_CLASS(UiTestInputModule)
public:
    ORVEL_DECLARE_FIELD(m_Label, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Supported, bool);
    ORVEL_DECLARE_FIELD(m_Wants, bool);
    ORVEL_DECLARE_FIELD(m_NoteTicks, bool);

    void Ctor()
    {
        UiInputModuleBase::Ctor();
        m_Supported = true;
    }
    ORVEL_OVERRIDE(Process, void());
    ORVEL_OVERRIDE(IsSupported, bool());
    ORVEL_OVERRIDE(WantsActivation, bool());
    ORVEL_OVERRIDE(Activate, void());
    ORVEL_OVERRIDE(Deactivate, void());
    ORVEL_OVERRIDE(TickModule, void());

private:
    void Note(const char* what);
};
} // namespace uitest
