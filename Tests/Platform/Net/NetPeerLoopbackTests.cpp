// Real peers on 127.0.0.1, on ports the system picks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"

namespace
{
// The next packet, waiting at most timeoutMs.
std::unique_ptr<NetPacket> WaitPacket(NetPeer& peer, uint32_t timeoutMs = 5000)
{
    const uint64_t deadline = NetTimeMS() + timeoutMs;
    while (NetTimeMS() < deadline)
    {
        if (NetPacket* packet = peer.Receive())
            return std::unique_ptr<NetPacket>(packet);
        NetSleepMS(2);
    }
    return nullptr;
}

uint8_t WaitIdentifier(NetPeer& peer, uint32_t timeoutMs = 5000)
{
    std::unique_ptr<NetPacket> packet = WaitPacket(peer, timeoutMs);
    return packet != nullptr && packet->length() != 0 ? packet->data()[0] : 0;
}

uint16_t StartServer(NetPeer& server, uint16_t limit, const std::string& password = std::string())
{
    server.SetIncomingPassword(password);
    EXPECT_TRUE(server.Startup(limit, 0));
    return server.GetInternalAddress().port;
}

std::vector<NetRemoteCallParameters> s_Calls;
std::vector<std::vector<uint8_t>> s_CallArguments;
void RecordCall(NetRemoteCallParameters* parameters)
{
    s_Calls.push_back(*parameters);
    s_CallArguments.emplace_back(parameters->input, parameters->input + (parameters->numberOfBitsOfData + 7) / 8);
}
} // namespace

TEST(NetPeerLoopback, AcceptedClientExchangesReliableAndUnreliableMessagesThenNotifiesItsClose)
{
    NetPeer server, client;
    const uint16_t port = StartServer(server, 4);
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", port, ""));
    std::unique_ptr<NetPacket> accepted = WaitPacket(client);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->data()[0], kNetIdConnectionAccepted);
    EXPECT_EQ(accepted->systemAddress.ToString(), "127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(accepted->guid, server.GetGuid());
    std::unique_ptr<NetPacket> incoming = WaitPacket(server);
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(incoming->data()[0], kNetIdNewIncomingConnection);
    EXPECT_EQ(incoming->guid, client.GetGuid());
    EXPECT_TRUE(server.IsConnected(incoming->systemAddress));
    EXPECT_EQ(server.NumberOfConnections(), 1u);
    // The welcome tells the client where the server sees it from; the server knows no such thing of its clients.
    EXPECT_EQ(client.GetExternalAddress(accepted->systemAddress), incoming->systemAddress);
    EXPECT_TRUE(server.GetExternalAddress(incoming->systemAddress).IsUnassigned());

    NetBitStream message;
    message.WriteUInt8(200);
    message.WriteInt32BE(-7);
    ASSERT_TRUE(client.Send(message, kNetHighPriority, kNetReliableOrdered, 0, accepted->systemAddress, false));
    ASSERT_TRUE(client.Send(message, kNetLowPriority, kNetReliable, 0, accepted->systemAddress, false));
    for (int i = 0; i < 2; ++i)
    {
        std::unique_ptr<NetPacket> got = WaitPacket(server);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->length(), 5u);
        NetBitStream read(got->data(), got->length());
        uint8_t id = 0;
        int32_t value = 0;
        ASSERT_TRUE(read.ReadUInt8(id) && read.ReadInt32BE(value));
        EXPECT_EQ(id, 200);
        EXPECT_EQ(value, -7);
    }
    // Unreliable traffic on loopback arrives too; a broadcast skips the address it names.
    ASSERT_TRUE(server.Send(message, kNetHighPriority, kNetUnreliable, 0, kUnassignedSystemAddress, true));
    EXPECT_EQ(WaitIdentifier(client), 200);
    ASSERT_TRUE(server.Send(message, kNetHighPriority, kNetReliable, 0, incoming->systemAddress, true));
    EXPECT_EQ(WaitPacket(client, 200), nullptr);

    client.CloseConnection(accepted->systemAddress, true);
    std::unique_ptr<NetPacket> closed = WaitPacket(server);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->data()[0], kNetIdDisconnectionNotification);
    EXPECT_FALSE(server.IsConnected(incoming->systemAddress));
    EXPECT_TRUE(client.GetExternalAddress(accepted->systemAddress).IsUnassigned());
}

