#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

using namespace nettest;

namespace
{
class NetworkDispatchTest : public NetworkManagerTest
{
protected:
    void Inject(const NetBitStream& stream, const SystemAddress& from)
    {
        manager->GetPeer()->InjectPacket(stream.GetData(), stream.GetNumberOfBytesUsed(), from);
        manager->NetworkUpdate();
    }
    void Inject(std::initializer_list<uint8_t> bytes, const SystemAddress& from)
    {
        const std::vector<uint8_t> data(bytes);
        manager->GetPeer()->InjectPacket(data.data(), data.size(), from);
        manager->NetworkUpdate();
    }
    static NetBitStream ServerInit(uint32_t count, uint32_t indicesGiven)
    {
        NetBitStream stream;
        stream.WriteUInt8(129);
        stream.WriteInt32BE(1);
        stream.WriteInt32BE(0);
        stream.WriteInt32BE(4);
        stream.WriteUInt32BE(50);
        stream.WriteUInt32BE(count);
        for (uint32_t i = 0; i < indicesGiven; ++i)
            stream.WriteUInt32BE(i + 1);
        return stream;
    }
    static NetBitStream Relayed(const SystemAddress& client, std::initializer_list<uint8_t> inner)
    {
        NetBitStream stream;
        stream.WriteUInt8(135);
        WriteRelayAddress(stream, client);
        for (uint8_t byte : inner)
            stream.WriteUInt8(byte);
        return stream;
    }
    static NetBitStream State(uint8_t identifier, const NetworkViewID& id)
    {
        NetBitStream stream;
        stream.WriteUInt8(identifier);
        id.Write(stream);
        stream.WriteUInt8(0x5A);
        return stream;
    }
    void AddEntry(int32_t id, const SystemAddress& address)
    {
        PlayerEntry entry;
        entry.playerID = id;
        entry.address = address;
        manager->AddPlayer(entry);
    }
};

// Runs both managers' frames, each as the global one while it runs, until the test holds or 10 s pass.
template <class Done>
bool PumpBoth(NetworkManager* server, NetworkManager* client, Done done)
{
    for (int i = 0; i < 2000 && !done(); ++i)
    {
        for (NetworkManager* m : {server, client})
        {
            SetGlobalManager(kNetworkManager, m);
            m->NetworkUpdate();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    SetGlobalManager(kNetworkManager, server);
    return done();
}
} // namespace

// A real client and server on loopback: the client's 131 is answered by 129 with the batches its minimum
// asks for, the server holds its entry, and the client becomes a connected client with its player ID.
TEST_F(NetworkManagerTest, LoopbackHandshakeHandsTheClientItsPlayerIdAndBatches)
{
    const struct
    {
        int32_t minimum;
        size_t batches;
    } cases[] = {{100, 2}, {101, 3}, {1, 1}};
    for (const auto& c : cases)
    {
        log.clear();
        NetworkManager* client =
            static_cast<NetworkManager*>(Object::CreateObjectByClassID(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->SetDebugLevel(2);
        client->SetDebugLevel(2);
        manager->SetMinimumViewIDs(c.minimum);
        ASSERT_TRUE(manager->InitializeServer(4, 0));
        ASSERT_TRUE(client->Connect("127.0.0.1", manager->LocalPort()));
        const bool connected = PumpBoth(manager, client, [&] { return client->IsClient() && manager->ConnectionCount() == 1; });
        EXPECT_TRUE(connected) << "minimum " << c.minimum;
        EXPECT_EQ(client->GetPlayerID(), 1);
        EXPECT_EQ(client->GetViewIDAllocator().GetReceivedBatches().size(), c.batches) << "minimum " << c.minimum;
        EXPECT_EQ(manager->PlayerIDFromAddress(manager->CopyPlayerTable().empty() ? SystemAddress() : manager->CopyPlayerTable()[0].address), 1);
        ASSERT_EQ(client->ConnectionCount(), 1u);
        EXPECT_EQ(client->CopyPlayerTable()[0].playerID, 0) << "the server's entry";
        EXPECT_EQ(client->GetEnabledSendGroups(), 0xFFFFFFFFu);
        size_t sent = log.size(), set = log.size();
        for (size_t i = 0; i < log.size(); ++i)
        {
            if (log[i].find("Sent initalization to player 1") != std::string::npos)
                sent = i;
            if (log[i].find("Set player ID to 1") != std::string::npos)
                set = i;
        }
        EXPECT_LT(sent, set) << "the server admits before the client takes its ID";
        SetGlobalManager(kNetworkManager, client);
        client->Disconnect(0, true);
        SetGlobalManager(kNetworkManager, manager);
        DeleteObjectImmediately(client);
        manager->Disconnect(0, true);
    }
}

TEST_F(NetworkDispatchTest, ServerInitTakesOnlyTheIndicesTheMessageHolds)
{
    const struct
    {
        uint32_t count, given;
        size_t fed;
    } cases[] = {{0, 0, 0}, {2, 2, 2}, {1000000, 2, 2}};
    for (const auto& c : cases)
    {
        manager->SetServerAddress(Address(5));
        Inject(ServerInit(c.count, c.given), Address(5));
        EXPECT_TRUE(manager->IsClient()) << "count " << c.count;
        EXPECT_EQ(manager->GetPlayerID(), 4);
        EXPECT_EQ(manager->GetViewIDAllocator().GetReceivedBatches().size(), c.fed) << "count " << c.count;
        EXPECT_EQ(manager->ConnectionCount(), 1u);
        Inject(ServerInit(c.count, c.given), Address(5));
        EXPECT_EQ(manager->ConnectionCount(), 1u) << "a repeat adds no second server entry";
        EXPECT_EQ(manager->GetViewIDAllocator().GetReceivedBatches().size(), c.fed);
        manager->Disconnect(0, true);
    }
    manager->SetServerAddress(Address(5));
    Inject(ServerInit(2, 2), Address(6));
    EXPECT_FALSE(manager->IsClient()) << "129 from a system that is not our server";
    EXPECT_EQ(Count("which is not our server, was ignored"), 1u);
}

TEST_F(NetworkDispatchTest, ClientDisconnectionEmptiesTheTable)
{
    for (uint8_t identifier : {uint8_t(19), uint8_t(20)})
    {
        log.clear();
        manager->SetPeerType(kClient);
        AddEntry(0, Address(5));
        Inject({identifier}, Address(5));
        EXPECT_EQ(manager->GetPeerType(), kDisconnected) << int(identifier);
        EXPECT_EQ(manager->ConnectionCount(), 0u);
        EXPECT_EQ(Count("The server has disconnected from the client. Most likely the server has shut down."), 1u);
    }
}

// 15 goes to the direct error channel, 16 to the gated one: a negative debug level silences only 16.
TEST_F(NetworkDispatchTest, FailedConnectionLinesAndTheirChannels)
{
    manager->SetDebugLevel(-1);
    Inject({15}, Address(5));
    Inject({16}, Address(5));
    Inject({18}, Address(5));
    Inject({23}, manager->GetProxyAddress());
    Inject({23}, Address(5));
    EXPECT_EQ(Count("The connection request to 127.0.0.1:5 failed. Are you sure the server can be connected to?"), 1u);
    EXPECT_EQ(Count("because this system is already connected"), 0u);
    EXPECT_EQ(Count("The system we attempted to connect to is not accepting new connections."), 1u);
    EXPECT_EQ(Count("The proxy server is using a password"), 1u);
    EXPECT_EQ(Count("The remote system is using a password"), 1u);
    manager->SetDebugLevel(0);
    Inject({16}, Address(5));
    EXPECT_EQ(Count("Failed to connect to 127.0.0.1:5 because this system is already connected."), 1u);
    Inject({42}, Address(5));
    EXPECT_EQ(Count("Unhandled message 42 from 127.0.0.1:5"), 1u);
    Inject({27, 1, 2}, Address(5));
    EXPECT_EQ(Count("Unhandled message 27 from 127.0.0.1:5"), 1u) << "a cut timestamp";
}

TEST_F(NetworkDispatchTest, ClientInitIsTakenOnlyByAServerAndOncePerAddress)
{
    manager->SetDebugLevel(1);
    Inject({17}, Address(7));
    EXPECT_EQ(Count("New incoming connection but not a server."), 1u);
    Inject({131, 0, 0, 0, 1}, Address(7));
    EXPECT_EQ(manager->ConnectionCount(), 0u);
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    Inject({17}, Address(7));
    EXPECT_EQ(Count("New connection established (127.0.0.1:7)"), 1u);
    Inject({131, 0, 0, 0, 1}, Address(7));
    Inject({131, 0, 0, 0, 1}, Address(7));
    ASSERT_EQ(manager->ConnectionCount(), 1u);
    EXPECT_EQ(manager->PlayerIDFromAddress(Address(7)), 1);
    EXPECT_EQ(manager->GetViewIDAllocator().GetBatchOwners().size(), 2u) << "no batches for the repeat";
    EXPECT_EQ(Count("Repeated client initialization from 127.0.0.1:7 was ignored"), 1u);
    Inject({19}, Address(7));
    EXPECT_EQ(manager->ConnectionCount(), 0u);
    EXPECT_EQ(Count("A client has disconnected from this server. Player ID 1, IP 127.0.0.1:7"), 1u);
}

TEST_F(NetworkDispatchTest, RelayedMessagesAreUnwrappedOnlyFromTheProxyInUse)
{
    manager->SetDebugLevel(1);
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    manager->SetUseProxy(true);
    manager->SetProxyAddress(Address(9));
    Inject(Relayed(Address(5), {131, 0, 0, 0, 3, 0, 0, 0, 1}), Address(8));
    EXPECT_EQ(manager->ConnectionCount(), 0u) << "not from the proxy";
    Inject(Relayed(Address(5), {131, 0, 0, 0, 3, 0, 0, 0, 1}), Address(9));
    ASSERT_EQ(manager->ConnectionCount(), 1u);
    EXPECT_TRUE(manager->CopyPlayerTable()[0].relayed);
    EXPECT_EQ(manager->CopyPlayerTable()[0].address, Address(5));
    EXPECT_EQ(Count("Registering new proxied client 127.0.0.1:5"), 1u);

    // The inner identifier is byte 7, or byte 16 behind a timestamp; lengths are checked before either is read.
    const struct
    {
        std::vector<uint8_t> packet;
        const char* line;
    } unhandled[] = {
        {{135, 0xFF, 0xFF, 0xFF, 0xFF, 0, 5, 27, 0, 0, 0, 0, 0, 0, 0, 1, 200}, "Unhandled relayed message 200 from 127.0.0.1:9"},
        {{135, 0xFF, 0xFF, 0xFF, 0xFF, 0, 5, 27, 0, 0, 0, 0, 0, 0, 0, 1}, "Unhandled relayed message 27 from 127.0.0.1:9"},
        {{135, 0xFF, 0xFF, 0xFF, 0xFF, 0, 5, 42}, "Unhandled relayed message 42 from 127.0.0.1:9"},
        {{135, 0xFF, 0xFF, 0xFF, 0xFF, 0, 5}, "Unhandled relayed message -1 from 127.0.0.1:9"},
        {{135, 1, 2}, "Unhandled relayed message -1 from 127.0.0.1:9"},
    };
    for (const auto& c : unhandled)
    {
        log.clear();
        manager->GetPeer()->InjectPacket(c.packet.data(), c.packet.size(), Address(9));
        manager->NetworkUpdate();
        EXPECT_EQ(Count(c.line), 1u) << c.line;
    }

    // A timestamped state update from the relayed client reaches the view it owns, with its player ID.
    FakeView view;
    view.id = NetworkViewID::Allocated(3);
    view.owner = Address(5);
    manager->AddToAllViews(&view);
    manager->AddToSynchronizedViews(&view);
    NetBitStream stamped = Relayed(Address(5), {27, 0, 0, 0, 0, 0, 0, 0x03, 0xE8});
    NetBitStream update = State(127, view.id);
    stamped.WriteBytes(update.GetData(), update.GetNumberOfBytesUsed());
    manager->SetDebugLevel(2);
    Inject(stamped, Address(9));
    EXPECT_EQ(view.received, std::vector<int32_t>{127});
    EXPECT_EQ(view.lastSender, 1);
    EXPECT_EQ(Count("State update from client 127.0.0.1:5, through proxy"), 1u);
    manager->RemoveFromAllLists(&view);

    NetBitStream call;
    WriteRemoteCallPacket(call, "__RPCNothing", nullptr, nullptr);
    NetBitStream relayedCall = Relayed(Address(5), {});
    relayedCall.WriteBytes(call.GetData(), call.GetNumberOfBytesUsed());
    Inject(relayedCall, Address(9));
    EXPECT_EQ(Count("Error receiving proxy RPC: "), 1u);

    Inject(Relayed(Address(5), {19}), Address(9));
    EXPECT_EQ(manager->ConnectionCount(), 0u);
    EXPECT_EQ(Count("A proxied client has disconnected from this server. Player ID 1, IP 127.0.0.1:5"), 1u);
}

TEST_F(NetworkDispatchTest, StateUpdatesReachOnlyViewsTheSenderMayDrive)
{
    manager->SetDebugLevel(1);
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    FakeView view;
    view.id = NetworkViewID::Allocated(3);
    view.owner = Address(7);
    manager->AddToAllViews(&view);
    manager->AddToSynchronizedViews(&view);
    AddEntry(1, Address(7));
    AddEntry(2, Address(8));
    Inject(State(127, view.id), Address(7));
    Inject(State(128, view.id), Address(8));
    EXPECT_EQ(view.received, std::vector<int32_t>{127}) << "a server takes a view's state only from its owner";
    EXPECT_EQ(view.lastSender, 1);
    EXPECT_EQ(Count("which does not own it, was ignored"), 1u);
    Inject(State(127, NetworkViewID::Allocated(4)), Address(7));
    EXPECT_EQ(Count("Received state update for view id' AllocatedID: 4' but the NetworkView doesn't exist"), 1u);
    manager->SetReceivingEnabled(Address(7), 0, false);
    Inject(State(127, view.id), Address(7));
    EXPECT_EQ(Count("and ignored it because the channel 0 is disabled."), 1u);
    EXPECT_EQ(view.received.size(), 1u);

    manager->Disconnect(0, true);
    manager->SetPeerType(kClient);
    manager->SetServerAddress(Address(5));
    AddEntry(0, Address(5));
    AddEntry(9, Address(6)); // known, so only the sender test stands in the way
    view.owner.binaryAddress = 0;
    Inject(State(128, view.id), Address(6));
    EXPECT_EQ(Count("State update was received from someone else than the server. Packet was ignored. Sender was 127.0.0.1:6"), 1u);
    Inject(State(128, view.id), Address(5));
    EXPECT_EQ(view.received, (std::vector<int32_t>{127, 128}));
    view.owner = Address(1);
    Inject(State(127, view.id), Address(5));
    EXPECT_EQ(Count("State update for an object this players owns has been received. Packet was ignored."), 1u);
    manager->RemoveFromAllLists(&view);
}
