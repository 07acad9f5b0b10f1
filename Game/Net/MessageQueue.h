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
    managed::Ref<System::Object> lock;
    managed::Ref<managed::Array<InboundMessage>> items;  // a ring of capacity items->Length
    int32_t head;
    int32_t count;

    void Ctor();
    void Enqueue(InboundMessage* message);
    // The oldest envelope, when there is one.
    bool TryDequeue(managed::Ref<InboundMessage>& message);
    int32_t get_Count();
};