TEST(NetPeerLoopback, ServerRefusesWrongPasswordAndClientsBeyondItsLimit)
{
    NetPeer server;
    const uint16_t port = StartServer(server, 1, "sesame");
    NetPeer wrong, first, second;
    ASSERT_TRUE(wrong.Startup(1, 0) && first.Startup(1, 0) && second.Startup(1, 0));
    ASSERT_TRUE(wrong.Connect("localhost", port, "open"));
    EXPECT_EQ(WaitIdentifier(wrong), kNetIdInvalidPassword);
    ASSERT_TRUE(first.Connect("127.0.0.1", port, "sesame"));
    EXPECT_EQ(WaitIdentifier(first), kNetIdConnectionAccepted);
    EXPECT_EQ(WaitIdentifier(server), kNetIdNewIncomingConnection);
    ASSERT_TRUE(second.Connect("127.0.0.1", port, "sesame"));
    EXPECT_EQ(WaitIdentifier(second), kNetIdNoFreeIncomingConnections);
    // Connecting again to a server already connected to.
    ASSERT_TRUE(first.Connect("127.0.0.1", port, "sesame"));
    EXPECT_EQ(WaitIdentifier(first), kNetIdAlreadyConnected);
    // Refusals are not connections: the server saw nothing else.
    EXPECT_EQ(WaitPacket(server, 200), nullptr);
    EXPECT_EQ(server.NumberOfConnections(), 1u);
}

TEST(NetPeerLoopback, BannedAddressIsRefused)
{
    NetPeer server, client;
    const uint16_t port = StartServer(server, 2);
    server.AddToBanList("127.0.0.1");
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", port, ""));
    EXPECT_EQ(WaitIdentifier(client), kNetIdConnectionBanned);
}

TEST(NetPeerLoopback, ConnectingToNobodyFailsAfterTheLastAttempt)
{
    uint16_t port = 0;
    {
        NetPeer gone;
        port = StartServer(gone, 1);
        gone.Shutdown(0);
    }
    NetPeer client;
    ASSERT_TRUE(client.Startup(1, 0));
    const uint64_t start = NetTimeMS();
    ASSERT_TRUE(client.Connect("127.0.0.1", port, "", 3, 100));
    std::unique_ptr<NetPacket> failed = WaitPacket(client, 3000);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->data()[0], kNetIdConnectionAttemptFailed);
    EXPECT_GE(NetTimeMS() - start, 300u - 5u); // three attempts of 100 ms each
}

TEST(NetPeerLoopback, SilentPeerIsReportedLost)
{
    NetPeer server, client;
    server.SetTimeoutTime(300);
    const uint16_t port = StartServer(server, 2);
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", port, ""));
    std::unique_ptr<NetPacket> accepted = WaitPacket(client);
    ASSERT_NE(accepted, nullptr);
    ASSERT_EQ(WaitIdentifier(server), kNetIdNewIncomingConnection);
    client.CloseConnection(accepted->systemAddress, false);
    EXPECT_EQ(WaitIdentifier(server, 8000), kNetIdConnectionLost);
}

TEST(NetPeerLoopback, UnconnectedPingIsAnsweredWithThePingersClock)
{
    NetPeer target, pinger;
    const uint16_t port = StartServer(target, 1);
    ASSERT_TRUE(pinger.Startup(1, 0));
    const uint64_t before = NetTimeMS();
    ASSERT_TRUE(pinger.Ping("127.0.0.1", port));
    std::unique_ptr<NetPacket> pong = WaitPacket(pinger);
    ASSERT_NE(pong, nullptr);
    ASSERT_EQ(pong->length(), 9u);
    EXPECT_EQ(pong->data()[0], kNetIdPong);
    NetBitStream read(pong->data() + 1, 8);
    uint64_t clock = 0;
    ASSERT_TRUE(read.ReadUInt64BE(clock));
    EXPECT_GE(clock, before);
    EXPECT_LE(clock, NetTimeMS());
    EXPECT_EQ(WaitPacket(target, 100), nullptr);
}

