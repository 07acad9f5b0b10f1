#pragma once
// The typed wire records: values that travel inside a message's data array under their type name
// (ProtocolTexts.h). The JSON mapper fills each field from the object member of the same name, so
// the field names are part of the protocol. All are plain records: a parameterless constructor
// and public fields.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

// A player's profile.
class PlayerData : public System::Object
{
    ORVEL_CLASS(PlayerData)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(gold, int64_t);
    ORVEL_DECLARE_FIELD(extra, int32_t);  // sent by the server, never read
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(progress, int32_t);
    ORVEL_DECLARE_FIELD(progressTarget, int32_t);
    ORVEL_DECLARE_FIELD(currency2, int32_t);
    ORVEL_DECLARE_FIELD(level, int32_t);
    ORVEL_DECLARE_FIELD(tier, int32_t);
    ORVEL_DECLARE_FIELD(accountName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(avatarId, int32_t);
    ORVEL_DECLARE_FIELD(profileChoice, int32_t);
};

// A seat at a table.
class SeatData : public System::Object
{
    ORVEL_CLASS(SeatData)
public:
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(gunId, uint8_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
};

// A login setting; also sent back with the record request.
class SettingEntry : public System::Object
{
    ORVEL_CLASS(SettingEntry)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(value1, uint8_t);
    ORVEL_DECLARE_FIELD(value2, int32_t);
};

// One bullet of a shot; value carries the special gun id, or -1.
class BulletData : public System::Object
{
    ORVEL_CLASS(BulletData)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(angle, float);
    ORVEL_DECLARE_FIELD(value, int32_t);
};

// A fish named in a catch or in a hit report. fishKind is the kill type; kind, multiplier and
// dropCode come with kill lists and go out with hit reports.
class FishHit : public System::Object
{
    ORVEL_CLASS(FishHit)
public:
    ORVEL_DECLARE_FIELD(fishId, int32_t);
    ORVEL_DECLARE_FIELD(fishKind, int32_t);
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(multiplier, int32_t);
    ORVEL_DECLARE_FIELD(dropCode, int32_t);
};

// An entry of the list the game state keeps (message 38).
class ListEntry : public System::Object
{
    ORVEL_CLASS(ListEntry)
public:
    ORVEL_DECLARE_FIELD(key1, int32_t);
    ORVEL_DECLARE_FIELD(key2, int32_t);
    ORVEL_DECLARE_FIELD(value, int64_t);  // sent by the server, never read
};

// An exchange catalogue entry (messages 48 and 49).
class CatalogueRecord : public System::Object
{
    ORVEL_CLASS(CatalogueRecord)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(cost, int32_t);
    ORVEL_DECLARE_FIELD(factor, float);
    ORVEL_DECLARE_FIELD(stock, int64_t);
};

// An exchange record (message 50).
class ExchangeEntry : public System::Object
{
    ORVEL_CLASS(ExchangeEntry)
public:
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(count, int32_t);
    ORVEL_DECLARE_FIELD(status, uint8_t);
};

// A mail (message 55). Each attachment is [item id, count].
class MailRecord : public System::Object
{
    ORVEL_CLASS(MailRecord)
public:
    ORVEL_DECLARE_FIELD(state, uint8_t);
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(extra, int16_t);
    ORVEL_DECLARE_FIELD(info, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(title, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(body, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(subtitle, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(attachments, managed::Ref<managed::Array<managed::Array<int32_t>>>);
};

// A row of a ranking list (message 51).
class RankRow : public System::Object
{
    ORVEL_CLASS(RankRow)
public:
    ORVEL_DECLARE_FIELD(userId, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(icon, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(value, int32_t);
    ORVEL_DECLARE_FIELD(kind, int32_t);
    ORVEL_DECLARE_FIELD(amount, int64_t);
};

// A shop tab (message 68); kindText's first number is the tab's kind.
class ShopTabRecord : public System::Object
{
    ORVEL_CLASS(ShopTabRecord)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);  // sent by the server, never read
    ORVEL_DECLARE_FIELD(order, int32_t);                      // sent by the server, never read
    ORVEL_DECLARE_FIELD(kindText, managed::Ref<System::String>);
};

// One reward of a shop product.
class RewardRecord : public System::Object
{
    ORVEL_CLASS(RewardRecord)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(count, int32_t);
    ORVEL_DECLARE_FIELD(itemId, int32_t);  // sent by the server, never read
};

// A shop product (message 69).
class ProductRecord : public System::Object
{
    ORVEL_CLASS(ProductRecord)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(description, managed::Ref<System::String>);  // sent by the server, never read
    ORVEL_DECLARE_FIELD(valueA, int32_t);
    ORVEL_DECLARE_FIELD(price, int32_t);
    ORVEL_DECLARE_FIELD(flag, uint8_t);
    ORVEL_DECLARE_FIELD(valueC, int32_t);
    ORVEL_DECLARE_FIELD(kindText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(number, int32_t);
    ORVEL_DECLARE_FIELD(storeProductId, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(rewards, managed::Ref<managed::Array<RewardRecord>>);
};

// A store purchase sent to the server with its receipt. id is the purchase journal's id text,
// by which the server acknowledges the purchase.
class PurchaseRecord : public System::Object
{
    ORVEL_CLASS(PurchaseRecord)
public:
    ORVEL_DECLARE_FIELD(userId, int32_t);
    ORVEL_DECLARE_FIELD(receipt, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(id, managed::Ref<System::String>);
};

namespace WireRecords
{
// Registers every wire record with the JSON codec under its type name; runs once.
void RegisterAll();
} // namespace WireRecords
