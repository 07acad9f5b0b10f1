// The NAT rows of the dispatch, the internal connect's pong and time-out, the facilitator change, the
// connection tester against a loopback tester, and the proxy's relay answer and connect request.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Platform/Net/NetBitStream.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

namespace netnattest
{
using namespace nettest;

void Inject(NetworkManager* manager, std::initializer_list<uint8_t> bytes, const SystemAddress& from)
{
    const std::vector<uint8_t> data(bytes);
    manager->GetPeer()->InjectPacket(data.data(), data.size(), from);
    manager->NetworkUpdate();
}

// Frames until the condition holds (at most 5 s); the peer's packets are handed to take.
template <class Step, class Done>
bool PumpUntil(Step step, Done done)
{
    for (int i = 0; i < 24000 && !done(); ++i)  // two minutes at most: a bound against a hang only
    {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// A loopback tester: it admits the test's peer and keeps what it is sent.
struct FakeTester
{
    NetPeer peer;
    SystemAddress client;
    std::vector<std::vector<uint8_t>> received;
    FakeTester() { EXPECT_TRUE(peer.Startup(4, 0)); }
    ~FakeTester() { peer.Shutdown(0); }
    SystemAddress Address() const { return nettest::Address(peer.GetInternalAddress().port); }
    void Drain()
    {
        while (NetPacket* packet = peer.Receive())
        {
            if (packet->length() > 0 && packet->data()[0] == kNetIdNewIncomingConnection)
                client = packet->systemAddress;
            else if (packet->length() > 0 && packet->data()[0] >= 100)
                received.push_back(packet->bytes);
            peer.DeallocatePacket(packet);
        }
    }
    void Send(std::initializer_list<uint8_t> bytes)
    {
        const std::vector<uint8_t> data(bytes);
        peer.Send(data.data(), data.size(), kNetHighPriority, kNetReliableOrdered, 0, client, false);
    }
};
} // namespace netnattest

using namespace netnattest;

TEST_F(NetworkManagerTest, NatRowsLogTheirTextsAndOnlyAnAskedPunchthroughConnects)
{
    manager->SetDebugLevel(1);
    const SystemAddress target = Address(40000);
    // Failures count only from the facilitator.
    Inject(manager, {73, 0x80}, Address(40009));
    EXPECT_EQ(Count("NAT message 73 from 127.0.0.1:40009, which is not the facilitator, was ignored"), 1u);
    manager->SetFacilitatorAddress(target);
    Inject(manager, {73}, target);
    EXPECT_EQ(Count("Receiving NAT punchthrough attempt from target"), 1u);
    Inject(manager, {73, 0x80}, target);
    EXPECT_EQ(Count("Initiating NAT punchthrough attempt to target"), 1u);
    Inject(manager, {69, 0, 0, 0, 0, 0, 0, 0, 42}, target);
    EXPECT_EQ(Count("NAT target 42 not connected to NAT facilitator 127.0.0.1:40000"), 1u);
    Inject(manager, {71, 0, 0, 0, 0, 0, 0, 0, 7}, target);
    EXPECT_EQ(Count("Connection to target 7 lost"), 1u);

    // 74 that this peer did not ask for only logs; asked for, it connects to the sender.
    Inject(manager, {74, 1}, target);
    EXPECT_EQ(Count("Successfully accepted NAT punchthrough connection from 127.0.0.1:40000"), 1u);
    ASSERT_TRUE(manager->GetPeer()->Startup(1, 0));
    manager->SetUseNatPunchthrough(true);
    Inject(manager, {74, 1}, target);
    EXPECT_EQ(Count("Successfully performed NAT punchthrough to 127.0.0.1:40000"), 1u);
    EXPECT_EQ(manager->GetServerAddress(), target);
}

TEST_F(NetworkManagerTest, TheInternalConnectTakesTheFirstPongOrGivesUpAfterSixSeconds)
{
    s_Now = 10.0;
    Inject(manager, {28, 0, 0, 0, 0, 0, 0, 0, 0}, Address(40001));
    EXPECT_EQ(Count("Received pong from 127.0.0.1:40001"), 1u);

    ASSERT_TRUE(manager->GetPeer()->Startup(1, 0));
    manager->BeginNatInternalConnect({Address(40002)});
    // A pong from an address not pinged for it is no way to the target.
    Inject(manager, {28, 0, 0, 0, 0, 0, 0, 0, 0}, Address(40003));
    EXPECT_TRUE(manager->IsNatInternalConnectPending());
    EXPECT_EQ(Count("Received pong from 127.0.0.1:40003"), 1u);
    Inject(manager, {28, 0, 0, 0, 0, 0, 0, 0, 0}, Address(40002));
    EXPECT_FALSE(manager->IsNatInternalConnectPending());
    EXPECT_EQ(manager->GetServerAddress(), Address(40002));

    manager->BeginNatInternalConnect({Address(40002)});
    s_Now = 15.9;
    manager->NetworkUpdate();
    EXPECT_TRUE(manager->IsNatInternalConnectPending());
    s_Now = 16.0;
    manager->NetworkUpdate();
    EXPECT_FALSE(manager->IsNatInternalConnectPending());
    EXPECT_EQ(Count("Unable to connect internally to NAT target(s), no response."), 1u);
}

// The internal connect pings every dotted address listed (names are skipped, no lookup) and connects to the
// first that answers: here a listening peer on loopback.
TEST_F(NetworkManagerTest, TheInternalConnectPingsTheListedAddressesAndConnectsToTheOneThatAnswers)
{
    manager->SetDebugLevel(1);
    EXPECT_EQ(manager->ConnectToInternalAddresses({"reef.example"}, 40004, ""), -4);
    EXPECT_FALSE(manager->IsNatInternalConnectPending());
    NetPeer target;
    ASSERT_TRUE(target.Startup(4, 0));
    const uint16_t port = target.GetInternalAddress().port;
    ASSERT_EQ(manager->ConnectToInternalAddresses({"reef.example", "127.0.0.1", "127.0.0.1"}, port, ""), 0);
    EXPECT_TRUE(manager->IsNatInternalConnectPending());
    EXPECT_EQ(Count("Pinging NAT target's internal address 127.0.0.1:" + std::to_string(port)), 1u);
    EXPECT_TRUE(PumpUntil([&] { manager->NetworkUpdate(); }, [&] { return !manager->IsNatInternalConnectPending(); }));
    EXPECT_EQ(manager->GetServerAddress(), Address(port));
    EXPECT_EQ(Count("NAT target answered at 127.0.0.1:" + std::to_string(port) + ", connecting internally"), 1u);
    target.Shutdown(0);
}

TEST_F(NetworkManagerTest, ChangingTheFacilitatorWhileTheOldIsNotConnectedOnlyMovesTheAddresses)
{
    const SystemAddress before = manager->GetFacilitatorAddress();
    manager->ChangeFacilitator(Address(50010));
    EXPECT_EQ(manager->GetFacilitatorAddress(), Address(50010));
    EXPECT_EQ(manager->GetPreviousFacilitatorAddress(), before);
    EXPECT_EQ(manager->GetPeer()->NumberOfConnections(), 0u);
    EXPECT_EQ(Count("Internal problem connecting to new facilitator address"), 0u);
}

TEST_F(NetworkManagerTest, TheTesterAnswersByNatTypeAndIgnoresOtherMessages)
{
    struct Case
    {
        int32_t mode;
        uint8_t answer[2];
        size_t length;
        int32_t status;
    };
    const Case cases[] = {{1, {108, 0}, 2, 2}, {1, {108, 3}, 2, 5}, {1, {108, 5}, 2, -2}, {2, {254, 0}, 1, 3}};
    manager->SetDebugLevel(1);
    ASSERT_TRUE(manager->InitializeServer(2, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        FakeTester tester;
        ConnectionTester test(tester.Address(), c.mode, 0.0);
        ASSERT_TRUE(PumpUntil([&] { test.Update(1.0, manager->LocalPort()); tester.Drain(); }, [&] { return !tester.received.empty(); }));
        if (c.mode == 1)
            EXPECT_EQ(tester.received[0][0], kNetIdNatTypeDetectionRequest);
        else
        {
            // 253 carries the manager's port.
            NetBitStream request(tester.received[0].data(), tester.received[0].size());
            uint8_t id = 0;
            int32_t port = 0;
            request.ReadUInt8(id);
            request.ReadInt32BE(port);
            EXPECT_EQ(id, kTesterRequest);
            EXPECT_EQ(port, manager->LocalPort());
        }
        // Another identifier leaves the test running and its peer up.
        tester.Send({150});
        PumpUntil([&] { test.Update(1.0, manager->LocalPort()); }, [&] { return Count("Received invalid message type 150") > 0; });
        EXPECT_EQ(test.GetTestMode(), c.mode);
        EXPECT_TRUE(test.GetPeer()->IsActive());
        const std::vector<uint8_t> answer(c.answer, c.answer + c.length);
        tester.peer.Send(answer.data(), answer.size(), kNetHighPriority, kNetReliableOrdered, 0, tester.client, false);
        ASSERT_TRUE(PumpUntil([&] { test.Update(1.0, manager->LocalPort()); }, [&] { return test.GetTestMode() == 0; }));
        EXPECT_EQ(test.GetStatus(), c.status);
        EXPECT_FALSE(test.GetPeer()->IsActive());
        log.clear();
    }
    EXPECT_EQ(StatusFromNatType(5), -2);
}

TEST_F(NetworkManagerTest, ATestWithoutAnswerEndsAfterSixtyOneSecondsKeepingItsStatus)
{
    FakeTester tester;
    ConnectionTester test(tester.Address(), 2, 100.0);
    EXPECT_EQ(test.Update(160.0, 1), -1);
    EXPECT_EQ(test.Update(161.0, 1), -2);
    EXPECT_EQ(test.GetStatus(), -1);
    EXPECT_EQ(test.GetTestMode(), 0);
    EXPECT_EQ(Count("Timeout during connection test"), 1u);
}

TEST_F(NetworkManagerTest, TheProxysRelayPortAnswerAndItsSender)
{
    manager->SetDebugLevel(2);
    ASSERT_TRUE(manager->InitializeServer(2, 0));
    manager->SetUseProxy(true);
    manager->SetProxyAddress(Address(10746));
    Inject(manager, {136, 0, 0, 0, 1, 0x61, 0xA8}, Address(10746));
    EXPECT_EQ(manager->GetRelayPort(), 25000);
    EXPECT_EQ(Count("Successfully initialized relay service from proxy server. Using port 25000."), 1u);
    Inject(manager, {136, 0, 0, 0, 1, 0, 0}, Address(10746));
    EXPECT_EQ(Count("Failed to initialize relay service from proxy server. No available ports reported."), 1u);
    // Only the proxy in use assigns the port.
    Inject(manager, {136, 0, 0, 0, 1, 0, 9}, Address(10747));
    EXPECT_EQ(manager->GetRelayPort(), 25000);
}

TEST_F(NetworkManagerTest, AProxiedConnectSendsTheServerAndItsPasswordInItsRequest)
{
    FakeTester proxy;
    ASSERT_TRUE(manager->GetPeer()->Startup(1, 0));
    manager->SetUseProxy(true);
    manager->SetProxyAddress(proxy.Address());
    manager->SetProxyPassword("");
    ASSERT_EQ(manager->ConnectToServer("127.0.0.1", 25000, "secret"), 0);
    EXPECT_EQ(manager->ConnectToServer("127.0.0.1", 25000, ""), 0);
    EXPECT_EQ(manager->GetServerPassword(), "secret") << "an empty password keeps the previous one";
    ASSERT_TRUE(PumpUntil([&] { manager->NetworkUpdate(); proxy.Drain(); }, [&] { return !proxy.received.empty(); }));
    NetBitStream request(proxy.received[0].data(), proxy.received[0].size());
    uint8_t id = 0;
    int32_t version = 0;
    SystemAddress server;
    bool hasPassword = false, nat = true;
    uint64_t length = 0;
    std::string password(6, '\0');
    ASSERT_TRUE(request.ReadUInt8(id) && request.ReadInt32BE(version) && ReadRelayAddress(request, server) && request.ReadBit(hasPassword) &&
                request.ReadUInt64BE(length) && request.ReadBytes(password.data(), 6) && request.ReadBit(nat));
    EXPECT_EQ(id, 132);
    EXPECT_EQ(server, Address(25000));
    EXPECT_TRUE(hasPassword);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(password, "secret");
    EXPECT_FALSE(nat);
    EXPECT_EQ(Count("secret"), 0u) << "passwords are never logged";
}

// The facilitator's answer hands the peer 74 from the server; the punch-through this peer asked for connects there.
TEST_F(NetworkManagerTest, TheFacilitatorsAnswerLeadsToAConnectToTheServer)
{
    manager->SetDebugLevel(1);
    const SystemAddress facilitator = Address(40010), server = Address(25000);
    manager->SetFacilitatorAddress(facilitator);
    NetGUID guid;
    guid.value = 1234;
    ASSERT_EQ(manager->ConnectThroughFacilitator(guid, "pw"), 0);
    EXPECT_TRUE(manager->UsesNATPunchthrough());
    NetBitStream answer;
    WriteNatTargetAddress(answer, guid, server, true);
    manager->GetPeer()->InjectPacket(answer.GetData(), answer.GetNumberOfBytesUsed(), facilitator);
    manager->NetworkUpdate();
    EXPECT_EQ(Count("Successfully performed NAT punchthrough to 127.0.0.1:25000"), 1u);
    EXPECT_EQ(manager->GetServerAddress(), server);
    // The same answer from anyone else is ignored.
    manager->GetPeer()->InjectPacket(answer.GetData(), answer.GetNumberOfBytesUsed(), Address(40011));
    manager->NetworkUpdate();
    EXPECT_EQ(Count("NAT target address from 127.0.0.1:40011 was ignored"), 1u);
}