TEST(NetPeerLoopback, CallByNameCarriesItsTimestampAndUnknownNamesAreNamedInTheError)
{
    NetPeer server, client;
    const uint16_t port = StartServer(server, 2);
    server.RegisterRemoteCall("Greet", &RecordCall);
    ASSERT_TRUE(client.Startup(1, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", port, ""));
    std::unique_ptr<NetPacket> accepted = WaitPacket(client);
    ASSERT_NE(accepted, nullptr);
    ASSERT_EQ(WaitIdentifier(server), kNetIdNewIncomingConnection);

    NetBitStream arguments;
    arguments.WriteInt32BE(42);
    arguments.WriteBit(true);
    const uint64_t stamp = 0x0102030405060708ull;
    ASSERT_TRUE(client.RemoteCall("Greet", &arguments, kNetHighPriority, kNetReliableOrdered, 0, accepted->systemAddress, false, &stamp));
    std::unique_ptr<NetPacket> call = WaitPacket(server);
    ASSERT_NE(call, nullptr);
    ASSERT_GE(call->length(), 10u);
    EXPECT_EQ(call->data()[0], kNetIdTimestamp);
    EXPECT_EQ(call->data()[9], kNetIdRemoteCall);
    s_Calls.clear();
    s_CallArguments.clear();
    EXPECT_EQ(server.HandleRemoteCallPacket(call->data(), call->length(), call->systemAddress), nullptr);
    ASSERT_EQ(s_Calls.size(), 1u);
    EXPECT_STREQ(s_Calls[0].functionName, "Greet");
    EXPECT_TRUE(s_Calls[0].hasTimestamp);
    EXPECT_EQ(s_Calls[0].remoteTimestamp, stamp);
    EXPECT_EQ(s_Calls[0].numberOfBitsOfData, 33u);
    EXPECT_EQ(s_Calls[0].sender, call->systemAddress);
    NetBitStream got(s_CallArguments[0].data(), s_CallArguments[0].size());
    int32_t value = 0;
    ASSERT_TRUE(got.ReadInt32BE(value));
    EXPECT_EQ(value, 42);

    NetBitStream unknown;
    WriteRemoteCallPacket(unknown, "Wave", nullptr, nullptr);
    const char* error = server.HandleRemoteCallPacket(unknown.GetData(), unknown.GetNumberOfBytesUsed(), call->systemAddress);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::string(error).find("\"Wave\""), std::string::npos);
    // A call cut short before its arguments is refused, not read past its end.
    EXPECT_NE(server.HandleRemoteCallPacket(call->data(), call->length() - 2, call->systemAddress), nullptr);
    EXPECT_EQ(s_Calls.size(), 1u);

    // Through a relay: header 134, the final recipient's complemented address and its port, then the call itself.
    const SystemAddress recipient = SystemAddress::FromHostText("127.0.0.2", 7777);
    ASSERT_TRUE(client.RemoteCallThroughProxy("Greet", &arguments, kNetHighPriority, kNetReliableOrdered, 0, accepted->systemAddress,
                                              nullptr, recipient));
    std::unique_ptr<NetPacket> relayed = WaitPacket(server);
    ASSERT_NE(relayed, nullptr);
    ASSERT_GE(relayed->length(), 8u);
    EXPECT_EQ(relayed->data()[0], kNetIdRelayHeader);
    const uint8_t expectedAddress[6] = {127 ^ 0xFF, 0xFF, 0xFF, 2 ^ 0xFF, 7777 >> 8, 7777 & 0xFF};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(relayed->data()[1 + i], expectedAddress[i]) << i;
    EXPECT_EQ(relayed->data()[7], kNetIdRemoteCall);
    EXPECT_EQ(server.HandleRemoteCallPacket(relayed->data() + 7, relayed->length() - 7, relayed->systemAddress), nullptr);
    EXPECT_EQ(s_Calls.size(), 2u);
    EXPECT_FALSE(s_Calls[1].hasTimestamp);
}

TEST(NetPeerLoopback, AddressTexts)
{
    EXPECT_EQ(SystemAddress::FromHostText("localhost", 25000).ToString(), "127.0.0.1:25000");
    EXPECT_EQ(SystemAddress::FromHostText("127.0.0.1", 25000).ToString(false), "127.0.0.1");
    EXPECT_EQ(kUnassignedSystemAddress.ToString(), "UNASSIGNED_SYSTEM_ADDRESS");
    EXPECT_TRUE(SystemAddress::FromHostText("not an address at all", 1).IsUnassigned());
    EXPECT_EQ(ResolveHostName("localhost"), "127.0.0.1");
    NetGUID guid;
    guid.value = 1234567890123ull;
    EXPECT_EQ(guid.ToString(), "1234567890123");
}


