#pragma once
// A game client set up to reach the loopback game server, for tests inside the script component fixture:
// a fresh container folder, the test message key, fresh game state, request and configuration singletons.
// Done closes the connection (waiting for its connect thread), clears them again and removes the folder.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Game/Data/GameState.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/NetMessagePump.h"
#include "Platform/Host/HostSettings.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"

namespace gameservertest
{
class GameServerSessionScope
{
public:
    // folderPrefix names the container folder ("orvel-pump-login-" and the process id).
    void Begin(const std::string& folderPrefix)
    {
        container = std::filesystem::temp_directory_path() / (folderPrefix + std::to_string(getpid()));
        std::filesystem::create_directories(container);
        host::SetContainerPath(container.string());
        setenv("ORVEL_GAME_SERVER_KEY", PeerTest::kTestKey.c_str(), 1);
        ASSERT_TRUE(MessageCodec::LoadMessageKey());
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        AppConfig::s_Instance = managed::New<AppConfig>(System::String::New(container.string()).Borrow());
        ServerList::Clear();
    }
    // Before the fixture's own tear-down; the folder goes after it (RemoveFolder).
    void End()
    {
        managed::Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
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
    }
    // A peer that logs its frames in the container folder (LoggedFrames) and gives no session answer, so the
    // client stays on this connection and no request is lost to a redirect.
    GameServerPeer::PeerSettings LoggingPeerSettings() const
    {
        GameServerPeer::PeerSettings settings = PeerTest::MakeSettings();
        settings.logPath = (container / "frames.log").string();
        settings.session.mode = GameServerPeer::SessionMode::kNone;
        return settings;
    }
    std::string LoggedFrames() const
    {
        std::ifstream in(container / "frames.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Connects the game's requests to the peer, running frames until connected (or 20 s have passed).
    template <typename RunFrame>
    static bool ConnectRequests(PeerTest::RunningPeer& peer, const char* identity, RunFrame runFrame)
    {
        managed::Ref<GameRequest> request = GameRequest::get_Instance();
        request->Connect(System::String::New(identity).Borrow(), System::String::New("127.0.0.1").Borrow(),
                         peer.MainPort());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->get_IsConnected() && std::chrono::steady_clock::now() < deadline)
            runFrame();
        return request->get_IsConnected();
    }
    void RemoveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(container, ignored);
    }
    // Points the client's server document at the peer's.
    static void UseDocumentOf(const PeerTest::RunningPeer& peer)
    {
        const std::string documentUrl = "http://127.0.0.1:" + std::to_string(peer.DocumentPort()) + "/servers";
        setenv("ORVEL_GAME_SERVER_DOCUMENT_URL", documentUrl.c_str(), 1);
    }

    std::filesystem::path container;
};
} // namespace gameservertest
