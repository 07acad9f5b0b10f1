#pragma once
// The outside services of the legacy network layer, played on loopback: the master server (tables of
// announced hosts, row identifiers, a text message and a redirect), the facilitator (admits and logs), the
// connection tester (253 and NAT type detection) and the proxy (136 relay ports, 132 requests, 134 and 135
// relaying). Each runs on a peer of its own; Pump handles what arrived. Lines for the log go to the sink.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NetPeer.h"
#include "Platform/Net/NetTableClient.h"
#include "Tools/LegacyNetPeer/LegacyNetScript.h"

namespace legacynetpeer
{
typedef std::function<void(const std::string&)> LineSink;

class Service
{
public:
    Service(const char* name, LineSink sink) : m_Name(name), m_Sink(std::move(sink)) {}
    virtual ~Service() { m_Peer.Shutdown(0); }
    bool Start(uint16_t port, uint16_t connections);
    uint16_t Port() const { return m_Peer.GetInternalAddress().port; }
    const char* Name() const { return m_Name; }
    void Pump();

protected:
    virtual void Handle(const NetPacket& packet) = 0;
    void Log(const std::string& line) { m_Sink(std::string(m_Name) + ": " + line); }
    void Reply(const NetBitStream& stream, const SystemAddress& to);

    NetPeer m_Peer;

private:
    const char* m_Name;
    LineSink m_Sink;
};

class MasterService : public Service
{
public:
    MasterService(const PeerSettings& settings, LineSink sink);

    struct Row
    {
        uint32_t id = 0;
        SystemAddress owner;
        std::string guid;
        std::vector<NetCellUpdate> cells;
    };
    // The reply to a query of the table (the columns this master keeps, then the host's eight, then the GUID).
    NetTable TableOf(const std::vector<Row>& rows) const;

protected:
    void Handle(const NetPacket& packet) override;

private:
    void UpdateRow(const NetPacket& packet, NetBitStream& stream);
    void Query(const NetPacket& packet, NetBitStream& stream);
    void RemoveRow(const NetPacket& packet, NetBitStream& stream);

    const PeerSettings& m_Settings;
    std::map<std::string, std::vector<Row>> m_Tables;
    uint32_t m_NextIdentifier;
    bool m_Redirected = false;
};

class TesterService : public Service
{
public:
    TesterService(const PeerSettings& settings, LineSink sink) : Service("tester", std::move(sink)), m_Settings(settings) {}

protected:
    void Handle(const NetPacket& packet) override;

private:
    const PeerSettings& m_Settings;
};

// Knows every connected peer by its GUID; a request for the way to one (64) is answered to both sides with
// the other's address (65), or with 69 when the target is not connected.
class FacilitatorService : public Service
{
public:
    explicit FacilitatorService(LineSink sink) : Service("facilitator", std::move(sink)) {}

protected:
    void Handle(const NetPacket& packet) override;

private:
    std::map<SystemAddress, NetGUID> m_Connected;
};

class ProxyService : public Service
{
public:
    ProxyService(const PeerSettings& settings, LineSink sink) : Service("proxy", std::move(sink)), m_Settings(settings) {}

protected:
    void Handle(const NetPacket& packet) override;

private:
    const PeerSettings& m_Settings;
    SystemAddress m_Server;
};
} // namespace legacynetpeer
