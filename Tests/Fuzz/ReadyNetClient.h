#pragma once
// A network client made without its constructor, for fuzz targets of the inbound path: no connection and no
// threads, only a queue and the ready flag, which is all the decoders and the routes touch.
#include "Game/Net/NetClient.h"

inline NetClient* ReadyUnconnectedNetClient()
{
    static NetClient* const client = [] {
        managed::Ref<System::Object> made = managed::NewObject(NetClient::Class());
        auto* c = static_cast<NetClient*>(made.Detach());
        c->queue = managed::New<MessageQueue>();
        c->ready = true;
        return c;
    }();
    return client;
}
