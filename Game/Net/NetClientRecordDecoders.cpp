// The decoders of the messages that carry game records: each reads its data array by position
// into a fresh payload record (whose constructor set the presets), then queues it while the client
// is ready. Every read goes through the exact-type readers of DataElements.h, so a malformed
// message raises before anything is queued and the partly filled record is dropped with it.
#include "Game/Net/DataElements.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/PayloadRecords.h"

using managed::Array;
using managed::Ref;
using System::String;
// Named one by one: a using-directive would carry `Byte` into the files batched after this one,
// where it meets zlib's.
using DataElements::At;
using DataElements::Capped;
using DataElements::CopyInto;
using DataElements::FullLength;
using DataElements::Int;
using DataElements::IntLowByte;
using DataElements::IntOr;
using DataElements::Long;
using DataElements::LowByteCapped;
using DataElements::LowByteLength;
using DataElements::NumberByte;
using DataElements::NumberInt;
using DataElements::Record;
using DataElements::RecordArray;
using DataElements::RecordOrNone;
using DataElements::Text;
using DataElements::TextArray;

namespace
{
// An array of 32-bit integers that must be there: null or another value raises
// NullReferenceException.
Array<int32_t>* RequiredIntArray(DataArray* data, int32_t index)
{
    return managed::NullCheck(managed::As<Array<int32_t>>(At(data, index)));
}

template <typename R>
Array<R>* RequiredRecordArray(DataArray* data, int32_t index)
{
    return managed::NullCheck(RecordArray<R>(data, index));
}

bool HasAtLeast(DataArray* data, int32_t count)
{
    return managed::NullCheck(data)->get_Length() >= count;
}
} // namespace

void NetClient::QueuePayload(MessageCode code, System::Object* payload)
{
    Ref<InboundMessage> message = InboundMessage::Create(code, payload);
    QueueIfReady(message);
}

// Login data.
void NetClient::DecodeMessage1(DataArray* data)
{
    Ref<Message1> record = managed::New<Message1>();
    managed::NullCheck(data);
    record->player = Record<PlayerData>(data, 0);
    Ref<Array<int32_t>> levels = RequiredIntArray(data, 1);
    CopyInto<int32_t>(levels, record->gunLevels, Capped(levels, record->gunLevels->get_Length()));
    record->stage = Int(data, 2);
    record->stageElapsed = Int(data, 3);
    if (Ref<Array<SettingEntry>> entries = RecordArray<SettingEntry>(data, 4))
    {
        record->entryCount = FullLength(entries);
        CopyInto<SettingEntry>(entries, record->entries, record->entryCount);
    }
    Ref<Array<int32_t>> values = RequiredIntArray(data, 5);
    CopyInto<int32_t>(values, record->playerValues, record->playerValues->get_Length());
    record->mode = Int(data, 7);
    record->value8 = Int(data, 8);
    record->value9 = Int(data, 9);
    record->value10 = Int(data, 10);
    record->displayName = Text(data, 11);
    record->clientMode = IntOr(data, 12, 0);
    QueuePayload(MessageCode::Message1, record);
}

// Room joined: seats and players index-aligned; empty slots between seats are kept.
void NetClient::DecodeMessage2(DataArray* data)
{
    Ref<Message2> record = managed::New<Message2>();
    managed::NullCheck(data);
    record->tableId = Int(data, 0);
    record->mySeat = Record<SeatData>(data, 1);
    Ref<Array<SeatData>> seats = RecordArray<SeatData>(data, 2);
    if (seats != nullptr && seats->get_Length() > 0)
    {
        Ref<Array<PlayerData>> players = RequiredRecordArray<PlayerData>(data, 3);
        CopyInto<SeatData>(seats, record->seats, seats->get_Length());
        CopyInto<PlayerData>(players, record->players, seats->get_Length());
    }
    record->durationMs = Int(data, 4);
    QueuePayload(MessageCode::Message2, record);
}

// A player takes a seat.
void NetClient::DecodeMessage3(DataArray* data)
{
    Ref<Message3> record = managed::New<Message3>();
    managed::NullCheck(data);
    record->seat = Record<SeatData>(data, 0);
    record->player = Record<PlayerData>(data, 1);
    QueuePayload(MessageCode::Message3, record);
}

// The local player's gold.
void NetClient::DecodeMessage4(DataArray* data)
{
    Ref<Message4> record = managed::New<Message4>();
    record->gold = Long(data, 0);
    QueuePayload(MessageCode::Message4, record);
}

