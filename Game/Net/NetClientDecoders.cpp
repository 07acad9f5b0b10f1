// The decoders of the server's messages: each reads its data array by position, builds its
// envelope and queues it while the client is ready. A malformed message raises inside its decoder
// before anything is queued; the receive loop drops it and the connection goes on.
#include "Game/Net/DataElements.h"
#include "Game/Net/NetClient.h"

using managed::Ref;
using System::String;
using namespace DataElements;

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
    default:
        // The messages that carry game records get their decoders together with the records;
        // until then such a command is accepted without effect.
        break;
    }
}

// ---- Messages without data: the envelope holds null as its payload ----

void NetClient::DecodeMessage14()
{
    QueueIfReady(InboundMessage::Create(MessageCode::Message14, nullptr).Borrow());
}

void NetClient::DecodeMessage15()
{
    QueueIfReady(InboundMessage::Create(MessageCode::Message15, nullptr).Borrow());
}

void NetClient::DecodeMessage29()
{
    QueueIfReady(InboundMessage::Create(MessageCode::Message29, nullptr).Borrow());
}

void NetClient::DecodeMessage37()
{
    QueueIfReady(InboundMessage::Create(MessageCode::Message37, nullptr).Borrow());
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
