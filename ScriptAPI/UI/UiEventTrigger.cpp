#include "ScriptAPI/UI/UiEventTrigger.h"

#include "ScriptAPI/UI/UiComponentAttributes.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiEventKind, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEventKind");

ORVEL_DEFINE_CLASS(UiTriggerEvent, Events::EngineEvent<UiEventData>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiTriggerEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiEventTriggerEntry, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEventTriggerEntry")
{
    c.Serializable();
}

void UiEventTriggerEntry::Ctor()
{
    kind = UiEventKind::PointerClick;
    callback = managed::New<UiTriggerEvent>();
}

ORVEL_DEFINE_CLASS(UiEventTrigger, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEventTrigger")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kEventTriggerMenu>);
    ImplementEveryUiHandler(c);
}

void UiEventTrigger::Execute(int32_t kind, UiEventData* eventData)
{
    managed::Ref<UiEventTrigger> keep(this);
    managed::Ref<EntryList> list = entries;
    if (list == nullptr)
        return;
    const int32_t countAtStart = list->get_Count();
    for (int32_t i = 0; i < countAtStart && i < list->get_Count(); ++i)
    {
        managed::Ref<UiEventTriggerEntry> entry = list->get_Item(i);
        managed::NullCheck(entry.Get());
        if (static_cast<int32_t>(entry->kind) != kind || entry->callback == nullptr)
            continue;
        managed::Ref<UiTriggerEvent> callback = entry->callback;
        callback->Invoke(eventData);
    }
}

#define ORVEL_UI_TRIGGER_FORWARD(Operation, Data, Kind)                                                         \
    void UiEventTrigger::Operation(Data* eventData) { Execute(static_cast<int32_t>(UiEventKind::Kind), eventData); }
ORVEL_UI_TRIGGER_FORWARD(HandlePointerEnter, UiPointerEventData, PointerEnter)
ORVEL_UI_TRIGGER_FORWARD(HandlePointerExit, UiPointerEventData, PointerExit)
ORVEL_UI_TRIGGER_FORWARD(HandlePointerDown, UiPointerEventData, PointerDown)
ORVEL_UI_TRIGGER_FORWARD(HandlePointerUp, UiPointerEventData, PointerUp)
ORVEL_UI_TRIGGER_FORWARD(HandlePointerClick, UiPointerEventData, PointerClick)
ORVEL_UI_TRIGGER_FORWARD(HandlePotentialDrag, UiPointerEventData, PotentialDrag)
ORVEL_UI_TRIGGER_FORWARD(HandleBeginDrag, UiPointerEventData, BeginDrag)
ORVEL_UI_TRIGGER_FORWARD(HandleDrag, UiPointerEventData, Drag)
ORVEL_UI_TRIGGER_FORWARD(HandleEndDrag, UiPointerEventData, EndDrag)
ORVEL_UI_TRIGGER_FORWARD(HandleDrop, UiPointerEventData, Drop)
ORVEL_UI_TRIGGER_FORWARD(HandleScroll, UiPointerEventData, Scroll)
ORVEL_UI_TRIGGER_FORWARD(HandleUpdateSelected, UiEventData, UpdateSelected)
ORVEL_UI_TRIGGER_FORWARD(HandleSelect, UiEventData, Select)
ORVEL_UI_TRIGGER_FORWARD(HandleDeselect, UiEventData, Deselect)
ORVEL_UI_TRIGGER_FORWARD(HandleMove, UiAxisEventData, Move)
ORVEL_UI_TRIGGER_FORWARD(HandleSubmit, UiEventData, Submit)
ORVEL_UI_TRIGGER_FORWARD(HandleCancel, UiEventData, Cancel)
#undef ORVEL_UI_TRIGGER_FORWARD
} // namespace OrvelEngine::UI
