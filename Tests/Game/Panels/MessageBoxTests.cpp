// The message box: texts, kinds, the two-button layout and the confirm button's follow-up.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "Game/Fishing/SoundManager.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/MessageBoxParts.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Net/GameServerSessionScope.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"

namespace messageboxtest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

class MessageBoxTest : public paneltest::PanelTest
{
public:
    static constexpr float kPrefabOkY = -80.0f;

    void SetUp() override
    {
        PanelTest::SetUp();
        AddMessageBoxPrefab(Vector3(25.0f, kPrefabOkY, 4.0f));
        box = MessageBox::get_Instance();
        ASSERT_NE(box, nullptr);
        ok = Child(MessageBoxParts::kOkButton);
        quit = Child(MessageBoxParts::kQuitButton);
        Ref<GameObject> soundHolder = NewChild(nullptr, "Sound");
        sound = soundHolder->AddComponent<SoundManager>();
        SoundManager::Instance = sound;
    }
    void TearDown() override
    {
        SoundManager::Instance = nullptr;
        box = nullptr;
        ok = nullptr;
        quit = nullptr;
        sound = nullptr;
        PanelTest::TearDown();
    }
    Ref<GameObject> Child(const char* path)
    {
        return box->get_transform()->Find(System::String::New(path).Borrow())->get_gameObject();
    }
    static Ref<System::String> Text(const char* text) { return System::String::New(text); }
    // The confirm button as the event camera reaches it.
    void ClickOk() { PexaEventSink::For(ok)->OnClick(); }
    Vector3 OkPosition() { return ok->get_transform()->get_localPosition(); }
    size_t Sounds()
    {
        size_t count = 0;
        for (const std::string& noted : Noted())
            count += noted == "SoundManager.PlayEffect" ? 1 : 0;
        return count;
    }

    Ref<MessageBox> box;
    Ref<GameObject> ok;
    Ref<GameObject> quit;
    Ref<SoundManager> sound;
};

TEST_F(MessageBoxTest, InitialisationCentresOneButtonAboveOrdinaryPanels)
{
    EXPECT_EQ(box->get_gameObject()->GetComponent<PexaPanel>()->get_depth(), 290);
    EXPECT_TRUE(paneltest::Near(OkPosition(), Vector3(0.0f, kPrefabOkY, 0.0f)));
    EXPECT_FALSE(quit->get_activeSelf());
    EXPECT_FALSE(box->IsShown());
}

TEST_F(MessageBoxTest, TheLastTextWinsAndOneConfirmCloses)
{
    box->ShowText(Text("first").Borrow(), false);
    box->ShowText(Text("second").Borrow(), false);
    EXPECT_EQ(box->GetText()->ToUtf8(), "second");
    EXPECT_TRUE(box->IsShowingKind(MessageBox::kNotice));
    ClickOk();
    EXPECT_FALSE(box->IsShown());
    EXPECT_FALSE(box->IsShowingKind(MessageBox::kNotice));
    EXPECT_EQ(Sounds(), 1u);

    box->ShowText(Text("boxed").Borrow(), true);
    EXPECT_EQ(box->GetText()->ToUtf8(), "- boxed -");
    box->ShowText(Text("").Borrow(), true);
    EXPECT_EQ(box->GetText()->ToUtf8(), "-  -");
}

TEST_F(MessageBoxTest, TheTwoButtonLayoutMovesOnlyOnAChange)
{
    // The same value as stored moves nothing, even a button moved since.
    ok->get_transform()->set_localPosition(Vector3(5.0f, 5.0f, 0.0f));
    box->ShowKind(MessageBox::kNotice, Text("same").Borrow(), false);
    EXPECT_TRUE(paneltest::Near(OkPosition(), Vector3(5.0f, 5.0f, 0.0f)));

    box->Show(MessageBox::kNotice, Text("two").Borrow(), false, true);
    EXPECT_TRUE(paneltest::Near(OkPosition(), Vector3(-107.0f, kPrefabOkY, 0.0f)));
    EXPECT_TRUE(quit->get_activeSelf());
    box->ShowText(Text("one").Borrow(), false);
    EXPECT_TRUE(paneltest::Near(OkPosition(), Vector3(0.0f, kPrefabOkY, 0.0f)));
    EXPECT_FALSE(quit->get_activeSelf());
}

