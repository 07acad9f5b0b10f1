#include "Runtime/Networking/ConnectionTester.h"

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetMessageIdentifiers.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Utilities/Log.h"

int32_t StatusFromNatType(uint8_t code)
{
    switch (code)
    {
    case 0:
        return kTesterPublicIPIsConnectable;
    case 1:
        return kTesterNATPunchthroughFullCone;
    case 2:
        return kTesterNATPunchthroughAddressRestrictedCone;
    case 3:
        return kTesterLimitedNATPunchthroughPortRestricted;
    case 4:
        return kTesterLimitedNATPunchthroughSymmetric;
    default:
        NetLogError(0, "Connection Tester returned invalid NAT type.");
        return kTesterError;
    }
}

ConnectionTester::ConnectionTester(const SystemAddress& testerAddress, int32_t mode, double startSeconds)
    : m_TestMode(mode), m_Peer(new NetPeer), m_TesterAddress(testerAddress), m_StartTime(startSeconds)
{
    if (!m_Peer->Startup(1, 0) || testerAddress.binaryAddress == 0 ||
        !m_Peer->Connect(testerAddress.ToString(false), testerAddress.port, std::string(), 12, 500))
    {
        NetLogError(0, "Failed to connect to connection tester at %s", testerAddress.ToString().c_str());
        m_Status = kTesterError;
        m_TestMode = 0;
    }
}

ConnectionTester::~ConnectionTester() { m_Peer->Shutdown(0); }

void ConnectionTester::Finish(int32_t status)
{
    m_Status = status;
    m_TestMode = 0;
}

void ConnectionTester::FinishReachable()
{
    Finish(kTesterPublicIPIsConnectable);
    m_Peer->Shutdown(200);
}

void ConnectionTester::StartTest(uint16_t localPort)
{
    if (m_TestMode == 1)
    {
        NetLogInfo(0, "Starting NAT connection test.");
        const uint8_t request = kNetIdNatTypeDetectionRequest;
        m_Peer->Send(&request, 1, kNetHighPriority, kNetReliable, 0, m_TesterAddress, false);
        return;
    }
    NetBitStream stream;
    stream.WriteUInt8(kTesterRequest);
    stream.WriteInt32BE(localPort);
    m_Peer->Send(stream, kNetHighPriority, kNetReliable, 0, m_TesterAddress, false);
    NetLogInfo(0, "Connection Tester requesting test on external IP and port %d", localPort);
}

int32_t ConnectionTester::Update(double nowSeconds, uint16_t localPort)
{
    if (m_TestMode > 0 && nowSeconds - m_StartTime >= 61.0)
    {
        LogString("Timeout during connection test");
        m_TestMode = 0;
        return kTesterError;
    }
    if (!m_Peer->IsActive() || m_TestMode <= 0)
        return m_Status;
    while (NetPacket* packet = m_Peer->Receive())
    {
        // The tester's peer listens to the tester only.
        if (packet->systemAddress != m_TesterAddress || packet->length() == 0)
        {
            m_Peer->DeallocatePacket(packet);
            continue;
        }
        const std::string sender = packet->systemAddress.ToString();
        const uint8_t identifier = packet->data()[0];
        bool finished = true;
        switch (identifier)
        {
        case kNetIdAlreadyConnected:
            NetLogInfo(0, "Already connected to connection tester, attempting to trigger new test.");
            [[fallthrough]];
        case kNetIdConnectionAccepted:
            StartTest(localPort);
            finished = false;
            break;
        case kNetIdConnectionAttemptFailed:
            NetLogInfo(0, "Failed to connect to connection tester at %s", sender.c_str());
            Finish(kTesterError);
            break;
        case kNetIdNoFreeIncomingConnections:
            NetLogError(0, "The connection tester is not accepting new connections, test finished.");
            Finish(kTesterError);
            break;
        case kNetIdDisconnectionNotification:
            NetLogInfo(0, "Disconnected from connection tester.");
            Finish(kTesterError);
            break;
        case kNetIdConnectionLost:
            NetLogError(0, "Lost connection to connection tester.");
            Finish(kTesterError);
            break;
        case kNetIdConnectionBanned:
            NetLogInfo(0, "The connection tester has banned this connection.");
            Finish(kTesterError);
            break;
        case kNetIdNatTypeDetectionResult:
            // A result without its code is no code: the invalid-type answer.
            Finish(StatusFromNatType(packet->length() > 1 ? packet->data()[1] : 0xFF));
            break;
        case kTesterAnswer:
            Finish(kTesterPublicIPPortBlocked);
            break;
        default:
            NetLogInfo(0, "Received invalid message type %d from connection tester at %s", identifier, sender.c_str());
            finished = false;
            break;
        }
        m_Peer->DeallocatePacket(packet);
        if (finished)
        {
            m_Peer->Shutdown(200);
            break;
        }
    }
    return m_Status;
}
