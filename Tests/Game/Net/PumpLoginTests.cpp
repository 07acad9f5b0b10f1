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
#include "Tests/Game/Net/GameServerSessionScope.h"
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
        session.Begin("orvel-pump-login-");
    }
    void TearDown() override
    {
        session.End();
        managed::CollectGarbage();
        scripttest::ScriptComponentTest::TearDown();
        session.RemoveFolder();
    }
    gameservertest::GameServerSessionScope session;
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
    gameservertest::GameServerSessionScope::UseDocumentOf(peer);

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
