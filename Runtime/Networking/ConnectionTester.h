#pragma once
// A test of how reachable this peer is, run against the connection tester on a peer of its own: either the
// tester answers our port (253 out, 254 back) or NAT type detection names the router's kind (108).
#include <cstdint>
#include <memory>

#include "Platform/Net/NetAddress.h"

class NetPeer;

enum ConnectionTesterStatusCode : int32_t
{
    kTesterError = -2,
    kTesterUndetermined = -1,
    kTesterPublicIPIsConnectable = 2,
    kTesterPublicIPPortBlocked = 3,
    kTesterLimitedNATPunchthroughPortRestricted = 5,
    kTesterLimitedNATPunchthroughSymmetric = 6,
    kTesterNATPunchthroughFullCone = 7,
    kTesterNATPunchthroughAddressRestrictedCone = 8,
};

// Asks the tester for the NAT type of the asking peer; the answer is 108 and the type code.
constexpr uint8_t kNetIdNatTypeDetectionRequest = 107;
constexpr uint8_t kNetIdNatTypeDetectionResult = 108;
constexpr uint8_t kTesterRequest = 253;
constexpr uint8_t kTesterAnswer = 254;

// The status a NAT type code gives; -2 (with the invalid-type error) for unknown codes.
int32_t StatusFromNatType(uint8_t code);

class ConnectionTester
{
public:
    // Starts the tester's own peer and connects it to the tester; mode 1 runs NAT type detection, any other
    // positive mode the connect-back test. startSeconds is the manager's clock in whole seconds.
    ConnectionTester(const SystemAddress& testerAddress, int32_t mode, double startSeconds);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Once a frame: the status so far, or -2 once a test has run 61 seconds without an answer.
    int32_t Update(double nowSeconds, uint16_t localPort);
    void StartTest(uint16_t localPort);
    // The tester connected to this peer's own port: reachable, test over.
    void FinishReachable();
    int32_t GetStatus() const { return m_Status; }
    int32_t GetTestMode() const { return m_TestMode; }
    NetPeer* GetPeer() { return m_Peer.get(); }
    SystemAddress GetTesterAddress() const { return m_TesterAddress; }

private:
    void Finish(int32_t status);

    int32_t m_Status = kTesterUndetermined;
    int32_t m_TestMode = 0;
    std::unique_ptr<NetPeer> m_Peer;
    SystemAddress m_TesterAddress;
    double m_StartTime = 0;
};
