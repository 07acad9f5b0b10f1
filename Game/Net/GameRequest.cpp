// The request object: the connection members and the session request.
#include "Game/Net/GameRequest.h"

#include "Game/Net/AppConfig.h"

#include "Game/Net/NetClient.h"
#include "Game/Net/ProtocolTexts.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(GameRequest, System::Object, "Assembly-CSharp.dll", "", "GameRequest")
{
}


void GameRequest::Ctor()
{
    fieldLock = managed::New<System::Object>();
}

GameRequest* GameRequest::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<GameRequest>();
    return s_Instance;
}

Ref<NetClient> GameRequest::CurrentClient()
{
    Ref<NetClient> current;
    ORVEL_LOCK(fieldLock)
    {
        current = client;
    }
    return current;
}

Ref<MessageQueue> GameRequest::CurrentQueue()
{
    Ref<MessageQueue> current;
    ORVEL_LOCK(fieldLock)
    {
        current = queue;
    }
    return current;
}

void GameRequest::Connect(String* token, String* host, int32_t port)
{
    if (s_Instance == nullptr)
        s_Instance = this;
    // Without a host and port the next server of the list is taken; a used-up list is fetched
    // again first, so the rotation restarts at its first server.
    Ref<String> serverHost = host;
    if (port == 0 && String::IsNullOrEmpty(host))
    {
        if (ServerList::IsExhausted())
            AppConfig::FetchServerList();
        serverHost = ServerList::NextHost();
        port = ServerList::NextPort();
    }
    // The whole swap happens under the lock: the new client's connect thread asks for the
    // current client to send its session request, and must find itself, not the previous one.
    ORVEL_LOCK(fieldLock)
    {
        if (client != nullptr)
            client->Close();
        queue = managed::New<MessageQueue>();  // whatever the old queue still holds is dropped
        client = managed::New<NetClient>(this, queue.Get(), token, serverHost.Get(), port);
    }
}

void GameRequest::Close()
{
    if (Ref<NetClient> current = CurrentClient())
        current->Close();
}

void GameRequest::SetPaused(bool paused)
{
    if (Ref<NetClient> current = CurrentClient())
        current->SetPaused(paused);
}

bool GameRequest::get_IsConnected()
{
    Ref<NetClient> current = CurrentClient();
    return current != nullptr && current->IsConnected();
}

bool GameRequest::TryDequeueMessage(Ref<InboundMessage>& message)
{
    Ref<MessageQueue> current = CurrentQueue();
    return current != nullptr && current->TryDequeue(message);
}

namespace
{
thread_local int t_AutomaticRequestDepth = 0;
} // namespace

GameRequest::AutomaticScope::AutomaticScope()
{
    ++t_AutomaticRequestDepth;
}

GameRequest::AutomaticScope::~AutomaticScope()
{
    --t_AutomaticRequestDepth;
}

bool GameRequest::Send(const char* command, const Ref<DataArray>& data)
{
    Ref<NetClient> current = CurrentClient();
    if (current == nullptr)
        return false;
    return current->Send(String::New(command).Borrow(), data, t_AutomaticRequestDepth > 0);
}

bool GameRequest::SendClientVersion(String* token, int32_t version)
{
    if (CurrentClient() == nullptr)
        return false;
    auto data = DataArray::New(2);
    (*data)[0] = Ref<System::Object>(reinterpret_cast<System::Object*>(token));
    (*data)[1] = managed::Box(version);
    return Send(ProtocolTexts::kRequestClientVersion, data);
}
