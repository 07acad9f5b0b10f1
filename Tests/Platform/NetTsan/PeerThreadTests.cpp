// Two peers on loopback exchanging reliable and unreliable messages while the main thread drains both
// receive queues and sends: the network threads and the caller meet only in the locked queues.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"

namespace
{
std::unique_ptr<NetPacket> NextPacket(NetPeer& peer, uint32_t timeoutMs)
{
    const uint64_t deadline = NetTimeMS() + timeoutMs;
    while (NetTimeMS() < deadline)
    {
        if (NetPacket* packet = peer.Receive())
            return std::unique_ptr<NetPacket>(packet);
        NetSleepMS(1);
    }
    return nullptr;
}
} // namespace

TEST(NetPeerThreads, MainThreadDrainsAndSendsWhileBothNetworkThreadsRun)
{
    NetPeer server, client;
    ASSERT_TRUE(server.Startup(2, 0));
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalAddress().port, ""));
    std::unique_ptr<NetPacket> accepted = NextPacket(client, 5000);
    ASSERT_NE(accepted, nullptr);
    ASSERT_EQ(accepted->data()[0], kNetIdConnectionAccepted);
    std::unique_ptr<NetPacket> incoming = NextPacket(server, 5000);
    ASSERT_NE(incoming, nullptr);

    constexpr int kMessages = 300;
    int reliableAtServer = 0, reliableAtClient = 0;
    const uint64_t deadline = NetTimeMS() + 20000;
    for (int i = 0; i < kMessages; ++i)
    {
        NetBitStream message;
        message.WriteUInt8(200);
        message.WriteInt32BE(i);
        client.Send(message, kNetHighPriority, kNetReliableOrdered, 0, accepted->systemAddress, false);
        client.Send(message, kNetLowPriority, kNetUnreliable, 0, accepted->systemAddress, false);
        server.Send(message, kNetLowPriority, kNetReliable, 0, incoming->systemAddress, false);
        server.Send(message, kNetHighPriority, kNetUnreliable, 0, kUnassignedSystemAddress, true);
        while (NetPacket* packet = server.Receive())
        {
            reliableAtServer += packet->length() == 5 ? 1 : 0;
            server.DeallocatePacket(packet);
        }
        while (NetPacket* packet = client.Receive())
        {
            reliableAtClient += packet->length() == 5 ? 1 : 0;
            client.DeallocatePacket(packet);
        }
    }
    // Every reliable message arrives; the unreliable ones may or may not.
    while ((reliableAtServer < kMessages || reliableAtClient < kMessages) && NetTimeMS() < deadline)
    {
        if (NetPacket* packet = server.Receive())
        {
            reliableAtServer += packet->length() == 5 ? 1 : 0;
            server.DeallocatePacket(packet);
        }
        if (NetPacket* packet = client.Receive())
        {
            reliableAtClient += packet->length() == 5 ? 1 : 0;
            client.DeallocatePacket(packet);
        }
        NetSleepMS(1);
    }
    EXPECT_GE(reliableAtServer, kMessages);
    EXPECT_GE(reliableAtClient, kMessages);
    client.Shutdown(100);
    std::unique_ptr<NetPacket> last;
    for (std::unique_ptr<NetPacket> packet = NextPacket(server, 3000); packet != nullptr; packet = NextPacket(server, 200))
        last = std::move(packet);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->data()[0], kNetIdDisconnectionNotification);
}
