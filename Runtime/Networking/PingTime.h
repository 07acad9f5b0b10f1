#pragma once
// One ICMP echo measurement shared between its owner (who polls it) and the ping thread (which fills
// it), and the list of this machine's IPv4 interface addresses the master server is told about.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Threads/Mutex.h"

class PingTime
{
public:
    // One reference, held by the creator.
    explicit PingTime(const std::string& address);
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    // Drops one reference; the last one destroys the record, after its lock is released.
    void Release();

    std::string CopyAddress();
    int32_t GetTime();
    bool IsDone();
    void SetTime(int32_t time);
    void SetDone(bool done);
    int32_t GetReferenceCount();

private:
    ~PingTime() = default;

    int32_t m_Time = -1;
    bool m_Done = false;
    std::string m_Address;
    int32_t m_References = 1;
    Mutex m_Lock;
};

// The ping thread's entry: one measurement on the record, then the thread's reference is released.
void* PingThreadMain(void* pingTime);

// The Internet checksum of the bytes, as 16-bit words in host order.
uint16_t IcmpChecksum(const uint8_t* bytes, size_t length);

constexpr size_t kIcmpEchoLength = 64;
// Type 8, code 0, identifier and sequence 0, 56 'X' bytes; the checksum in bytes 2-3.
void BuildIcmpEchoRequest(uint8_t (&request)[kIcmpEchoLength]);

// The receive of the echo reply; tests replace it to play a host that does not answer. Null restores recv.
typedef ssize_t (*PingReceiveFunction)(int socket, void* buffer, size_t length);
void SetPingReceiveFunction(PingReceiveFunction receive);
// The socket's opening; tests stand a UDP socket in where ping sockets are refused. Null restores socket.
typedef int (*PingSocketFunction)(int domain, int type, int protocol);
void SetPingSocketFunction(PingSocketFunction open);

constexpr int kLocalAddressSlots = 10;
constexpr size_t kLocalAddressSlotSize = 16;
constexpr size_t kLocalAddressBufferSize = kLocalAddressSlots * kLocalAddressSlotSize;
// Fills the zeroed buffer with the dotted texts of the up IPv4 interfaces, 16 bytes a slot, 127.0.0.1
// left out; the count (0 to 10).
int GetLocalIPv4Addresses(char (&buffer)[kLocalAddressBufferSize]);
