#include "Game/Sample/SampleLegacyNetReport.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Networking/Network.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleLegacyNetReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLegacyNetReport") {}

namespace
{
void NetReportLog(const std::string& line)
{
    Ref<System::String> text = System::String::New(line.c_str());
    Debug::Log(text.Get());
}
} // namespace

void SampleLegacyNetReport::Start()
{
    const std::string port = std::to_string(m_Port);
    if (m_Role == 0)
    {
        const NetworkConnectionError error = Network::InitializeServer(4, m_Port, false);
        if (error != NetworkConnectionError::NoError)
        {
            NetReportLog("server could not start on port " + port + ": error " + std::to_string(static_cast<int32_t>(error)));
            return;
        }
        NetReportLog("server up on port " + port + ", peer type " + std::to_string(static_cast<int32_t>(Network::get_peerType())) +
                     ", player " + std::to_string(Network::get_player().get_index()));
        return;
    }
    Ref<System::String> host = System::String::New("127.0.0.1");
    const NetworkConnectionError error = Network::Connect(host.Get(), m_Port);
    NetReportLog("client connecting to 127.0.0.1:" + port + ": error " + std::to_string(static_cast<int32_t>(error)));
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
