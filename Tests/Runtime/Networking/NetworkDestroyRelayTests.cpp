// A server relays a client's destroy to the other players that may hear the view's group; a view it does not
// know still has its destroy relayed, in group 0.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

using namespace nettest;

namespace
{
std::vector<NetworkViewID> s_DestroysHeard;

void HearDestroy(NetRemoteCallParameters* call)
{
    NetBitStream arguments(call->input, (call->numberOfBitsOfData + 7) / 8);
    NetworkViewID id;
    id.Read(arguments);
    s_DestroysHeard.push_back(id);
}

NetBitStream DestroyCall(const NetworkViewID& id)
{
    NetBitStream arguments;
    id.Write(arguments);
    NetBitStream call;
    WriteRemoteCallPacket(call, "__RPCNetworkDestroy", &arguments, nullptr);
    return call;
}
} // namespace

TEST_F(NetworkManagerTest, DestroyIsRelayedInTheViewsGroupAndInGroupZeroForAnUnknownView)
{
    s_DestroysHeard.clear();
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    // Another player on loopback: a bare peer that sends its 131 once connected.
    NetPeer other;
    ASSERT_TRUE(other.Startup(1, 0));
    other.RegisterRemoteCall("__RPCNetworkDestroy", &HearDestroy);
    ASSERT_TRUE(other.Connect("127.0.0.1", manager->LocalPort(), std::string()));
    auto pump = [&](auto done) {
        for (int i = 0; i < 2000 && !done(); ++i)
        {
            manager->NetworkUpdate();
            while (NetPacket* packet = other.Receive())
            {
                if (packet->length() > 0 && packet->data()[0] == kNetIdConnectionAccepted)
                {
                    NetBitStream init;
                    init.WriteUInt8(131);
                    init.WriteInt32BE(1);
                    other.Send(init, kNetHighPriority, kNetReliableOrdered, 0, packet->systemAddress, false);
                }
                if (packet->length() > 0 && packet->data()[0] == kNetIdRemoteCall)
                    other.HandleRemoteCallPacket(packet->data(), packet->length(), packet->systemAddress);
                other.DeallocatePacket(packet);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    ASSERT_TRUE(pump([&] { return manager->ConnectionCount() == 1; }));
    manager->FindPlayerEntry(manager->CopyPlayerTable()[0].address)->sendGroups = 1u; // hears group 0 only

    PlayerEntry sender;
    sender.playerID = 2;
    sender.scopeIndex = 2;
    sender.address = Address(7);
    manager->AddPlayer(sender);
    FakeView known;
    known.id = NetworkViewID::Allocated(3);
    known.group = 1;
    manager->AddToAllViews(&known);
    manager->AddToSynchronizedViews(&known);

    // Both from the sender, the known view's first: had it been relayed it would arrive first.
    for (const NetworkViewID& id : {known.id, NetworkViewID::Allocated(4)})
    {
        const NetBitStream call = DestroyCall(id);
        manager->GetPeer()->InjectPacket(call.GetData(), call.GetNumberOfBytesUsed(), Address(7));
    }
    ASSERT_TRUE(pump([] { return !s_DestroysHeard.empty(); }));
    EXPECT_EQ(s_DestroysHeard[0], NetworkViewID::Allocated(4));
    EXPECT_EQ(s_DestroysHeard.size(), 1u);
    EXPECT_EQ(Count("Couldn't perform remote Network.Destroy because the network view 'AllocatedID: 4' could not be located."), 1u);

    manager->RemoveFromAllLists(&known);
    other.Shutdown(0);
    manager->Disconnect(0, true);
}
