#pragma once
// The messages a mover sends to its own object on reaching a waypoint: per waypoint, parallel lists with
// one entry per message slot (a method name, which value it carries, and the value itself).
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Object.h"

namespace WaypointKit
{
enum class MessageValueKind : int32_t
{
    NoValue = 0,
    ObjectValue = 1,
    TextValue = 2,
    NumberValue = 3,
    Vector2Value = 4,
    Vector3Value = 5,
};
ORVEL_DECLARE_ENUM(MessageValueKind);

class WaypointMessageOptions : public System::Object
{
    ORVEL_CLASS(WaypointMessageOptions)
public:
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    ORVEL_DECLARE_FIELD(messageNames, managed::Ref<List<System::String>>);
    ORVEL_DECLARE_FIELD(valueKinds, managed::Ref<List<int32_t>>);
    ORVEL_DECLARE_FIELD(objectValues, managed::Ref<List<OrvelEngine::Object>>);
    ORVEL_DECLARE_FIELD(textValues, managed::Ref<List<System::String>>);
    ORVEL_DECLARE_FIELD(numberValues, managed::Ref<List<float>>);
    ORVEL_DECLARE_FIELD(vector2Values, managed::Ref<List<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD(vector3Values, managed::Ref<List<OrvelEngine::Vector3>>);

    void Ctor();
    // Appends one empty slot (no name, no value) and returns the record.
    ORVEL_DECLARE_STATIC_METHOD(AddSlot, managed::Ref<WaypointMessageOptions>(WaypointMessageOptions* record));
    int32_t SlotCount() { return messageNames->get_Count(); }
};

using WaypointMessageList = System::Collections::Generic::List<WaypointMessageOptions>;

// Sizes the list to `waypointCount` records: missing ones are appended with one empty slot each, extra
// ones dropped from the end; the others keep their slots. Shared by the movers.
void SizeWaypointMessages(WaypointMessageList* messages, int32_t waypointCount);
// The record of `waypoint`, with at least slot + 1 slots (after sizing the list).
managed::Ref<WaypointMessageOptions> WaypointEventOf(WaypointMessageList* messages, int32_t waypointCount,
                                                     int32_t waypoint, int32_t slot);
// Sends the named slots of record `waypoint` to `sender`'s own object (no receiver required), only when the
// list holds one record per waypoint.
void SendWaypointMessagesOf(OrvelEngine::Component* sender, WaypointMessageList* messages, int32_t waypointCount,
                            int32_t waypoint);
} // namespace WaypointKit
