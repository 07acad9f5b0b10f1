#pragma once
// MessageQueue: the locked first-in first-out queue of envelopes between the network client's
// receive thread and the main thread's pump. The lock is held only around one append or one
// removal; every envelope is handed over whole, once, in order.
#include <cstdint>

#include "Game/Net/InboundMessage.h"

class MessageQueue : public System::Object
{
    ORVEL_CLASS(MessageQueue)
public:
    ORVEL_DECLARE_FIELD_WITH(lock, (.Private()), managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD_WITH(items, (.Private()), managed::Ref<managed::Array<InboundMessage>>);  // a ring of capacity items->Length
    ORVEL_DECLARE_FIELD_WITH(head, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(count, (.Private()), int32_t);

    void Ctor();
    void Enqueue(InboundMessage* message);
    ORVEL_EXPOSE(Enqueue);
    // The oldest envelope, when there is one.
    bool TryDequeue(managed::Ref<InboundMessage>& message);
    int32_t get_Count();
    ORVEL_EXPOSE(get_Count);
};
