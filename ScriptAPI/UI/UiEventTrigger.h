#pragma once
// OrvelEngine.UI.UiEventTrigger: callbacks from scene data for any of the seventeen event kinds of a game object.
// It handles every kind (so it stops hierarchy dispatch at its object for all of them, listened to or not) and
// runs, in list order, every entry registered for the kind. The kind codes follow the dispatcher's order.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiEventHandlers.h"

namespace OrvelEngine::UI
{
enum class UiEventKind : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    PotentialDrag = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Drop = 9,
    Scroll = 10,
    UpdateSelected = 11,
    Select = 12,
    Deselect = 13,
    Move = 14,
    Submit = 15,
    Cancel = 16,
};
ORVEL_DECLARE_ENUM(UiEventKind);

// The saved calls of one entry, given the event's data.
class UiTriggerEvent : public Events::EngineEvent<UiEventData>
{
    ORVEL_CLASS(UiTriggerEvent)
public:
    void Ctor() { Events::EngineEvent<UiEventData>::Ctor(); }
};

class UiEventTriggerEntry : public System::Object
{
    ORVEL_CLASS(UiEventTriggerEntry)
public:
    ORVEL_DECLARE_FIELD(kind, UiEventKind);
    ORVEL_DECLARE_FIELD(callback, managed::Ref<UiTriggerEvent>);

    void Ctor();
};

class UiEventTrigger : public UiBehaviourBase
{
    ORVEL_CLASS(UiEventTrigger)
public:
    using EntryList = System::Collections::Generic::List<UiEventTriggerEntry>;
    ORVEL_DECLARE_FIELD_WITH(entries, (.Private().template Attribute<SerializeField>()), managed::Ref<EntryList>);

    void Ctor() { UiBehaviourBase::Ctor(); }
    managed::Ref<EntryList> get_entries() { return entries; }
    ORVEL_EXPOSE(get_entries);
    void set_entries(EntryList* value) { entries = value; }
    ORVEL_EXPOSE(set_entries);

    // Runs the entries of the kind. The count is read at every step, so entries a callback removes are never read
    // past the end; entries a callback adds wait for the next event.
    ORVEL_DECLARE_METHOD(Execute, void(int32_t kind, UiEventData* eventData));

    ORVEL_DECLARE_METHOD(HandlePointerEnter, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerExit, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerDown, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerUp, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandlePotentialDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleBeginDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleEndDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrop, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleScroll, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleUpdateSelected, void(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSelect, void(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDeselect, void(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleMove, void(UiAxisEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSubmit, void(UiEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleCancel, void(UiEventData* eventData));
};
} // namespace OrvelEngine::UI
