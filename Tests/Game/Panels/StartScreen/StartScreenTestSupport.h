#pragma once
// The start screen's panels on the script component tests' scene and frame: the text table read from the
// sample tables in the repository, a UI root with its panel container known to the scene root, a sound
// manager, the panels built under the container as their prefabs lay them out, and the loopback game
// server the requests go to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigTable.h"
#include "Game/Data/GameState.h"
#include "Game/Data/TableManager.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MessageCodec.h"
#include "Game/Net/NetClient.h"
#include "Game/Net/StatusMessage.h"
#include "Game/Net/TextHash.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/LoginPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Panels/WebViewPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Managed/Collector.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Net/NetTestSupport.h"
#include "Tests/Game/Panels/StartScreen/StartScreenPanels.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"

namespace startscreentest
{
using managed::Ref;

using System::String;

// The sample text table's row, as the game shows it.
inline std::string Text(int32_t id)
{
    Ref<String> text = ConfigData::get_Instance()->GetText(id);
    return text == nullptr ? "" : text->ToUtf8();
}

// The row as the message box shows it (decorated).
inline std::string Notice(int32_t id)
{
    return std::string(MessageBoxParts::kDecorationPrefix) + Text(id) + MessageBoxParts::kDecorationSuffix;
}

inline std::string Digest(const char* text)
{
    return TextHash::ToHexDigest(String::New(text).Borrow())->ToUtf8();
}

// The start screen's world, for fixtures of any base that runs the script frame: the sample text table,
// the game's state and requests over a fresh container, a UI root with its panel container known to the
// scene root, the waiting panel and the message box in it, and a sound manager.
class StartScreenWorld
{
public:
    void BuildWorld()
    {
        sampletables::Load();

        m_Container = std::filesystem::temp_directory_path() / ("orvel-start-screen-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Container);
        host::SetContainerPath(m_Container.string());
        setenv("ORVEL_GAME_SERVER_KEY", PeerTest::kTestKey.c_str(), 1);
        ASSERT_TRUE(MessageCodec::LoadMessageKey());
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        AppConfig::s_Instance = managed::New<AppConfig>(String::New(m_Container.string()).Borrow());
        NetClient::SetClock(&NetTest::TestClock);

        uiRoot = managed::New<OrvelEngine::GameObject>(String::New("UI Root"));
        root = uiRoot->AddComponent<PexaRoot>();
        root->set_enabled(false);  // its start-up scales to the screen: these tests keep one unit a pixel
        container = Child(uiRoot, PanelPaths::kContainer);
        SceneRoot::get_Instance()->set_UIRoot(root);
        BuildWaitingPanelAndMessageBox(container);
        Ref<OrvelEngine::GameObject> soundObject = managed::New<OrvelEngine::GameObject>(String::New("Sounds"));
        sounds = soundObject->AddComponent<SoundManager>();
    }

    void DropWorld()
    {
        Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
        GameRequest::get_Instance()->Close();
        if (client != nullptr && client->connectThread != nullptr)
        {
            EXPECT_TRUE(client->connectThread->Join(NetTest::kWaitMs));
        }
        client = nullptr;
        OrvelEngine::Object::DestroyImmediate(uiRoot.Get());
        uiRoot = nullptr;
        root = nullptr;
        container = nullptr;
        sounds = nullptr;
        // The panels' getters keep the destroyed panels, and with them a running timeout's coroutine.
        WaitingPanel::instance = nullptr;
        MessageBox::instance = nullptr;
        MonoSingleton<SoundManager>::Instance = nullptr;
        SceneRoot::get_Instance()->set_UIRoot(nullptr);
        GameRequest::s_Instance = nullptr;
        GameState::s_Instance = nullptr;
        AppConfig::s_Instance = nullptr;
        NetClient::SetClock(nullptr);
        webview::ForgetAll();
        unsetenv("ORVEL_GAME_SIGN_IN_PAGE_URL");
        unsetenv("ORVEL_GAME_WEB_PAGE_ORIGINS");
        sampletables::Unload();
    }

    void RemoveWorldFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Container, ignored);
    }

    // Connects the game's requests to the peer and waits for the connection.
    void ConnectTo(PeerTest::RunningPeer& peer)
    {
        ASSERT_EQ(peer.StartError(), "");
        GameRequest::get_Instance()->Connect(String::Empty(), String::New("127.0.0.1").Borrow(), peer.MainPort());
        Ref<MessageQueue> queue = GameRequest::get_Instance()->CurrentQueue();
        int32_t status = -1;
        NetTest::WaitFor([&] {
            managed::Ref<InboundMessage> message;
            while (status == -1 && queue->TryDequeue(message))
                if (message->get_Code() == MessageCode::Status)
                    status = managed::Cast<StatusMessage>(message->get_Payload())->code;
            return status != -1;
        });
        ASSERT_EQ(status, kStatusConnected);
    }

    // What the message box shows now ("" when it is hidden).
    static std::string BoxText()
    {
        MessageBox* box = MessageBox::get_Instance();
        if (!box->IsShown())
            return "";
        Ref<String> text = box->GetText();
        return text == nullptr ? "" : text->ToUtf8();
    }

    Ref<OrvelEngine::GameObject> uiRoot;
    Ref<PexaRoot> root;
    Ref<OrvelEngine::GameObject> container;
    Ref<SoundManager> sounds;

private:
    std::filesystem::path m_Container;
};

class StartScreenTest : public scripttest::ScriptComponentTest, public StartScreenWorld
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        time->SetMaximumDeltaTime(100.0f);  // a test frame may stand for seconds of waiting
        screen = std::make_unique<pexatest::PexaScreenScope>(kScreenWidth, kScreenHeight);  // shown panels read it
        input = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kInputManager, input);
        BuildWorld();
    }

    void TearDown() override
    {
        DropWorld();
        SetGlobalManager(kInputManager, nullptr);
        DeleteObjectImmediately(input);
        managed::CollectGarbage();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
        RemoveWorldFolder();
    }

    static constexpr int32_t kScreenWidth = 750;
    static constexpr int32_t kScreenHeight = 1334;
    InputManager* input = nullptr;
    std::unique_ptr<pexatest::PexaScreenScope> screen;
};
} // namespace startscreentest
