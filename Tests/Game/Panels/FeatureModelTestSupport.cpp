#include "Tests/Game/Panels/FeatureModelTestSupport.h"

#include "Game/Data/BagModel.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/ShopModel.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Shell/PairedListPanel.h"
#include "Platform/Managed/Collector.h"
#include "Tests/Game/Shell/ItemPanelsTestSupport.h"

namespace featuremodeltest
{
using managed::Ref;

namespace
{
template <typename... Panels>
struct ModelPanels
{
    static void Place() { (PlaceModelPanel<Panels>(), ...); }
    static void Clear() { ((Panels::instance = nullptr), ...); }
};
using PlacedPanels =
    ModelPanels<ShopPanel, BagPanel, ItemSellPanel, DrawPanel, PairedListPanel>;
} // namespace

void FeatureModelTest::SetUp()
{
    PanelTest::SetUp();
    session.Begin("orvel-feature-models-");
    sampletables::Load();
    AddWaitingPrefab();
    AddMessageBoxPrefab(OrvelEngine::Vector3(0.0f, -80.0f, 0.0f));
    PlacedPanels::Place();
    itempanelstest::PlaceBagWindow(nullptr);
    state = GameState::get_Instance();
    state->set_SceneState(2);
    Ref<PlayerData> player = managed::New<PlayerData>();
    state->MyPlayer = managed::New<PlayerInfo>(player, managed::Array<int32_t>::New(4).Borrow());
    BagModel::get_Instance()->Reset();
    ShopModel::get_Instance()->Reset();
    ShopModel::get_Instance()->Pending = -1;
}

void FeatureModelTest::TearDown()
{
    BagModel::get_Instance()->Reset();
    ShopModel::get_Instance()->Reset();
    PlacedPanels::Clear();
    itempanelstest::ClearBagWindow();
    state = nullptr;
    session.End();
    peer.reset();
    sampletables::Unload();
    PanelTest::TearDown();
    session.RemoveFolder();
}

void FeatureModelTest::Connect(const char* identity, const std::string& script)
{
    GameServerPeer::PeerSettings settings = session.LoggingPeerSettings();
    if (!script.empty())
    {
        ASSERT_EQ(GameServerPeer::ParseScript(script, settings.script), "");
        settings.hasScript = true;
        // The session is accepted: the client signs on again at the redirect listener, ready for messages,
        // and the script plays there.
        settings.session.mode = GameServerPeer::SessionMode::kAccept;
        settings.scriptOnRedirect = true;
    }
    Ref<OrvelEngine::GameObject> pumpObject = NewChild(nullptr, "Pump");
    pumpObject->AddComponent<NetMessagePump>();
    peer = std::make_unique<PeerTest::RunningPeer>(std::move(settings));
    ASSERT_EQ(peer->StartError(), "");
    ASSERT_TRUE(session.ConnectRequests(*peer, identity, [this] { RunFrame(); }));
    // The connection's state came over the fresh game state: the fixture's player goes on it again.
    state = GameState::get_Instance();
    state->set_SceneState(2);
    Ref<PlayerData> player = managed::New<PlayerData>();
    state->MyPlayer = managed::New<PlayerInfo>(player, managed::Array<int32_t>::New(4).Borrow());
}

bool FeatureModelTest::RunUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        RunFrame();
    return done();
}

bool FeatureModelTest::SentCommand(const std::string& command)
{
    const std::string wanted = "\"command\":\"" + command + "\"";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Sent().find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        RunFrame();
    return Sent().find(wanted) != std::string::npos;
}

std::string FeatureModelTest::BoxText()
{
    MessageBox* box = MessageBox::get_Instance();
    if (!box->IsShown())
        return "";
    Ref<System::String> text = box->GetText();
    return text == nullptr ? "" : text->ToUtf8();
}

std::string FeatureModelTest::Text(int32_t id)
{
    return GameUtil::GetText(id)->ToUtf8();
}
} // namespace featuremodeltest
