// The echo measurement (checksum, loopback, a host that does not answer, an empty address), the manager's
// one-at-a-time ping thread and the local address list over fixed interface lists.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Net/NetInterfaces.h"
#include "Runtime/Networking/PingTime.h"
#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

namespace netpingtest
{
// Ping sockets are allowed only for the groups in net.ipv4.ping_group_range: the reason when this process is not.
std::string PingSocketRefusal()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd >= 0)
    {
        close(fd);
        return std::string();
    }
    return std::string("ICMP ping sockets are refused here (net.ipv4.ping_group_range): ") + std::strerror(errno);
}

ssize_t NoAnswer(int, void*, size_t)
{
    errno = EAGAIN;
    return -1;
}

ssize_t EmptyAnswer(int, void*, size_t) { return 0; }

ssize_t FullAnswer(int, void*, size_t length) { return static_cast<ssize_t>(length); }

// A UDP socket takes the ping socket's place: connect and send behave alike on loopback.
int UdpSocket(int domain, int type, int) { return socket(domain, type, IPPROTO_UDP); }

int RefusedSocket(int, int, int)
{
    errno = EACCES;
    return -1;
}

struct PingRun
{
    int32_t time;
    bool done;
};

PingRun RunPing(const std::string& address)
{
    PingTime* ping = new PingTime(address);
    ping->Retain(); // the thread's reference
    PingThreadMain(ping);
    const PingRun run{ping->GetTime(), ping->IsDone()};
    EXPECT_EQ(ping->GetReferenceCount(), 1);
    ping->Release();
    return run;
}

std::vector<NetInterfaceEntry> s_Interfaces;
bool FixedInterfaces(std::vector<NetInterfaceEntry>& entries)
{
    entries = s_Interfaces;
    return true;
}

NetInterfaceEntry Interface(const char* name, const char* dotted, bool up = true, int family = AF_INET)
{
    NetInterfaceEntry entry;
    entry.name = name;
    entry.hasAddress = true;
    entry.up = up;
    entry.family = family;
    inet_pton(AF_INET, dotted, &entry.ipv4);
    return entry;
}

class LocalAddressesTest : public testing::Test
{
protected:
    void SetUp() override { SetNetInterfaceSource(&FixedInterfaces); }
    void TearDown() override
    {
        SetNetInterfaceSource(nullptr);
        s_Interfaces.clear();
    }
};
} // namespace netpingtest

using namespace netpingtest;

TEST(NetworkPing, TheRequestsChecksumMakesTheWholeMessageSumToZero)
{
    uint8_t request[kIcmpEchoLength];
    BuildIcmpEchoRequest(request);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    EXPECT_EQ(request[8], 'X');
    EXPECT_EQ(request[63], 'X');
    EXPECT_EQ(IcmpChecksum(request, sizeof(request)), 0);
    // An odd length adds its last byte as a word of its own; the fold keeps the carry.
    const uint8_t odd[3] = {0xFF, 0xFF, 0x01};
    EXPECT_EQ(IcmpChecksum(odd, 3), static_cast<uint16_t>(~uint16_t(0x0001)));
}

TEST(NetworkPing, LoopbackAnswersWithATimeAndDone)
{
    const std::string refusal = PingSocketRefusal();
    if (!refusal.empty())
        GTEST_SKIP() << refusal;
    const PingRun run = RunPing("127.0.0.1");
    EXPECT_TRUE(run.done);
    EXPECT_GE(run.time, 0);
}

// Every ending sets done: a reply gives a time; a host that does not answer, an empty reply, a refused socket
// and a missing address end with -1.
TEST(NetworkPing, EveryEndingSetsDoneAndOnlyAReplyGivesATime)
{
    struct Case
    {
        const char* name;
        const char* address;
        PingSocketFunction open;
        PingReceiveFunction receive;
        bool measured;
    };
    const Case cases[] = {{"reply", "127.0.0.1", &UdpSocket, &FullAnswer, true},
                          {"time-out", "127.0.0.1", &UdpSocket, &NoAnswer, false},
                          {"empty reply", "127.0.0.1", &UdpSocket, &EmptyAnswer, false},
                          {"socket refused", "127.0.0.1", &RefusedSocket, nullptr, false},
                          {"no address", "", nullptr, nullptr, false}};
    for (const Case& c : cases)
    {
        SetPingSocketFunction(c.open);
        SetPingReceiveFunction(c.receive);
        const PingRun run = RunPing(c.address);
        SetPingSocketFunction(nullptr);
        SetPingReceiveFunction(nullptr);
        EXPECT_TRUE(run.done) << c.name;
        if (c.measured)
            EXPECT_GE(run.time, 0) << c.name;
        else
            EXPECT_EQ(run.time, -1) << c.name;
    }
}

TEST_F(NetworkManagerTest, QueuedPingsRunOneAtATimeOnThePingThread)
{
    SetPingSocketFunction(&UdpSocket);
    SetPingReceiveFunction(&NoAnswer);
    PingTime* first = new PingTime("127.0.0.1");
    PingTime* second = new PingTime("");
    manager->QueuePing(first);
    manager->QueuePing(second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    manager->NetworkUpdate();
    EXPECT_EQ(manager->QueuedPingCount(), 1u) << "one ping starts per frame";
    // The second waits while the first runs.
    while (manager->IsPingThreadRunning())
    {
        EXPECT_EQ(manager->QueuedPingCount(), 1u);
        usleep(1000);
    }
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    manager->NetworkUpdate();
    manager->WaitForPingThread();
    EXPECT_EQ(manager->QueuedPingCount(), 0u);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(second->GetTime(), -1);
    SetPingReceiveFunction(nullptr);
    SetPingSocketFunction(nullptr);
    first->Release();
    second->Release();
}

TEST_F(LocalAddressesTest, LoopbackIsLeftOutAndAtMostTenAreListed)
{
    char buffer[kLocalAddressBufferSize];
    s_Interfaces = {Interface("lo", "127.0.0.1"), Interface("eth0", "192.168.1.5"), Interface("down0", "10.9.9.9", false),
                    Interface("v6", "0.0.0.0", true, AF_INET6), Interface("eth1", "10.0.0.2")};
    ASSERT_EQ(GetLocalIPv4Addresses(buffer), 2);
    EXPECT_STREQ(buffer, "192.168.1.5");
    EXPECT_STREQ(buffer + 16, "10.0.0.2");
    EXPECT_EQ(buffer[32], 0);

    s_Interfaces.clear();
    for (int i = 0; i < 12; ++i)
        s_Interfaces.push_back(Interface("eth", ("10.0.0." + std::to_string(i + 1)).c_str()));
    ASSERT_EQ(GetLocalIPv4Addresses(buffer), 10);
    EXPECT_STREQ(buffer + 9 * 16, "10.0.0.10");
}
