// End to end on the real frame: the loopback game server serves the server document (gzip) over
// HTTP naming itself, the pump logs in with the device identity, the server moves the session to its game
// server and plays a canned login; the pump's log shows the login data and the root gets the versions.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Game/Net/AppConfig.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Shell/AppRoot.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Managed/Collector.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"

namespace
{
using managed::Ref;

class PumpLoginTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        m_Container = std::filesystem::temp_directory_path() / ("orvel-pump-login-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Container);
        host::SetContainerPath(m_Container.string());
        setenv("ORVEL_GAME_SERVER_KEY", PeerTest::kTestKey.c_str(), 1);
        ASSERT_TRUE(MessageCodec::LoadMessageKey());
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        AppConfig::s_Instance = managed::New<AppConfig>(System::String::New(m_Container.string()).Borrow());
        ServerList::Clear();
    }
    void TearDown() override
    {
        Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
        GameRequest::get_Instance()->Close();
        if (client != nullptr && client->connectThread != nullptr)
        {
            EXPECT_TRUE(client->connectThread->Join(20000));
        }
        client = nullptr;
        NetMessagePump::Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        AppConfig::s_Instance = nullptr;
        GameState::s_Instance = nullptr;
        ServerList::Clear();
        unsetenv("ORVEL_GAME_SERVER_DOCUMENT_URL");
        managed::CollectGarbage();
        scripttest::ScriptComponentTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_Container, ignored);
    }
    std::filesystem::path m_Container;
};
} // namespace

TEST_F(PumpLoginTest, LoginWithTheDeviceIdentityReachesTheGameServerAndTheRoot)
{
    GameServerPeer::PeerSettings settings =
        PeerTest::MakeScripted("send login PlayerData:{\"id\":7,\"gold\":1500,\"name\":\"Ann\",\"accountName\":\"ann\","
                               "\"avatarId\":4,\"profileChoice\":2} int[]:[0,1,-1,-1,-1] int:0 int:0 "
                               "SettingEntry[]:[] int[]:[0,0,0,0] null int:3 int:8 int:0 int:0 string:\"Ann\" int:0\n"
                               "send versions int:1 int:40005 int:50 int:2\nwait 200\n");
    settings.scriptOnRedirect = true;
    settings.document = {true, "host 127.0.0.1:{port}\nupdate http://127.0.0.1/update\n", true};
    PeerTest::RunningPeer peer(std::move(settings));
    ASSERT_EQ(peer.StartError(), "");
    const std::string documentUrl = "http://127.0.0.1:" + std::to_string(peer.DocumentPort()) + "/servers";
    setenv("ORVEL_GAME_SERVER_DOCUMENT_URL", documentUrl.c_str(), 1);

    Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New("Pump"));
    Ref<NetMessagePump> pump = holder->AddComponent<NetMessagePump>();
    NetMessagePump::LoginWithDeviceId();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AppRoot::get_Instance()->ServerVersionB != 2 && std::chrono::steady_clock::now() < deadline)
        RunFrame();
    EXPECT_EQ(log.Count("Login data received."), 1u);
    EXPECT_EQ(log.Count("Login data: profile 2, account name ann, avatar 4, mode "), 1u);
    EXPECT_EQ(AppRoot::get_Instance()->ServerVersionA, 50);
    EXPECT_EQ(AppRoot::get_Instance()->ServerVersionB, 2);
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}
