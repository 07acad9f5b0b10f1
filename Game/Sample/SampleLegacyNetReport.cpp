#include "Game/Sample/SampleLegacyNetReport.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Networking/MasterServer.h"
#include "ScriptAPI/Networking/Network.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleLegacyNetReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLegacyNetReport") {}

namespace samplelegacynetreport
{
void NetReportLog(const std::string& line)
{
    Ref<System::String> text = System::String::New(line.c_str());
    Debug::Log(text.Get());
}

constexpr const char* kGameType = "OrvelFishLoopback";
constexpr const char* kGameName = "Reef Server";
} // namespace samplelegacynetreport

using samplelegacynetreport::NetReportLog;

void SampleLegacyNetReport::Start()
{
    const std::string port = std::to_string(m_Port);
    m_TesterStatus = static_cast<int32_t>(ConnectionTesterStatus::Undetermined);
    UseProxyWhenSet();
    if (m_Role == 0)
    {
        const NetworkConnectionError error = Network::InitializeServer(4, m_Port, true);
        if (error != NetworkConnectionError::NoError)
        {
            NetReportLog("server could not start on port " + port + ": error " + std::to_string(static_cast<int32_t>(error)));
            return;
        }
        NetReportLog("server up on port " + port + ", peer type " + std::to_string(static_cast<int32_t>(Network::get_peerType())) +
                     ", player " + std::to_string(Network::get_player().get_index()));
        Ref<System::String> type = System::String::New(samplelegacynetreport::kGameType);
        Ref<System::String> name = System::String::New(samplelegacynetreport::kGameName);
        Ref<System::String> comment = System::String::New("loopback demo");
        MasterServer::RegisterHost(type.Get(), name.Get(), comment.Get());
        return;
    }
    Ref<System::String> loopback = System::String::New("127.0.0.1");
    m_Ping = managed::New<Ping>(loopback.Get());
    Ref<System::String> type = System::String::New(samplelegacynetreport::kGameType);
    MasterServer::RequestHostList(type.Get());
    Ref<System::String> master = MasterServer::get_ipAddress();
    if (master->get_Length() == 0)
    {
        NetReportLog("no master server set: connecting directly");
        ConnectTo(loopback.Get(), m_Port);
        return;
    }
    NetReportLog("asking the master server at " + master->ToUtf8() + ":" + std::to_string(MasterServer::get_port()) + " for hosts");
}

void SampleLegacyNetReport::UseProxyWhenSet()
{
    Ref<System::String> proxy = Network::get_proxyIP();
    if (proxy->get_Length() == 0)
        return;
    Network::set_useProxy(true);
    NetReportLog("using the proxy at " + proxy->ToUtf8() + ":" + std::to_string(Network::get_proxyPort()));
}

void SampleLegacyNetReport::ConnectTo(System::String* host, int32_t port)
{
    if (m_Connecting)
        return;
    m_Connecting = true;
    const NetworkConnectionError error = Network::Connect(host, port);
    NetReportLog("client connecting to " + host->ToUtf8() + ":" + std::to_string(port) + ": error " +
                 std::to_string(static_cast<int32_t>(error)));
}

void SampleLegacyNetReport::Update()
{
    if (m_Role != 1)
        return;
    if (m_Ping != nullptr && m_Ping->get_isDone())
    {
        const int32_t time = m_Ping->get_time();
        NetReportLog("ping " + m_Ping->get_ip()->ToUtf8() + " done, time " + std::to_string(time) +
                     (time < 0 ? " (no answer: ICMP ping sockets may be refused by net.ipv4.ping_group_range)" : " ms"));
        m_Ping = nullptr;
    }
    if (m_TesterStatus == static_cast<int32_t>(ConnectionTesterStatus::Undetermined))
    {
        m_TesterStatus = static_cast<int32_t>(Network::TestConnection(false));
        if (m_TesterStatus != static_cast<int32_t>(ConnectionTesterStatus::Undetermined))
            NetReportLog("connection test status " + std::to_string(m_TesterStatus));
    }
}

void SampleLegacyNetReport::OnMasterServerEvent(int32_t event)
{
    NetReportLog("OnMasterServerEvent " + std::to_string(event));
    if (m_Role != 1 || event != static_cast<int32_t>(MasterServerEvent::HostListReceived))
        return;
    Ref<managed::Array<HostData>> hosts = MasterServer::PollHostList();
    NetReportLog("host list: " + std::to_string(hosts->get_Length()) + " hosts");
    for (int32_t i = 0; i < hosts->get_Length(); ++i)
    {
        Ref<HostData> host = (*hosts)[i];
        const std::string address = host->ip->get_Length() > 0 ? (*host->ip)[0]->ToUtf8() : std::string("no address");
        NetReportLog("host \"" + host->gameName->ToUtf8() + "\" at " + address + ":" + std::to_string(host->port) + ", " +
                     std::to_string(host->connectedPlayers) + " of " + std::to_string(host->playerLimit) + " players");
    }
    if (hosts->get_Length() > 0 && !m_Connecting)
    {
        Ref<HostData> first = (*hosts)[0];
        m_Connecting = true;
        const NetworkConnectionError error = Network::Connect(first.Get());
        const std::string address = first->ip->get_Length() > 0 ? (*first->ip)[0]->ToUtf8() : std::string();
        NetReportLog("client connecting to " + address + ":" + std::to_string(first->port) + ": error " +
                     std::to_string(static_cast<int32_t>(error)));
    }
}

void SampleLegacyNetReport::OnFailedToConnectToMasterServer(int32_t error)
{
    NetReportLog("OnFailedToConnectToMasterServer " + std::to_string(error));
}

void SampleLegacyNetReport::OnPlayerConnected(int32_t player) { NetReportLog(std::string("OnPlayerConnected ") + std::to_string(player)); }

void SampleLegacyNetReport::OnPlayerDisconnected(int32_t player) { NetReportLog(std::string("OnPlayerDisconnected ") + std::to_string(player)); }

void SampleLegacyNetReport::OnConnectedToServer() { NetReportLog("OnConnectedToServer"); }

void SampleLegacyNetReport::OnDisconnectedFromServer(int32_t reason)
{
    Ref<managed::Array<NetworkPlayer>> players = Network::get_connections();
    NetReportLog(std::string("OnDisconnectedFromServer ") + std::to_string(reason) + ", " + std::to_string(players->get_Length()) +
                 " connections left");
}

void SampleLegacyNetReport::OnFailedToConnect(int32_t error) { NetReportLog(std::string("OnFailedToConnect ") + std::to_string(error)); }

void SampleLegacyNetReport::OnServerInitialized(int32_t player)
{
    NetReportLog(std::string("OnServerInitialized ") + std::to_string(player));
}
