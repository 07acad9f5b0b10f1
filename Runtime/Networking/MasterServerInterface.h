#pragma once
// The master server's client (global manager 14): a game server announces itself as one row of its game
// type's table, and clients fetch the rows of a game type as a host list. Rows are sent from the network
// manager's peer; queries go out on a peer of its own, which is shut down after 20 idle seconds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NetAddress.h"
#include "Platform/Net/NetTableClient.h"
#include "Runtime/Objects/GameManager.h"

class NetPeer;
class NetworkManager;
struct NetPacket;

struct HostRecord
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> ip;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid; // the extra text
};

constexpr uint16_t kDefaultMasterServerPort = 23466;

class MasterServerInterface : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(MasterServerInterface, GlobalGameManager, 155)
    DECLARE_OBJECT_SERIALIZE()
public:
    MasterServerInterface(MemLabelId label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void QueryHostList() { QueryHostList(m_GameType); }
    void Disconnect();
    // A packet from the master server, on the network manager's peer or on this interface's own.
    void HandlePacket(const NetPacket& packet);
    const std::vector<HostRecord>& GetHostList() const { return m_HostList; }
    void ClearHostList() { m_HostList.clear(); }

    SystemAddress GetMasterAddress() const { return m_MasterAddress; }
    void SetMasterAddress(const SystemAddress& address) { m_MasterAddress = address; }
    int32_t GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int32_t seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_DedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    bool IsRegistered() const { return m_Registered; }
    bool IsRegistrationPending() const { return m_PendingRegistration; }
    bool IsQueryPending() const { return m_PendingQuery; }
    int32_t GetIdentifier() const { return m_Identifier; }
    double GetLastQueryTime() const { return m_LastQueryTime; }
    NetPeer* GetOwnPeer() { return m_OwnPeer.get(); }
    // Where the master server last saw this process from (its welcome); unassigned before.
    SystemAddress GetSeenAddress() const { return m_SeenAddress; }
    const std::vector<NetCellUpdate>& GetRowCells() const { return m_RowCells; }

    // Seconds of the layer's clock; tests drive it.
    typedef double (*Clock)();
    void SetClock(Clock clock) { m_Clock = clock; }

private:
    double Now() const;
    void RegisterHostNow(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void ResolveMasterAddress();
    // True when the network manager's peer is connected to the master server; else starts connecting.
    bool EnsureRegistrationConnection();
    // True when anything changed (and the cells were rebuilt).
    bool RebuildRowCells(bool always);
    void SendRow();
    void ReadHostList(NetBitStream& stream);
    void Redirect(NetBitStream& stream);
    void ShutDownOwnPeer(uint32_t blockMs);
    void RememberSeenAddress(const SystemAddress& master, NetworkManager* manager);

    std::unique_ptr<NetPeer> m_OwnPeer;
    NetTableClient m_QueryClient;
    NetTableClient m_RegistrationClient;
    bool m_PendingRegistration = false;
    bool m_PendingQuery = false;
    std::string m_GameType, m_GameName, m_Comment;
    std::vector<HostRecord> m_HostList;
    int32_t m_Identifier = -1;
    bool m_Registered = false;
    double m_LastUpdateTime = 0;
    SystemAddress m_MasterAddress = SystemAddress::FromHostOrder(0, kDefaultMasterServerPort);
    SystemAddress m_SeenAddress;
    uint8_t m_Version[3] = {2, 0, 0};
    int32_t m_UpdateRate = 10;
    std::vector<NetCellUpdate> m_RowCells;
    bool m_DedicatedServer = false;
    double m_LastQueryTime = 0;
    Clock m_Clock = nullptr;
};

MasterServerInterface* FindMasterServerInterface();

template <class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
