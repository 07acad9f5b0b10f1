// The message code enumeration, the status payload, the envelope and the inbound queue.
#include "Game/Net/InboundMessage.h"
#include "Game/Net/MessageQueue.h"
#include "Game/Net/StatusMessage.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Threads.h"

ORVEL_DEFINE_ENUM(MessageCode, "Assembly-CSharp.dll", "", "MessageCode");

ORVEL_DEFINE_CLASS(StatusMessage, System::Object, "Assembly-CSharp.dll", "", "StatusMessage")
{
}

void StatusMessage::Ctor(int32_t statusCode, System::String* statusText)
{
    code = statusCode;
    text = statusText;
}

ORVEL_DEFINE_CLASS(InboundMessage, System::Object, "Assembly-CSharp.dll", "", "InboundMessage")
{
}

void InboundMessage::Ctor()
{
    entries = managed::New<MessageTable>();
}

managed::Ref<InboundMessage> InboundMessage::Create(MessageCode code)
{
    auto message = managed::New<InboundMessage>();
    message->set_Item(CodeKey(), managed::Box(code).Borrow());
    return message;
}

managed::Ref<InboundMessage> InboundMessage::Create(MessageCode code, System::Object* payload)
{
    managed::Ref<InboundMessage> message = Create(code);
    message->set_Item(PayloadKey(), payload);
    return message;
}

managed::Ref<System::Object> InboundMessage::get_Item(System::String* key)
{
    return entries->get_Item(key);
}

void InboundMessage::set_Item(System::String* key, System::Object* value)
{
    entries->set_Item(key, value);
}

bool InboundMessage::ContainsKey(System::String* key)
{
    return entries->ContainsKey(key);
}

MessageCode InboundMessage::get_Code()
{
    return managed::Unbox<MessageCode>(get_Item(CodeKey()));
}

System::Object* InboundMessage::get_Payload()
{
    managed::Ref<System::Object> payload;
    entries->TryGetValue(PayloadKey(), payload);
    return payload;  // the table keeps it alive
}

System::String* InboundMessage::CodeKey() { return ORVEL_STR("code"); }
System::String* InboundMessage::PayloadKey() { return ORVEL_STR("payload"); }
System::String* InboundMessage::ResultKey() { return ORVEL_STR("result"); }
System::String* InboundMessage::TextKey() { return ORVEL_STR("text"); }
System::String* InboundMessage::KindKey() { return ORVEL_STR("kind"); }
System::String* InboundMessage::Value1Key() { return ORVEL_STR("value1"); }
System::String* InboundMessage::Value2Key() { return ORVEL_STR("value2"); }
System::String* InboundMessage::Value3Key() { return ORVEL_STR("value3"); }
System::String* InboundMessage::Value4Key() { return ORVEL_STR("value4"); }
System::String* InboundMessage::List1Key() { return ORVEL_STR("list1"); }
System::String* InboundMessage::List2Key() { return ORVEL_STR("list2"); }

ORVEL_DEFINE_CLASS(MessageQueue, System::Object, "Assembly-CSharp.dll", "", "MessageQueue")
{
}

void MessageQueue::Ctor()
{
    lock = managed::New<System::Object>();
    items = managed::Array<InboundMessage>::New(16);
}

void MessageQueue::Enqueue(InboundMessage* message)
{
    ORVEL_LOCK(lock)
    {
        const int32_t capacity = items->get_Length();
        if (count == capacity)
        {
            if (capacity > 0x3fffffff / 2)
                managed::RaiseOutOfMemory();
            auto grown = managed::Array<InboundMessage>::New(capacity * 2);
            for (int32_t i = 0; i < count; ++i)
                (*grown)[i] = std::move((*items)[(head + i) % capacity]);
            items = grown;
            head = 0;
        }
        (*items)[(head + count) % items->get_Length()] = message;
        ++count;
    }
}

bool MessageQueue::TryDequeue(managed::Ref<InboundMessage>& message)
{
    ORVEL_LOCK(lock)
    {
        if (count == 0)
            return false;
        message = std::move((*items)[head]);
        head = (head + 1) % items->get_Length();
        --count;
    }
    return true;
}

int32_t MessageQueue::get_Count()
{
    ORVEL_LOCK(lock)
    {
        return count;
    }
    return 0;
}
