#pragma once
// GameRequest: the one object through which the game talks to its server. It owns the network
// client and the inbound queue of the current connection, opens and closes the connection,
// forwards the pause state, lets the pump take inbound messages and sends the requests. The
// client and the queue are replaced from the receive thread when the server redirects the
// connection, so both are read and swapped under a lock.
#include <cstdint>

#include "Game/Net/InboundMessage.h"
#include "Game/Net/MessageQueue.h"
#include "Game/Net/MessageTable.h"

class NetClient;

class GameRequest : public System::Object
{
    ORVEL_CLASS(GameRequest)
public:
    ORVEL_DECLARE_FIELD_WITH(client, (.Private()), managed::Ref<NetClient>);
    ORVEL_DECLARE_FIELD_WITH(queue, (.Private()), managed::Ref<MessageQueue>);
    ORVEL_DECLARE_FIELD_WITH(fieldLock, (.Private()), managed::Ref<System::Object>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<GameRequest>);

    void Ctor();
    // The shared instance, made on first use (on the main thread, before any network thread).
    static GameRequest* get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // Closes the current client, makes a new queue and a new client that starts connecting.
    void Connect(System::String* token, System::String* host, int32_t port);
    ORVEL_EXPOSE(Connect);
    void Close();
    ORVEL_EXPOSE(Close);
    void SetPaused(bool paused);
    ORVEL_EXPOSE(SetPaused);
    bool get_IsConnected();
    ORVEL_EXPOSE(get_IsConnected);
    // The oldest inbound message of the current queue; false (message unchanged) when there is
    // none or no queue yet.
    bool TryDequeueMessage(managed::Ref<InboundMessage>& message);

    // The session request: the token and the client version.
    bool SendClientVersion(System::String* token, int32_t version);
    ORVEL_EXPOSE(SendClientVersion);

    managed::Ref<NetClient> CurrentClient();
    managed::Ref<MessageQueue> CurrentQueue();

private:
    // Hands a request to the current client; false without a client.
    bool Send(const char* command, DataArray* data);
};
