#pragma once
// The payload records of the queued server messages, one per message code (Message33 serves
// 33 to 35, Message43 43 and 44). A decoder creates its record with the constructor, which sets
// the presets (fixed slot arrays, fresh sub-records), fills it from the data array and queues it;
// nothing changes a record after that. Fields are read and written directly.
#include <cstdint>

#include "Game/Net/WireRecords.h"

// Login data.
class Message1 : public System::Object
{
    ORVEL_CLASS(Message1)
public:
    ORVEL_DECLARE_FIELD(player, managed::Ref<PlayerData>);
    ORVEL_DECLARE_FIELD(gunLevels, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(stage, int32_t);
    ORVEL_DECLARE_FIELD(stageElapsed, int32_t);
    ORVEL_DECLARE_FIELD(entries, managed::Ref<managed::Array<SettingEntry>>);
    ORVEL_DECLARE_FIELD(entryCount, int32_t);
    ORVEL_DECLARE_FIELD(playerValues, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(mode, int32_t);
    ORVEL_DECLARE_FIELD(value8, int32_t);
    ORVEL_DECLARE_FIELD(value9, int32_t);
    ORVEL_DECLARE_FIELD(value10, int32_t);
    ORVEL_DECLARE_FIELD(displayName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(clientMode, int32_t);

    void Ctor();
};

// Room joined: the table's players and seats; an empty slot is an empty seat.
class Message2 : public System::Object
{
    ORVEL_CLASS(Message2)
public:
    ORVEL_DECLARE_FIELD(tableId, int32_t);
    ORVEL_DECLARE_FIELD(mySeat, managed::Ref<SeatData>);
    ORVEL_DECLARE_FIELD(seats, managed::Ref<managed::Array<SeatData>>);
    ORVEL_DECLARE_FIELD(players, managed::Ref<managed::Array<PlayerData>>);
    ORVEL_DECLARE_FIELD(durationMs, int32_t);

    void Ctor();
};

// A player takes a seat.
class Message3 : public System::Object
{
    ORVEL_CLASS(Message3)
public:
    ORVEL_DECLARE_FIELD(player, managed::Ref<PlayerData>);
    ORVEL_DECLARE_FIELD(seat, managed::Ref<SeatData>);

    void Ctor();
};

// The local player's gold balance.
class Message4 : public System::Object
{
    ORVEL_CLASS(Message4)
public:
    ORVEL_DECLARE_FIELD(gold, int64_t);
};

// A seat fired.
class Message5 : public System::Object
{
    ORVEL_CLASS(Message5)
public:
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(gold, int64_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
    ORVEL_DECLARE_FIELD(bulletCount, uint8_t);
    ORVEL_DECLARE_FIELD(bullets, managed::Ref<managed::Array<BulletData>>);
    ORVEL_DECLARE_FIELD(value4, int32_t);

    void Ctor();
};

// Catch result of the local seat; hits has exactly hitCount slots.
class Message6 : public System::Object
{
    ORVEL_CLASS(Message6)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(gold, int64_t);
    ORVEL_DECLARE_FIELD(value7, int32_t);
    ORVEL_DECLARE_FIELD(value8, int32_t);
    ORVEL_DECLARE_FIELD(value9, int32_t);
    ORVEL_DECLARE_FIELD(hitCount, uint8_t);
    ORVEL_DECLARE_FIELD(hits, managed::Ref<managed::Array<FishHit>>);
    ORVEL_DECLARE_FIELD(value3, int32_t);
    ORVEL_DECLARE_FIELD(extraCount, uint8_t);
    ORVEL_DECLARE_FIELD(extras, managed::Ref<managed::Array<FishHit>>);

    void Ctor();
};

// Catch result of a given seat.
class Message7 : public System::Object
{
    ORVEL_CLASS(Message7)
public:
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
    ORVEL_DECLARE_FIELD(gold, int64_t);
    ORVEL_DECLARE_FIELD(value6, int32_t);
    ORVEL_DECLARE_FIELD(value7, int32_t);
    ORVEL_DECLARE_FIELD(value8, int32_t);
    ORVEL_DECLARE_FIELD(hitCount, uint8_t);
    ORVEL_DECLARE_FIELD(hits, managed::Ref<managed::Array<FishHit>>);
    ORVEL_DECLARE_FIELD(value4, int32_t);
    ORVEL_DECLARE_FIELD(extraCount, uint8_t);
    ORVEL_DECLARE_FIELD(extras, managed::Ref<managed::Array<FishHit>>);

    void Ctor();
};

// A seat value.
class Message8 : public System::Object
{
    ORVEL_CLASS(Message8)
public:
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
};

// Fish spawn: value0 the fish id, value2 its real kind, value3 the multiplier, value4 the path, value6 the drop code.
class Message9 : public System::Object
{
    ORVEL_CLASS(Message9)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value3, int32_t);
    ORVEL_DECLARE_FIELD(fishKind, uint8_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
    ORVEL_DECLARE_FIELD(value4, uint8_t);
    ORVEL_DECLARE_FIELD(groupCount, uint8_t);
    ORVEL_DECLARE_FIELD(value6, int32_t);
};

// A typed player value.
class Message10 : public System::Object
{
    ORVEL_CLASS(Message10)
public:
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(value, int64_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
};

// A typed seat value.
class Message11 : public System::Object
{
    ORVEL_CLASS(Message11)
public:
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(value, int64_t);
    ORVEL_DECLARE_FIELD(value3, int32_t);
};

// A scene element update.
class Message12 : public System::Object
{
    ORVEL_CLASS(Message12)
public:
    ORVEL_DECLARE_FIELD(index, int32_t);
};

// Chat line: text is the line, name its tag.
class Message13 : public System::Object
{
    ORVEL_CLASS(Message13)
public:
    ORVEL_DECLARE_FIELD(seat, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};

// Opens a panel with a record.
class Message18 : public System::Object
{
    ORVEL_CLASS(Message18)
public:
    ORVEL_DECLARE_FIELD(entry, managed::Ref<SettingEntry>);
};

// A new gun.
class Message20 : public System::Object
{
    ORVEL_CLASS(Message20)
public:
    ORVEL_DECLARE_FIELD(result, uint8_t);
    ORVEL_DECLARE_FIELD(gunId, uint8_t);
};

// A gun's new level.
class Message21 : public System::Object
{
    ORVEL_CLASS(Message21)
public:
    ORVEL_DECLARE_FIELD(gunId, uint8_t);
    ORVEL_DECLARE_FIELD(level, uint8_t);
};

// Result code with a text.
class Message22 : public System::Object
{
    ORVEL_CLASS(Message22)
public:
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(code, uint8_t);
};

// A note the pump only logs.
class Message23 : public System::Object
{
    ORVEL_CLASS(Message23)
public:
    ORVEL_DECLARE_FIELD(value0, uint8_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
};

// A seat's cannon update.
class Message24 : public System::Object
{
    ORVEL_CLASS(Message24)
public:
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(value1, uint8_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
};

// Text shown in the fishing scene.
class Message27 : public System::Object
{
    ORVEL_CLASS(Message27)
public:
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};

// Fish lock of a seat; a non-zero lockFlag releases the fish.
class Message28 : public System::Object
{
    ORVEL_CLASS(Message28)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(seat, int32_t);
    ORVEL_DECLARE_FIELD(fishId, int32_t);
    ORVEL_DECLARE_FIELD(lockFlag, int32_t);
};

// The local player's avatar.
class Message31 : public System::Object
{
    ORVEL_CLASS(Message31)
public:
    ORVEL_DECLARE_FIELD(value, int32_t);
};

// The local player's profile update.
class Message32 : public System::Object
{
    ORVEL_CLASS(Message32)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(profileChoice, int32_t);
    ORVEL_DECLARE_FIELD(accountName, managed::Ref<System::String>);
};

// Bank flow value (codes 33, 34 and 35).
class Message33 : public System::Object
{
    ORVEL_CLASS(Message33)
public:
    ORVEL_DECLARE_FIELD(amount, int64_t);
};

// Account data.
class Message36 : public System::Object
{
    ORVEL_CLASS(Message36)
public:
    ORVEL_DECLARE_FIELD(accountName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(value1, int32_t);
};

// A list kept in the game state; slots past count stay empty.
class Message38 : public System::Object
{
    ORVEL_CLASS(Message38)
public:
    ORVEL_DECLARE_FIELD(entries, managed::Ref<managed::Array<ListEntry>>);
    ORVEL_DECLARE_FIELD(count, int32_t);

    void Ctor();
};

// Shop entry update.
class Message39 : public System::Object
{
    ORVEL_CLASS(Message39)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
};

// Game-state update.
class Message40 : public System::Object
{
    ORVEL_CLASS(Message40)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
};

// Platform follow-up.
class Message42 : public System::Object
{
    ORVEL_CLASS(Message42)
public:
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};

// Bank flow entry (codes 43 and 44).
class Message43 : public System::Object
{
    ORVEL_CLASS(Message43)
public:
    ORVEL_DECLARE_FIELD(amount, int64_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
};

// User settings.
class Message45 : public System::Object
{
    ORVEL_CLASS(Message45)
public:
    ORVEL_DECLARE_FIELD(count, int32_t);
    ORVEL_DECLARE_FIELD(texts, managed::Ref<managed::Array<System::String>>);
};

// Exchange result.
class Message47 : public System::Object
{
    ORVEL_CLASS(Message47)
public:
    ORVEL_DECLARE_FIELD(result, uint8_t);
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
};

// Draw result.
class Message53 : public System::Object
{
    ORVEL_CLASS(Message53)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
    ORVEL_DECLARE_FIELD(value3, int32_t);
    ORVEL_DECLARE_FIELD(value4, int32_t);
    ORVEL_DECLARE_FIELD(value5, int32_t);
    ORVEL_DECLARE_FIELD(value6, int32_t);
    ORVEL_DECLARE_FIELD(value7, int32_t);
};

// Draw target.
class Message54 : public System::Object
{
    ORVEL_CLASS(Message54)
public:
    ORVEL_DECLARE_FIELD(value, int32_t);
};

// Gold with a panel value.
class Message61 : public System::Object
{
    ORVEL_CLASS(Message61)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value1, int32_t);
    ORVEL_DECLARE_FIELD(gold, int64_t);
};

// Bank message.
class Message67 : public System::Object
{
    ORVEL_CLASS(Message67)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);

    void Ctor();
};

// A seat's value and text.
class Message70 : public System::Object
{
    ORVEL_CLASS(Message70)
public:
    ORVEL_DECLARE_FIELD(value0, int32_t);
    ORVEL_DECLARE_FIELD(value1, uint8_t);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};

// Room-scene command text.
class Message71 : public System::Object
{
    ORVEL_CLASS(Message71)
public:
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};

// Bank result.
class Message73 : public System::Object
{
    ORVEL_CLASS(Message73)
public:
    ORVEL_DECLARE_FIELD(value, int32_t);
};

// A text the pump only logs.
class Message100 : public System::Object
{
    ORVEL_CLASS(Message100)
public:
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};

// A text the pump only logs.
class Message101 : public System::Object
{
    ORVEL_CLASS(Message101)
public:
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
};
