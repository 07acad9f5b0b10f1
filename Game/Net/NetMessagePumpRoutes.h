#pragma once
// How the pump reads an envelope's entries: the payload as a record of one type (null allowed,
// another type an invalid cast), as a record if it is one, or required; the named integers as
// boxed 32-bit integers (absent: null reference), texts and integer lists by their types.
#include <cstdint>

#include "Game/Net/InboundMessage.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"

namespace PumpEntries
{
inline managed::Ref<System::Object> Entry(InboundMessage* message, System::String* key)
{
    if (!message->ContainsKey(key))
        return nullptr;
    return message->get_Item(key);
}

template <typename R>
managed::Ref<R> Payload(InboundMessage* message)
{
    managed::Ref<System::Object> value = Entry(message, InboundMessage::PayloadKey());
    if (value == nullptr)
        return nullptr;
    return managed::Cast<R>(value.Get());
}

template <typename R>
managed::Ref<R> PayloadIf(InboundMessage* message)
{
    managed::Ref<System::Object> value = Entry(message, InboundMessage::PayloadKey());
    return managed::Ref<R>(managed::As<R>(value.Get()));
}

template <typename R>
managed::Ref<R> PayloadRequired(InboundMessage* message)
{
    managed::Ref<R> record = PayloadIf<R>(message);
    if (record == nullptr)
        managed::RaiseNullReference();
    return record;
}

inline int32_t Int(InboundMessage* message, System::String* key)
{
    managed::Ref<System::Object> value = Entry(message, key);
    return managed::Unbox<int32_t>(value);
}

inline managed::Ref<System::String> Text(InboundMessage* message)
{
    managed::Ref<System::Object> value = Entry(message, InboundMessage::TextKey());
    if (value == nullptr)
        return nullptr;
    return managed::Cast<System::String>(value.Get());
}
} // namespace PumpEntries