// A seat fired: at most 10 bullets are kept.
void NetClient::DecodeMessage5(DataArray* data)
{
    Ref<Message5> record = managed::New<Message5>();
    record->seat = IntLowByte(data, 0);
    record->gold = Long(data, 1);
    record->value2 = Int(data, 2);
    Ref<Array<BulletData>> bullets = RequiredRecordArray<BulletData>(data, 3);
    record->bulletCount = LowByteCapped(bullets, 10);
    CopyInto<BulletData>(bullets, record->bullets, record->bulletCount);
    record->value4 = Int(data, 4);
    QueuePayload(MessageCode::Message5, record);
}

// Catch result of the local seat. The hit count is the low 8 bits of the list's length, and the
// hit array has exactly that many slots: that is the protocol.
void NetClient::DecodeMessage6(DataArray* data)
{
    Ref<Message6> record = managed::New<Message6>();
    record->value0 = Int(data, 0);
    record->gold = Long(data, 1);
    Ref<Array<FishHit>> hits = RequiredRecordArray<FishHit>(data, 2);
    record->hitCount = LowByteLength(hits);
    record->hits = Array<FishHit>::New(record->hitCount);
    CopyInto<FishHit>(hits, record->hits, record->hitCount);
    record->value3 = Int(data, 3);
    if (Ref<Array<FishHit>> extras = RecordArray<FishHit>(data, 6))
    {
        record->extraCount = LowByteCapped(extras, 100);
        CopyInto<FishHit>(extras, record->extras, record->extraCount);
    }
    record->value7 = Int(data, 7);
    record->value8 = Int(data, 8);
    record->value9 = Int(data, 9);
    QueuePayload(MessageCode::Message6, record);
}

// Catch result of a given seat.
void NetClient::DecodeMessage7(DataArray* data)
{
    Ref<Message7> record = managed::New<Message7>();
    record->seat = IntLowByte(data, 0);
    record->value1 = Int(data, 1);
    record->gold = Long(data, 2);
    Ref<Array<FishHit>> hits = RequiredRecordArray<FishHit>(data, 3);
    record->hitCount = LowByteCapped(hits, 10);
    CopyInto<FishHit>(hits, record->hits, record->hitCount);
    record->value4 = Int(data, 4);
    if (Ref<Array<FishHit>> extras = RecordArray<FishHit>(data, 5))
    {
        record->extraCount = LowByteCapped(extras, 100);
        CopyInto<FishHit>(extras, record->extras, record->extraCount);
    }
    record->value6 = Int(data, 6);
    record->value7 = Int(data, 7);
    record->value8 = Int(data, 8);
    QueuePayload(MessageCode::Message7, record);
}

// A seat value; -1 when the server sends the seat alone.
void NetClient::DecodeMessage8(DataArray* data)
{
    Ref<Message8> record = managed::New<Message8>();
    record->seat = IntLowByte(data, 0);
    record->value1 = HasAtLeast(data, 2) ? Int(data, 1) : -1;
    QueuePayload(MessageCode::Message8, record);
}

// Fish spawn.
void NetClient::DecodeMessage9(DataArray* data)
{
    Ref<Message9> record = managed::New<Message9>();
    record->value0 = Int(data, 0);
    record->fishKind = IntLowByte(data, 1);
    record->value2 = Int(data, 2);
    record->value3 = Int(data, 3);
    record->value4 = IntLowByte(data, 4);
    record->groupCount = IntLowByte(data, 5);
    record->value6 = Int(data, 6);
    QueuePayload(MessageCode::Message9, record);
}

// A typed player value.
void NetClient::DecodeMessage10(DataArray* data)
{
    Ref<Message10> record = managed::New<Message10>();
    record->kind = Int(data, 0);
    record->value = Long(data, 1);
    record->value2 = Int(data, 2);
    QueuePayload(MessageCode::Message10, record);
}

// A typed seat value.
void NetClient::DecodeMessage11(DataArray* data)
{
    Ref<Message11> record = managed::New<Message11>();
    record->seat = IntLowByte(data, 0);
    record->kind = Int(data, 1);
    record->value = Long(data, 2);
    record->value3 = Int(data, 3);
    QueuePayload(MessageCode::Message11, record);
}

// A scene element update.
void NetClient::DecodeMessage12(DataArray* data)
{
    Ref<Message12> record = managed::New<Message12>();
    record->index = Int(data, 0);
    QueuePayload(MessageCode::Message12, record);
}

