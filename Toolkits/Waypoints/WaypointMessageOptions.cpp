#include "Toolkits/Waypoints/WaypointMessageOptions.h"

#include "Platform/Managed/Boxing.h"

namespace WaypointKit
{
using managed::Ref;

ORVEL_DEFINE_ENUM(MessageValueKind, "Assembly-CSharp-firstpass.dll", "", "MessageValueKind");
// Stored with its mover, so scenes and bundles can carry waypoint messages.
ORVEL_DEFINE_CLASS(WaypointMessageOptions, System::Object, "Assembly-CSharp-firstpass.dll", "", "WaypointMessageOptions")
{
    c.Serializable();
}

void WaypointMessageOptions::Ctor()
{
    messageNames = managed::New<List<System::String>>();
    valueKinds = managed::New<List<int32_t>>();
    objectValues = managed::New<List<OrvelEngine::Object>>();
    textValues = managed::New<List<System::String>>();
    numberValues = managed::New<List<float>>();
    vector2Values = managed::New<List<OrvelEngine::Vector2>>();
    vector3Values = managed::New<List<OrvelEngine::Vector3>>();
}

Ref<WaypointMessageOptions> WaypointMessageOptions::AddSlot(WaypointMessageOptions* record)
{
    managed::NullCheck(record);
    record->messageNames->Add(System::String::Empty());
    record->valueKinds->Add(static_cast<int32_t>(MessageValueKind::NoValue));
    record->objectValues->Add(nullptr);
    record->textValues->Add(nullptr);
    record->numberValues->Add(0.0f);
    record->vector2Values->Add(OrvelEngine::Vector2(0.0f, 0.0f));
    record->vector3Values->Add(OrvelEngine::Vector3(0.0f, 0.0f, 0.0f));
    return Ref<WaypointMessageOptions>(record);
}

void SizeWaypointMessages(WaypointMessageList* messages, int32_t waypointCount)
{
    managed::NullCheck(messages);
    while (messages->get_Count() < waypointCount)
    {
        Ref<WaypointMessageOptions> record = managed::New<WaypointMessageOptions>();
        WaypointMessageOptions::AddSlot(record.Get());
        messages->Add(record);
    }
    while (messages->get_Count() > waypointCount && messages->get_Count() > 0)
        messages->RemoveAt(messages->get_Count() - 1);
}

Ref<WaypointMessageOptions> WaypointEventOf(WaypointMessageList* messages, int32_t waypointCount, int32_t waypoint,
                                            int32_t slot)
{
    SizeWaypointMessages(messages, waypointCount);
    Ref<WaypointMessageOptions> record = messages->get_Item(waypoint);
    while (managed::NullCheck(record.Get())->SlotCount() <= slot)
        WaypointMessageOptions::AddSlot(record.Get());
    return record;
}

namespace
{
// The boxed value of slot j by its kind; false for a kind without a list or a list too short for the slot.
template <typename T>
bool WaypointSlotValue(const Ref<System::Collections::Generic::List<T>>& list, int32_t slot, Ref<System::Object>& value)
{
    if (list == nullptr || slot >= list->get_Count())
        return false;
    if constexpr (managed::IsManagedClass<T>)
        value = Ref<System::Object>(reinterpret_cast<System::Object*>(list->get_Item(slot).Get()));
    else
        value = managed::Box(list->get_Item(slot));
    return true;
}

bool WaypointSlotMessage(WaypointMessageOptions* record, int32_t slot, Ref<System::Object>& value)
{
    if (record->valueKinds == nullptr || slot >= record->valueKinds->get_Count())
        return false;
    switch (static_cast<MessageValueKind>(record->valueKinds->get_Item(slot)))
    {
    case MessageValueKind::NoValue: value = nullptr; return true;
    case MessageValueKind::ObjectValue: return WaypointSlotValue(record->objectValues, slot, value);
    case MessageValueKind::TextValue: return WaypointSlotValue(record->textValues, slot, value);
    case MessageValueKind::NumberValue: return WaypointSlotValue(record->numberValues, slot, value);
    case MessageValueKind::Vector2Value: return WaypointSlotValue(record->vector2Values, slot, value);
    case MessageValueKind::Vector3Value: return WaypointSlotValue(record->vector3Values, slot, value);
    default: return false;
    }
}
} // namespace

void SendWaypointMessagesOf(OrvelEngine::Component* sender, WaypointMessageList* messages, int32_t waypointCount,
                            int32_t waypoint)
{
    if (messages == nullptr || messages->get_Count() != waypointCount)
        return;
    Ref<OrvelEngine::Component> keep(sender);
    Ref<WaypointMessageOptions> record = messages->get_Item(waypoint);
    managed::NullCheck(record.Get());
    // Counts are read again each slot: a receiver may change the record while its messages go out.
    for (int32_t slot = 0; record->messageNames != nullptr && slot < record->messageNames->get_Count(); ++slot)
    {
        Ref<System::String> name = record->messageNames->get_Item(slot);
        if (name == nullptr || name->get_Length() == 0)
            continue;
        Ref<System::Object> value;
        if (!WaypointSlotMessage(record.Get(), slot, value))
            continue;
        keep->SendMessage(name.Get(), value.Get(), OrvelEngine::SendMessageOptions::DontRequireReceiver);
    }
}
} // namespace WaypointKit