TEST_F(MessageBoxTest, KindsWithoutAnActionOnlyCloseAndStillSound)
{
    for (int kind : {4, 5, -1})
    {
        box->Show(kind, Text("notice").Borrow(), false, false);
        EXPECT_TRUE(box->IsShowingKind(kind));
        ClickOk();
        EXPECT_FALSE(box->IsShown()) << kind;
    }
    EXPECT_EQ(Sounds(), 3u);
    EXPECT_EQ(WaitingPanel::instance, nullptr);  // nothing reconnected

    // A notice replaces a reconnect: the confirm button only closes.
    box->Show(MessageBox::kReconnect, Text("lost").Borrow(), false, false);
    box->ShowText(Text("plain").Borrow(), false);
    ClickOk();
    EXPECT_EQ(WaitingPanel::instance, nullptr);

    // Without a sound manager the click fails at the sound, after closing.
    SoundManager::Instance = nullptr;
    box->ShowText(Text("quiet").Borrow(), false);
    EXPECT_THROW(box->OnOkClick(ok), managed::ManagedException);
    EXPECT_FALSE(box->IsShown());
}
TEST_F(MessageBoxTest, KindsOneToThreeGoBackToTheStartAndTwoAndThreeResetTheModelsFirst)
{
    for (int kind : {1, 2, 3})
    {
        SceneRoot::get_Instance()->levelName = Text("Lobby").Borrow();
        AppRoot::get_Instance()->PageArgs = Text("page").Borrow();
        box->Show(kind, Text("back").Borrow(), false, false);
        ClickOk();
        EXPECT_FALSE(box->IsShown());
        EXPECT_EQ(SceneRoot::get_Instance()->levelName->ToUtf8(), SceneRoot::kBootLevel) << kind;
        const Ref<System::String> args = AppRoot::get_Instance()->PageArgs;
        EXPECT_EQ(args == nullptr || args->get_Length() == 0, kind != 1) << kind;
    }
    EXPECT_EQ(Sounds(), 3u);
}

// Kind 0 reconnects: the waiting panel shows for reason 0 and the configured game server sees a new connection
// with the device identity.
class MessageBoxReconnectTest : public MessageBoxTest
{
public:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        AddWaitingPrefab();
        session.Begin("orvel-box-reconnect-");
    }
    void TearDown() override
    {
        session.End();
        MessageBoxTest::TearDown();
        session.RemoveFolder();
    }
    gameservertest::GameServerSessionScope session;
};

TEST_F(MessageBoxReconnectTest, TheConfirmButtonOfKindZeroReconnectsWithTheDeviceIdentity)
{
    GameServerPeer::PeerSettings settings = PeerTest::MakeSettings();
    settings.logPath = (session.container / "frames.log").string();
    settings.document = {true, "host 127.0.0.1:{port}\nupdate http://127.0.0.1/update\n", true};
    PeerTest::RunningPeer peer(std::move(settings));
    ASSERT_EQ(peer.StartError(), "");
    gameservertest::GameServerSessionScope::UseDocumentOf(peer);
    Ref<GameObject> holder = NewChild(nullptr, "Pump");
    Ref<NetMessagePump> pump = holder->AddComponent<NetMessagePump>();
    const std::string deviceId = pump->GetDeviceId()->ToUtf8();
    ASSERT_FALSE(deviceId.empty());

    box->Show(MessageBox::kReconnect, Text("lost").Borrow(), false, false);
    ClickOk();
    EXPECT_FALSE(box->IsShown());
    ASSERT_NE(WaitingPanel::instance, nullptr);
    EXPECT_TRUE(WaitingPanel::instance->IsShown());
    EXPECT_EQ(WaitingPanel::instance->get_ShownReason(), 0);
    EXPECT_FALSE(WaitingPanel::instance->get_HasTimeout());
    EXPECT_EQ(Sounds(), 1u);

    std::string frames;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (frames.find(deviceId) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
        RunFrame();
        std::ifstream in(session.container / "frames.log");
        std::stringstream text;
        text << in.rdbuf();
        frames = text.str();
    }
    EXPECT_NE(frames.find(deviceId), std::string::npos) << frames;
}
} // namespace messageboxtest