// A chat line.
void NetClient::DecodeMessage13(DataArray* data)
{
    Ref<Message13> record = managed::New<Message13>();
    record->seat = Int(data, 0);
    record->name = Text(data, 1);
    record->text = Text(data, 2);
    QueuePayload(MessageCode::Message13, record);
}

// Opens a panel with a record.
void NetClient::DecodeMessage18(DataArray* data)
{
    Ref<Message18> record = managed::New<Message18>();
    record->entry = Record<SettingEntry>(data, 0);
    QueuePayload(MessageCode::Message18, record);
}

// A new gun.
void NetClient::DecodeMessage20(DataArray* data)
{
    Ref<Message20> record = managed::New<Message20>();
    record->result = IntLowByte(data, 0);
    record->gunId = IntLowByte(data, 1);
    QueuePayload(MessageCode::Message20, record);
}

// A gun's new level.
void NetClient::DecodeMessage21(DataArray* data)
{
    Ref<Message21> record = managed::New<Message21>();
    record->gunId = IntLowByte(data, 0);
    record->level = IntLowByte(data, 1);
    QueuePayload(MessageCode::Message21, record);
}

// A result code with a text.
void NetClient::DecodeMessage22(DataArray* data)
{
    Ref<Message22> record = managed::New<Message22>();
    record->text = Text(data, 0);
    record->code = IntLowByte(data, 1);
    QueuePayload(MessageCode::Message22, record);
}

// A note the pump only logs.
void NetClient::DecodeMessage23(DataArray* data)
{
    Ref<Message23> record = managed::New<Message23>();
    record->value0 = IntLowByte(data, 0);
    record->value1 = Int(data, 1);
    QueuePayload(MessageCode::Message23, record);
}

// A seat's cannon update: the seat and value1 travel as bytes.
void NetClient::DecodeMessage24(DataArray* data)
{
    Ref<Message24> record = managed::New<Message24>();
    record->seat = DataElements::Byte(data, 0);
    record->value1 = DataElements::Byte(data, 1);
    record->value2 = Int(data, 2);
    QueuePayload(MessageCode::Message24, record);
}

// Text shown in the fishing scene.
void NetClient::DecodeMessage27(DataArray* data)
{
    Ref<Message27> record = managed::New<Message27>();
    record->text = Text(data, 0);
    QueuePayload(MessageCode::Message27, record);
}

// Fish lock of a seat.
void NetClient::DecodeMessage28(DataArray* data)
{
    Ref<Message28> record = managed::New<Message28>();
    record->value0 = Int(data, 0);
    record->seat = Int(data, 1);
    record->fishId = Int(data, 2);
    record->lockFlag = Int(data, 3);
    QueuePayload(MessageCode::Message28, record);
}

// The local player's avatar.
void NetClient::DecodeMessage31(DataArray* data)
{
    Ref<Message31> record = managed::New<Message31>();
    record->value = Int(data, 0);
    QueuePayload(MessageCode::Message31, record);
}

// The local player's profile update.
void NetClient::DecodeMessage32(DataArray* data)
{
    Ref<Message32> record = managed::New<Message32>();
    record->name = Text(data, 0);
    record->profileChoice = Int(data, 1);
    record->accountName = Text(data, 2);
    QueuePayload(MessageCode::Message32, record);
}

// The three bank flow values share one record.
void NetClient::DecodeBankValue(MessageCode code, DataArray* data)
{
    Ref<Message33> record = managed::New<Message33>();
    record->amount = Long(data, 0);
    QueuePayload(code, record);
}

void NetClient::DecodeMessage33(DataArray* data)
{
    DecodeBankValue(MessageCode::Message33, data);
}

void NetClient::DecodeMessage34(DataArray* data)
{
    DecodeBankValue(MessageCode::Message34, data);
}

void NetClient::DecodeMessage35(DataArray* data)
{
    DecodeBankValue(MessageCode::Message35, data);
}

// Account data.
void NetClient::DecodeMessage36(DataArray* data)
{
    Ref<Message36> record = managed::New<Message36>();
    record->accountName = Text(data, 0);
    record->value1 = Int(data, 1);
    QueuePayload(MessageCode::Message36, record);
}

// A list kept in the game state: at most 14 entries; absent data queues the empty record.
void NetClient::DecodeMessage38(DataArray* data)
{
    Ref<Message38> record = managed::New<Message38>();
    if (data != nullptr)
    {
        if (Ref<Array<ListEntry>> entries = RecordArray<ListEntry>(data, 0))
        {
            record->count = Capped(entries, record->entries->get_Length());
            CopyInto<ListEntry>(entries, record->entries, record->count);
        }
    }
    QueuePayload(MessageCode::Message38, record);
}

