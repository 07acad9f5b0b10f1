// A server and a client that reach each other only through a relay service on loopback: the client's
// request becomes a relayed admission, the answers go back wrapped for the client, calls by name run with
// the relayed client as their sender both ways, and the client's disconnection removes its entry.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Tests/Runtime/Networking/LoopbackRelayProxy.h"
#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

using namespace nettest;

namespace
{
struct ReceivedCall
{
    SystemAddress sender;
    int32_t value = 0;
};
std::vector<ReceivedCall> s_ServerCalls, s_ClientCalls;

ReceivedCall Record(const NetRemoteCallParameters& call)
{
    ReceivedCall got;
    got.sender = call.sender;
    NetBitStream arguments(call.input, (call.numberOfBitsOfData + 7) / 8);
    arguments.ReadInt32BE(got.value);
    return got;
}
void ServerEcho(NetRemoteCallParameters* call) { s_ServerCalls.push_back(Record(*call)); }
void ClientEcho(NetRemoteCallParameters* call) { s_ClientCalls.push_back(Record(*call)); }

class NetworkProxyRelayTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        s_ServerCalls.clear();
        s_ClientCalls.clear();
        client = static_cast<NetworkManager*>(Object::CreateObjectByClassID(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        SetGlobalManager(kNetworkManager, client);
        client->Disconnect(0, true);
        SetGlobalManager(kNetworkManager, manager);
        DeleteObjectImmediately(client);
        manager->Disconnect(0, true);
        NetworkManagerTest::TearDown();
    }
    // Runs the proxy and both managers' frames, each as the global one while it runs, until done or 10 s pass.
    template <class Done>
    bool Pump(Done done)
    {
        for (int i = 0; i < 2000 && !done(); ++i)
        {
            proxy.Pump();
            for (NetworkManager* m : {manager, client})
            {
                SetGlobalManager(kNetworkManager, m);
                m->NetworkUpdate();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        SetGlobalManager(kNetworkManager, manager);
        return done();
    }
    static NetBitStream Number(int32_t value)
    {
        NetBitStream stream;
        stream.WriteInt32BE(value);
        return stream;
    }
    // The server registers with the proxy, then the client connects to the proxy naming the server.
    void ConnectThroughProxy()
    {
        manager->SetDebugLevel(2);
        client->SetDebugLevel(2);
        ASSERT_TRUE(manager->InitializeServer(4, 0));
        manager->SetUseProxy(true);
        manager->SetProxyAddress(proxy.Address());
        ASSERT_TRUE(manager->GetPeer()->Connect("127.0.0.1", proxy.Port(), std::string()));
        ASSERT_TRUE(Pump([&] { return Count("Sending init req. to proxy server at " + proxy.Address().ToString()) == 1; }));

        client->SetUseProxy(true);
        client->SetProxyAddress(proxy.Address());
        client->SetServerAddress(SystemAddress::FromHostText("127.0.0.1", manager->LocalPort()));
        ASSERT_TRUE(client->GetPeer()->Startup(1, 0));
        ASSERT_TRUE(client->GetPeer()->Connect("127.0.0.1", proxy.Port(), std::string()));
        ASSERT_TRUE(Pump([&] { return client->IsClient() && manager->ConnectionCount() == 1; }));
    }

    LoopbackRelayProxy proxy;
    NetworkManager* client = nullptr;
};
} // namespace

TEST_F(NetworkProxyRelayTest, ClientBehindTheProxyIsAdmittedCalledAndRemoved)
{
    ConnectThroughProxy();
    EXPECT_EQ(proxy.RequestedServer().port, manager->LocalPort()) << "the client's request names the server";
    const PlayerEntry entry = manager->CopyPlayerTable()[0];
    EXPECT_TRUE(entry.relayed);
    EXPECT_EQ(entry.playerID, 1);
    // Once in the proxy's relay answer (136), once in the relayed client's 131.
    EXPECT_EQ(Count("Proxy version 1"), 2u);
    EXPECT_EQ(Count("Registering new proxied client " + entry.address.ToString()), 1u);
    EXPECT_EQ(client->GetPlayerID(), 1);
    EXPECT_EQ(client->GetViewIDAllocator().GetReceivedBatches().size(), 2u);
    EXPECT_EQ(client->GetServerAddress(), proxy.Address()) << "the proxy stands in for the server";

    // Client to server: the proxy wraps the call in 135 and the server runs it as the relayed client's.
    manager->RegisterRPC("Echo", &ServerEcho);
    client->RegisterRPC("Echo", &ClientEcho);
    const NetBitStream seven = Number(7);
    ASSERT_TRUE(client->GetPeer()->RemoteCall("Echo", &seven, kNetHighPriority, kNetReliableOrdered, 0, client->GetServerAddress(), false, nullptr));
    ASSERT_TRUE(Pump([] { return !s_ServerCalls.empty(); }));
    EXPECT_EQ(s_ServerCalls[0].sender, entry.address);
    EXPECT_EQ(s_ServerCalls[0].value, 7);
    EXPECT_EQ(manager->PlayerIDFromAddress(s_ServerCalls[0].sender), 1);

    // Server to client: the call leaves in 134 with the client's relay address and arrives from the proxy.
    manager->BroadcastRPC("Echo", Number(9), kNetHighPriority, kUnassignedSystemAddress, nullptr, 0);
    ASSERT_TRUE(Pump([] { return !s_ClientCalls.empty(); }));
    EXPECT_EQ(s_ClientCalls[0].sender, proxy.Address());
    EXPECT_EQ(s_ClientCalls[0].value, 9);

    // The client's state goes to the proxy behind 133 and reaches the server's copy of the client's view.
    FakeView view;
    view.id = NetworkViewID::Allocated(60);
    view.owner = entry.address;
    manager->AddToAllViews(&view);
    manager->AddToSynchronizedViews(&view);
    NetBitStream state;
    state.WriteUInt8(133);
    state.WriteUInt8(127);
    view.id.Write(state);
    ASSERT_TRUE(client->GetPeer()->Send(state, kNetHighPriority, kNetReliableOrdered, 0, proxy.Address(), false));
    ASSERT_TRUE(Pump([&] { return !view.received.empty(); }));
    EXPECT_EQ(view.lastSender, 1);
    EXPECT_EQ(Count("State update from client " + entry.address.ToString() + ", through proxy"), 1u);
    manager->RemoveFromAllLists(&view);

    SetGlobalManager(kNetworkManager, client);
    client->Disconnect(100, false);
    SetGlobalManager(kNetworkManager, manager);
    ASSERT_TRUE(Pump([&] { return manager->ConnectionCount() == 0; }));
    EXPECT_EQ(Count("A proxied client has disconnected from this server. Player ID 1, IP " + entry.address.ToString()), 1u);
    EXPECT_EQ(Count("Unhandled relayed message"), 0u);
}
