#include "Tests/ScriptAPI/UI/UiInputTestScripts.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiEventTrigger.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace uitest
{
using namespace OrvelEngine::UI;

namespace
{
std::string InputTestOwnerName(OrvelEngine::Component* component)
{
    managed::Ref<OrvelEngine::GameObject> owner = component->get_gameObject();
    managed::Ref<System::String> name = owner->get_name();
    return name->ToUtf8();
}
} // namespace

ORVEL_DEFINE_CLASS(UiTestEventRecorder, UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestEventRecorder")
{
    ImplementEveryUiHandler(c);
}

void UiTestEventRecorder::Heard(const std::string& kind, UiEventData* eventData)
{
    managed::Ref<UiTestEventRecorder> keep(this);
    if (s_Hook)
        s_Hook(this, kind, eventData);
    std::string note = InputTestOwnerName(this) + ":" + kind;
    if (s_WithPointerId)
        if (managed::Ref<UiPointerEventData> pointer = managed::As<UiPointerEventData>(eventData))
            note += "#" + std::to_string(pointer->get_pointerId());
    Notes().push_back(note);
}

#define UI_TEST_RECORD(Operation, Data, kind)                                                                        \
    void UiTestEventRecorder::Operation(Data* eventData) { Heard(kind, eventData); }
UI_TEST_RECORD(HandlePointerEnter, UiPointerEventData, "enter")
UI_TEST_RECORD(HandlePointerExit, UiPointerEventData, "exit")
UI_TEST_RECORD(HandlePointerDown, UiPointerEventData, "down")
UI_TEST_RECORD(HandlePointerUp, UiPointerEventData, "up")
UI_TEST_RECORD(HandlePointerClick, UiPointerEventData, "click")
UI_TEST_RECORD(HandlePotentialDrag, UiPointerEventData, "potential drag")
UI_TEST_RECORD(HandleBeginDrag, UiPointerEventData, "begin drag")
UI_TEST_RECORD(HandleDrag, UiPointerEventData, "drag")
UI_TEST_RECORD(HandleEndDrag, UiPointerEventData, "end drag")
UI_TEST_RECORD(HandleDrop, UiPointerEventData, "drop")
UI_TEST_RECORD(HandleScroll, UiPointerEventData, "scroll")
UI_TEST_RECORD(HandleUpdateSelected, UiEventData, "update selected")
UI_TEST_RECORD(HandleSelect, UiEventData, "select")
UI_TEST_RECORD(HandleDeselect, UiEventData, "deselect")
UI_TEST_RECORD(HandleMove, UiAxisEventData, "move")
UI_TEST_RECORD(HandleSubmit, UiEventData, "submit")
UI_TEST_RECORD(HandleCancel, UiEventData, "cancel")
#undef UI_TEST_RECORD

ORVEL_DEFINE_CLASS(UiTestPressRecorder, UiBehaviourBase, "Assembly-CSharp.dll", "", "UiTestPressRecorder")
{
    c.Implements(IUiPointerDownHandler::Class());
    c.Implements(IUiPointerUpHandler::Class());
    c.Implements(IUiPointerClickHandler::Class());
}

void UiTestPressRecorder::HandlePointerDown(UiPointerEventData*)
{
    Notes().push_back(InputTestOwnerName(this) + ":down");
}

void UiTestPressRecorder::HandlePointerUp(UiPointerEventData*)
{
    Notes().push_back(InputTestOwnerName(this) + ":up");
}

void UiTestPressRecorder::HandlePointerClick(UiPointerEventData*)
{
    Notes().push_back(InputTestOwnerName(this) + ":click");
}

ORVEL_DEFINE_CLASS(UiTestTriggerListener, System::Object, "Assembly-CSharp.dll", "", "UiTestTriggerListener") {}

void UiTestTriggerListener::First(UiEventData*)
{
    Notes().push_back("first");
}

void UiTestTriggerListener::Second(UiEventData*)
{
    Notes().push_back("second");
}

void UiTestTriggerListener::Clear(UiEventData*)
{
    Notes().push_back("clear");
    if (managed::Ref<UiEventTrigger::EntryList> list = managed::As<UiEventTrigger::EntryList>(m_ToClear.Get()))
        list->Clear();
}

void UiTestTriggerListener::Grow(UiEventData*)
{
    Notes().push_back("grow");
    managed::Ref<UiEventTrigger::EntryList> list = managed::As<UiEventTrigger::EntryList>(m_ToClear.Get());
    if (list == nullptr)
        return;
    managed::Ref<UiEventTriggerEntry> entry = managed::New<UiEventTriggerEntry>();
    entry->kind = UiEventKind::Submit;
    entry->callback->AddListener(
        OrvelEngine::Events::EngineAction<UiEventData>::Create<&UiTestTriggerListener::Second>(this).Borrow());
    list->Add(entry);
}

ORVEL_DEFINE_CLASS(UiTestInputModule, UiInputModuleBase, "Assembly-CSharp.dll", "", "UiTestInputModule") {}

void UiTestInputModule::Note(const char* what)
{
    Notes().push_back((m_Label != nullptr ? m_Label->ToUtf8() : InputTestOwnerName(this)) + ":" + what);
}

void UiTestInputModule::Process_Impl()
{
    Note("process");
}

bool UiTestInputModule::IsSupported_Impl()
{
    return m_Supported;
}

bool UiTestInputModule::WantsActivation_Impl()
{
    return m_Wants && UiInputModuleBase::WantsActivation_Impl();
}

void UiTestInputModule::Activate_Impl()
{
    Note("activate");
}

void UiTestInputModule::Deactivate_Impl()
{
    Note("deactivate");
}

void UiTestInputModule::TickModule_Impl()
{
    if (m_NoteTicks)
        Note("tick");
}
} // namespace uitest