// A shop entry update, with a named text (empty when not sent).
void NetClient::DecodeMessage39(DataArray* data)
{
    Ref<Message39> record = managed::New<Message39>();
    record->value0 = Int(data, 0);
    record->value1 = Int(data, 1);
    Ref<String> text = HasAtLeast(data, 3) ? Ref<String>(Text(data, 2)) : Ref<String>(String::Empty());
    Ref<InboundMessage> message = InboundMessage::Create(MessageCode::Message39, record);
    message->set_Item(InboundMessage::TextKey(), text);
    QueueIfReady(message);
}

// A game-state update.
void NetClient::DecodeMessage40(DataArray* data)
{
    Ref<Message40> record = managed::New<Message40>();
    record->value0 = Int(data, 0);
    record->value1 = Int(data, 1);
    QueuePayload(MessageCode::Message40, record);
}

// A platform follow-up: the record's text and a named text; absent data queues the defaults.
void NetClient::DecodeMessage42(DataArray* data)
{
    Ref<Message42> record = managed::New<Message42>();
    Ref<String> text = String::Empty();
    if (data != nullptr && At(data, 0) != nullptr)
    {
        record->text = Text(data, 0);
        if (HasAtLeast(data, 2))
            text = Text(data, 1);
    }
    Ref<InboundMessage> message = InboundMessage::Create(MessageCode::Message42, record);
    message->set_Item(InboundMessage::TextKey(), text);
    QueueIfReady(message);
}

// The two bank flow entries share one record.
void NetClient::DecodeBankEntry(MessageCode code, DataArray* data)
{
    Ref<Message43> record = managed::New<Message43>();
    record->amount = Long(data, 0);
    record->value1 = Int(data, 1);
    QueuePayload(code, record);
}

void NetClient::DecodeMessage43(DataArray* data)
{
    DecodeBankEntry(MessageCode::Message43, data);
}

void NetClient::DecodeMessage44(DataArray* data)
{
    DecodeBankEntry(MessageCode::Message44, data);
}

// User settings: a copy of the text list; absent data queues the empty record.
void NetClient::DecodeMessage45(DataArray* data)
{
    Ref<Message45> record = managed::New<Message45>();
    if (data != nullptr)
    {
        if (Ref<Array<String>> texts = TextArray(data, 0))
        {
            record->count = FullLength(texts);
            record->texts = Array<String>::New(record->count);
            CopyInto<String>(texts, record->texts, record->count);
        }
    }
    QueuePayload(MessageCode::Message45, record);
}

// Exchange result: numbers of any kind, each optional.
void NetClient::DecodeMessage47(DataArray* data)
{
    if (data == nullptr)
        return;
    Ref<Message47> record = managed::New<Message47>();
    if (At(data, 0) != nullptr)
        record->result = NumberByte(data, 0);
    if (HasAtLeast(data, 2) && At(data, 1) != nullptr)
        record->itemId = NumberInt(data, 1);
    if (HasAtLeast(data, 3) && At(data, 2) != nullptr)
        record->value2 = NumberInt(data, 2);
    QueuePayload(MessageCode::Message47, record);
}

// The exchange lists: the first element's kind selects the code and the record type.
void NetClient::DecodeMessage48_49_50(DataArray* data)
{
    if (data == nullptr)
        return;
    const uint8_t kind = NumberByte(data, 0);
    Ref<System::Object> payload;
    MessageCode code;
    switch (kind)
    {
    case 3:
        code = MessageCode::Message49;
        payload = RecordOrNone<Array<CatalogueRecord>>(data, 1);
        break;
    case 2:
        code = MessageCode::Message48;
        payload = RecordOrNone<Array<CatalogueRecord>>(data, 1);
        break;
    case 1:
        code = MessageCode::Message50;
        payload = RecordOrNone<Array<ExchangeEntry>>(data, 1);
        break;
    default: return;
    }
    QueuePayload(code, payload);
}

// A ranking list; a null kind queues nothing.
void NetClient::DecodeMessage51(DataArray* data)
{
    if (data == nullptr || At(data, 0) == nullptr)
        return;
    const int32_t kind = Int(data, 0);
    Ref<Array<RankRow>> rows = RecordOrNone<Array<RankRow>>(data, 1);
    Ref<InboundMessage> message = InboundMessage::Create(MessageCode::Message51, rows);
    message->set_Item(InboundMessage::KindKey(), managed::Box(kind).Borrow());
    QueueIfReady(message);
}

