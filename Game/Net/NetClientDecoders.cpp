// The decoders of the server's messages: each reads its data array by position, builds its
// envelope and queues it while the client is ready. A malformed message raises inside its decoder
// before anything is queued; the receive loop drops it and the connection goes on.
#include "Game/Net/DataElements.h"
#include "Game/Net/NetClient.h"

using managed::Ref;
using System::String;
// Named one by one, so that nothing else leaks into the files batched after this one.
using DataElements::Int;
using DataElements::IntArray;
using DataElements::IntOr;
using DataElements::Text;

namespace
{
Ref<InboundMessage> WithoutPayload(int32_t code)
{
    return InboundMessage::Create(static_cast<MessageCode>(code));
}

void SetInt(InboundMessage* message, String* key, int32_t value)
{
    message->set_Item(key, managed::Box(value).Borrow());
}
} // namespace

void NetClient::QueueIfReady(InboundMessage* message)
{
    if (IsReady())
        managed::NullCheck(queue.Get())->Enqueue(message);
}

void NetClient::DispatchByCode(int32_t code, DataArray* data)
{
    switch (code)
    {
    case 1: DecodeMessage1(data); break;
    case 2: DecodeMessage2(data); break;
    case 3: DecodeMessage3(data); break;
    case 4: DecodeMessage4(data); break;
    case 5: DecodeMessage5(data); break;
    case 6: DecodeMessage6(data); break;
    case 7: DecodeMessage7(data); break;
    case 8: DecodeMessage8(data); break;
    case 9: DecodeMessage9(data); break;
    case 10: DecodeMessage10(data); break;
    case 11: DecodeMessage11(data); break;
    case 12: DecodeMessage12(data); break;
    case 13: DecodeMessage13(data); break;
    case 18: DecodeMessage18(data); break;
    case 20: DecodeMessage20(data); break;
    case 21: DecodeMessage21(data); break;
    case 22: DecodeMessage22(data); break;
    case 23: DecodeMessage23(data); break;
    case 24: DecodeMessage24(data); break;
    case 27: DecodeMessage27(data); break;
    case 28: DecodeMessage28(data); break;
    case 31: DecodeMessage31(data); break;
    case 32: DecodeMessage32(data); break;
    case 33: DecodeMessage33(data); break;
    case 34: DecodeMessage34(data); break;
    case 35: DecodeMessage35(data); break;
    case 36: DecodeMessage36(data); break;
    case 38: DecodeMessage38(data); break;
    case 39: DecodeMessage39(data); break;
    case 40: DecodeMessage40(data); break;
    case 42: DecodeMessage42(data); break;
    case 43: DecodeMessage43(data); break;
    case 44: DecodeMessage44(data); break;
    case 45: DecodeMessage45(data); break;
    case 47: DecodeMessage47(data); break;
    case 51: DecodeMessage51(data); break;
    case 53: DecodeMessage53(data); break;
    case 54: DecodeMessage54(data); break;
    case 55: DecodeMessage55(data); break;
    case 61: DecodeMessage61(data); break;
    case 67: DecodeMessage67(data); break;
    case 68: DecodeMessage68(data); break;
    case 69: DecodeMessage69(data); break;
    case 70: DecodeMessage70(data); break;
    case 71: DecodeMessage71(data); break;
    case 73: DecodeMessage73(data); break;
    case 100: DecodeMessage100(data); break;
    case 101: DecodeMessage101(data); break;
    case 48: DecodeMessage48_49_50(data); break;  // queues 48, 49 or 50 by its first element
    case 14: DecodeMessage14(); break;
    case 15: DecodeMessage15(); break;
    case 29: DecodeMessage29(); break;
    case 37: DecodeMessage37(); break;
    case 58: DecodeMessage58(data); break;
    case 59: DecodeMessage59(data); break;
    case 60: DecodeMessage60(data); break;
    case 62: DecodeMessage62(data); break;
    case 63: DecodeMessage63(data); break;
    case 64: DecodeMessage64(data); break;
    case 65: DecodeMessage65(data); break;
    case 66: DecodeMessage66(data); break;
    case 74: DecodeMessage74(data); break;
    default: break;  // the commands accepted and ignored
    }
}

// ---- Messages without data: the envelope holds null as its payload ----

void NetClient::DecodeMessage14()
{
    QueuePayload(MessageCode::Message14, nullptr);
}

void NetClient::DecodeMessage15()
{
    QueuePayload(MessageCode::Message15, nullptr);
}

void NetClient::DecodeMessage29()
{
    QueuePayload(MessageCode::Message29, nullptr);
}

