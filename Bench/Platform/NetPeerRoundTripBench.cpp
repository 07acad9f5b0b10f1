// A 128-byte reliable round trip between two networking peers on loopback (the client sends, the server
// echoes, the client receives) against a bare UDP sendto/recvfrom round trip on loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"

namespace
{
constexpr size_t kPayload = 128;

NetPacket* WaitFor(NetPeer& peer)
{
    for (;;)
        if (NetPacket* packet = peer.Receive())
            return packet;
}

void BM_PeerReliableRoundTrip(benchmark::State& state)
{
    NetPeer server, client;
    if (!server.Startup(1, 0) || !client.Startup(1, 0) || !client.Connect("127.0.0.1", server.GetInternalAddress().port, ""))
    {
        state.SkipWithError("peers did not start");
        return;
    }
    NetPacket* accepted = WaitFor(client);
    NetPacket* incoming = WaitFor(server);
    const SystemAddress toServer = accepted->systemAddress, toClient = incoming->systemAddress;
    client.DeallocatePacket(accepted);
    server.DeallocatePacket(incoming);
    std::vector<uint8_t> payload(kPayload, 0x5A);
    payload[0] = 200;
    for (auto _ : state)
    {
        client.Send(payload.data(), payload.size(), kNetHighPriority, kNetReliableOrdered, 0, toServer, false);
        NetPacket* atServer = WaitFor(server);
        server.Send(atServer->data(), atServer->length(), kNetHighPriority, kNetReliableOrdered, 0, toClient, false);
        server.DeallocatePacket(atServer);
        client.DeallocatePacket(WaitFor(client));
    }
}
BENCHMARK(BM_PeerReliableRoundTrip)->UseRealTime();

void BM_BareUdpRoundTrip(benchmark::State& state)
{
    const int a = socket(AF_INET, SOCK_DGRAM, 0), b = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(a, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    bind(b, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    sockaddr_in aAddress{}, bAddress{};
    socklen_t length = sizeof(aAddress);
    getsockname(a, reinterpret_cast<sockaddr*>(&aAddress), &length);
    length = sizeof(bAddress);
    getsockname(b, reinterpret_cast<sockaddr*>(&bAddress), &length);
    std::vector<uint8_t> payload(kPayload, 0x5A), in(2048);
    for (auto _ : state)
    {
        sendto(a, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&bAddress), sizeof(bAddress));
        const ssize_t got = recvfrom(b, in.data(), in.size(), 0, nullptr, nullptr);
        sendto(b, in.data(), static_cast<size_t>(got), 0, reinterpret_cast<sockaddr*>(&aAddress), sizeof(aAddress));
        recvfrom(a, in.data(), in.size(), 0, nullptr, nullptr);
    }
    close(a);
    close(b);
}
BENCHMARK(BM_BareUdpRoundTrip)->UseRealTime();
} // namespace

ORVEL_BENCHMARK_MAIN();