// A draw result: eight ints.
void NetClient::DecodeMessage53(DataArray* data)
{
    Ref<Message53> record = managed::New<Message53>();
    int32_t* const fields[] = {&record->value0, &record->value1, &record->value2, &record->value3,
                               &record->value4, &record->value5, &record->value6, &record->value7};
    for (int32_t i = 0; i < 8; ++i)
        *fields[i] = Int(data, i);
    QueuePayload(MessageCode::Message53, record);
}

// A draw target.
void NetClient::DecodeMessage54(DataArray* data)
{
    Ref<Message54> record = managed::New<Message54>();
    record->value = Int(data, 0);
    QueuePayload(MessageCode::Message54, record);
}

// The mail list.
void NetClient::DecodeMessage55(DataArray* data)
{
    if (data == nullptr)
        return;
    Ref<Array<MailRecord>> mails = RecordOrNone<Array<MailRecord>>(data, 0);
    QueuePayload(MessageCode::Message55, mails);
}

// Gold with a panel value.
void NetClient::DecodeMessage61(DataArray* data)
{
    Ref<Message61> record = managed::New<Message61>();
    record->value0 = Int(data, 0);
    record->value1 = Int(data, 1);
    record->gold = Long(data, 2);
    QueuePayload(MessageCode::Message61, record);
}

// A bank message; a null text stays null.
void NetClient::DecodeMessage67(DataArray* data)
{
    if (data == nullptr)
        return;
    Ref<Message67> record = managed::New<Message67>();
    record->value0 = Int(data, 0);
    record->text = Text(data, 1);
    QueuePayload(MessageCode::Message67, record);
}

// The shop lists: two values and the tabs.
void NetClient::DecodeMessage68(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t value1 = Int(data, 0);
    const int32_t value2 = Int(data, 1);
    Ref<Array<ShopTabRecord>> tabs = RecordOrNone<Array<ShopTabRecord>>(data, 2);
    Ref<InboundMessage> message = InboundMessage::Create(MessageCode::Message68, tabs);
    message->set_Item(InboundMessage::Value1Key(), managed::Box(value1).Borrow());
    message->set_Item(InboundMessage::Value2Key(), managed::Box(value2).Borrow());
    QueueIfReady(message);
}

// A purchase step result: three values and, when sent, the products.
void NetClient::DecodeMessage69(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t value1 = Int(data, 0);
    const int32_t value2 = Int(data, 1);
    const int32_t value3 = Int(data, 2);
    Ref<Array<ProductRecord>> products;
    if (HasAtLeast(data, 4))
        products = RecordOrNone<Array<ProductRecord>>(data, 3);
    Ref<InboundMessage> message = InboundMessage::Create(MessageCode::Message69, products);
    message->set_Item(InboundMessage::Value1Key(), managed::Box(value1).Borrow());
    message->set_Item(InboundMessage::Value2Key(), managed::Box(value2).Borrow());
    message->set_Item(InboundMessage::Value3Key(), managed::Box(value3).Borrow());
    QueueIfReady(message);
}

// A seat's value and text.
void NetClient::DecodeMessage70(DataArray* data)
{
    Ref<Message70> record = managed::New<Message70>();
    record->value0 = Int(data, 0);
    record->value1 = IntLowByte(data, 1);
    record->text = Text(data, 2);
    QueuePayload(MessageCode::Message70, record);
}

// The room-scene command text.
void NetClient::DecodeMessage71(DataArray* data)
{
    Ref<Message71> record = managed::New<Message71>();
    record->text = Text(data, 0);
    QueuePayload(MessageCode::Message71, record);
}

// A bank result.
void NetClient::DecodeMessage73(DataArray* data)
{
    Ref<Message73> record = managed::New<Message73>();
    record->value = Int(data, 0);
    QueuePayload(MessageCode::Message73, record);
}

// Texts the pump only logs.
void NetClient::DecodeMessage100(DataArray* data)
{
    Ref<Message100> record = managed::New<Message100>();
    record->text = Text(data, 0);
    QueuePayload(MessageCode::Message100, record);
}

void NetClient::DecodeMessage101(DataArray* data)
{
    Ref<Message101> record = managed::New<Message101>();
    if (data != nullptr && At(data, 0) != nullptr)
        record->text = Text(data, 0);
    QueuePayload(MessageCode::Message101, record);
}