void NetClient::DecodeMessage37()
{
    QueuePayload(MessageCode::Message37, nullptr);
}

// ---- Messages of named values, without a payload entry ----

// Mail operation result: result, value1, value2.
void NetClient::DecodeMessage58(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t result = Int(data, 0);
    const int32_t value1 = Int(data, 1);
    const int32_t value2 = Int(data, 2);
    Ref<InboundMessage> message = WithoutPayload(58);
    SetInt(message, InboundMessage::ResultKey(), result);
    SetInt(message, InboundMessage::Value1Key(), value1);
    SetInt(message, InboundMessage::Value2Key(), value2);
    QueueIfReady(message);
}

// Bag item result: result and value1 (-1 when the server sends null).
void NetClient::DecodeMessage59(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t result = Int(data, 0);
    const int32_t value1 = IntOr(data, 1, -1);
    Ref<InboundMessage> message = WithoutPayload(59);
    SetInt(message, InboundMessage::ResultKey(), result);
    SetInt(message, InboundMessage::Value1Key(), value1);
    QueueIfReady(message);
}

// Bag result.
void NetClient::DecodeMessage60(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t result = Int(data, 0);
    Ref<InboundMessage> message = WithoutPayload(60);
    SetInt(message, InboundMessage::ResultKey(), result);
    QueueIfReady(message);
}

// Version numbers: value1 to value4.
void NetClient::DecodeMessage62(DataArray* data)
{
    managed::NullCheck(data);
    const int32_t value1 = Int(data, 0);
    const int32_t value2 = Int(data, 1);
    const int32_t value3 = Int(data, 2);
    const int32_t value4 = Int(data, 3);
    Ref<InboundMessage> message = WithoutPayload(62);
    SetInt(message, InboundMessage::Value1Key(), value1);
    SetInt(message, InboundMessage::Value2Key(), value2);
    SetInt(message, InboundMessage::Value3Key(), value3);
    SetInt(message, InboundMessage::Value4Key(), value4);
    QueueIfReady(message);
}

// Bag panel update: value1, value2 and a text.
void NetClient::DecodeMessage63(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t value1 = Int(data, 0);
    const int32_t value2 = Int(data, 1);
    Ref<String> text = Text(data, 2);
    Ref<InboundMessage> message = WithoutPayload(63);
    SetInt(message, InboundMessage::Value1Key(), value1);
    SetInt(message, InboundMessage::Value2Key(), value2);
    message->set_Item(InboundMessage::TextKey(), text);
    QueueIfReady(message);
}

// Owned items: two integer arrays, each possibly null.
void NetClient::DecodeMessage64(DataArray* data)
{
    if (data == nullptr)
        return;
    Ref<managed::Array<int32_t>> list1 = IntArray(data, 0);
    Ref<managed::Array<int32_t>> list2 = IntArray(data, 1);
    Ref<InboundMessage> message = WithoutPayload(64);
    message->set_Item(InboundMessage::List1Key(), reinterpret_cast<System::Object*>(list1.Get()));
    message->set_Item(InboundMessage::List2Key(), reinterpret_cast<System::Object*>(list2.Get()));
    QueueIfReady(message);
}

// Account operation result.
void NetClient::DecodeMessage65(DataArray* data)
{
    managed::NullCheck(data);
    const int32_t result = Int(data, 0);
    Ref<InboundMessage> message = WithoutPayload(65);
    SetInt(message, InboundMessage::ResultKey(), result);
    QueueIfReady(message);
}

// Purchase result: result, value1, value2 (0 when null) and a text (empty when not sent).
void NetClient::DecodeMessage66(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t result = Int(data, 0);
    const int32_t value1 = Int(data, 1);
    const int32_t value2 = IntOr(data, 2, 0);
    Ref<String> text = String::Empty();
    if (data->get_Length() >= 4)
        text = Text(data, 3);
    Ref<InboundMessage> message = WithoutPayload(66);
    SetInt(message, InboundMessage::ResultKey(), result);
    SetInt(message, InboundMessage::Value1Key(), value1);
    SetInt(message, InboundMessage::Value2Key(), value2);
    message->set_Item(InboundMessage::TextKey(), text);
    QueueIfReady(message);
}

// Operation result.
void NetClient::DecodeMessage74(DataArray* data)
{
    if (data == nullptr)
        return;
    const int32_t result = Int(data, 0);
    Ref<InboundMessage> message = WithoutPayload(74);
    SetInt(message, InboundMessage::ResultKey(), result);
    QueueIfReady(message);
}
