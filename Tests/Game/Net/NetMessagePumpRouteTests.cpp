// Each routed code reaches its handler: the fishing scene's behaviours, the models, the panels and
// the game state's own handlers, with the scene and lobby conditions that gate them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Net/SceneEventController.h"
#include "Game/Net/StatusMessage.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Shell/ItemPanel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/TwoFieldFormPanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Panels/UpdateDialog.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/ChatPanel.h"
#include "Game/Shell/Panel61.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Game/Shell/ItemPanelsTestSupport.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

std::vector<std::string> g_RouteCalls;

void RouteTestSink(const char* handler)
{
    g_RouteCalls.push_back(handler);
}

// The level's panels the routes reach, placed without prefabs (their getters take them as loaded).
template <typename... Panels>
struct RoutePanelSet
{
    static void Place() { (PlaceOne<Panels>(), ...); }
    static void Clear() { ((Panels::instance = nullptr), ...); }
    template <typename T>
    static void PlaceOne()
    {
        Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New(T::kPrefabName));
        holder->SetActive(false);
        T::instance = holder->template AddComponent<T>();
    }
};
using RoutedPanels = RoutePanelSet<Panel61, ChatPanel, BankPanel, DrawPanel, TwoFieldFormPanel, PlayerInfoBar, GunSelectPanel,
                                   GunUpgradePanel, UpdateDialog, BagPanel, ItemSellPanel,
                                   ShopPanel>;

class NetMessagePumpRouteTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        // The level's waiting panel, placed without a prefab: the routes hide it.
        Ref<OrvelEngine::GameObject> waitingObject = managed::New<OrvelEngine::GameObject>(System::String::New("Waiting"));
        waitingObject->SetActive(false);
        WaitingPanel::instance = waitingObject->AddComponent<WaitingPanel>();
        RoutedPanels::Place();
        // The level's message box, placed without a prefab: result codes and statuses show their texts in it.
        Ref<OrvelEngine::GameObject> boxObject = managed::New<OrvelEngine::GameObject>(System::String::New("MessageBox"));
        boxObject->SetActive(false);
        MessageBox::instance = boxObject->AddComponent<MessageBox>();
        Ref<OrvelEngine::GameObject> labelObject = managed::New<OrvelEngine::GameObject>(System::String::New("Label"));
        MessageBox::instance->textLabel = labelObject->AddComponent<UILabel>();
        // The lobby's account form, hidden: the log-in data passes it by.
        Ref<OrvelEngine::GameObject> accountObject = managed::New<OrvelEngine::GameObject>(System::String::New("Account"));
        accountObject->SetActive(false);
        AccountPanel::instance = accountObject->AddComponent<AccountPanel>();
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        state = GameState::get_Instance();
        Ref<PlayerData> record = managed::New<PlayerData>();
        state->MyPlayer = managed::New<PlayerInfo>(record, managed::Array<int32_t>::New(4).Borrow());
        Ref<SeatData> seat = managed::New<SeatData>();
        state->MySeat = managed::New<SeatPlayer>(seat, 7);
        // The room-joined message reads the selected gun's rows.
        state->GunStates->set_Item(0, managed::New<GunState>(0, 0));
        state->GunStates->set_Item(1, managed::New<GunState>(1, 0));
        sampletables::Load();
        // The bag window's list builds its slots from the item table.
        itempanelstest::PlaceBagWindow(nullptr);
        scene = managed::New<Script::GameObject>(System::String::New("Scene"));
        pump = scene->AddComponent<NetMessagePump>();
        controller = scene->AddComponent<FishingSceneController>();
        cannons = scene->AddComponent<CannonControllerAlt>();
        Ref<FishManager> fish = scene->AddComponent<FishManager>();
        scene->AddComponent<CoinFlyEffect>();
        scene->AddComponent<RoomSceneController>();
        // The event controller's banner and fish manager (its start binds them), and the sound manager its events play
        // through (effects off).
        Ref<SceneEventController> events = scene->AddComponent<SceneEventController>();
        events->banner = managed::New<Script::GameObject>(System::String::New(SceneEventController::kBannerName));
        events->fishManager = fish;
        SoundManager::Instance = managed::New<SoundManager>();
        g_RouteCalls.clear();
        HandlerCalls::SetSink(&RouteTestSink);
    }
    void TearDown() override
    {
        HandlerCalls::SetSink(nullptr);
        pump = nullptr;
        controller = nullptr;
        cannons = nullptr;
        scene = nullptr;
        NetMessagePump::Instance = nullptr;
        FishingSceneController::Instance = nullptr;
        CannonControllerAlt::Instance = nullptr;
        FishManager::Instance = nullptr;
        CoinFlyEffect::Instance = nullptr;
        RoomSceneController::Instance = nullptr;
        SceneEventController::Instance = nullptr;
        SoundManager::Instance = nullptr;
        state = nullptr;
        GameState::s_Instance = nullptr;
        GameRequest::s_Instance = nullptr;
        WaitingPanel::instance = nullptr;
        AccountPanel::instance = nullptr;
        MessageBox::instance = nullptr;
        RoutedPanels::Clear();
        itempanelstest::ClearBagWindow();
        sampletables::Unload();
        scripttest::ScriptComponentTest::TearDown();
    }

    Ref<GameState> state;
    Ref<Script::GameObject> scene;
    Ref<NetMessagePump> pump;
    Ref<FishingSceneController> controller;
    Ref<CannonControllerAlt> cannons;
    // The table controller fits the screen when it wakes.
    pexatest::PexaScreenScope screen{960, 640};
};

using Make = std::function<Ref<InboundMessage>()>;

template <typename R>
Make WithRecord(MessageCode code, std::function<void(R*)> fill = nullptr)
{
    return [code, fill] {
        Ref<R> record = managed::New<R>();
        if (fill)
            fill(record);
        return InboundMessage::Create(code, record);
    };
}

Make WithValues(MessageCode code, std::initializer_list<std::pair<System::String* (*)(), int32_t>> values,
                System::Object* payload = nullptr)
{
    std::vector<std::pair<System::String* (*)(), int32_t>> kept(values);
    Ref<System::Object> keptPayload(payload);
    return [code, kept, keptPayload] {
        Ref<InboundMessage> message = InboundMessage::Create(code, keptPayload);
        for (const auto& [key, value] : kept)
            message->set_Item(key(), managed::Box(value).Borrow());
        return message;
    };
}

// Three shop tabs, one of each kind.
Ref<managed::Array<ShopTabRecord>> RouteShopTabs()
{
    Ref<managed::Array<ShopTabRecord>> tabs = managed::Array<ShopTabRecord>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<ShopTabRecord> tab = managed::New<ShopTabRecord>();
        tab->id = 20 + i;
        tab->kindText = System::String::New(std::to_string(i + 1));
        (*tabs)[i] = tab;
    }
    return tabs;
}

struct RouteCase
{
    int32_t sceneState;
    Make make;
    std::vector<std::string> handlers;
};
} // namespace

TEST_F(NetMessagePumpRouteTest, EachRoutedCodeReachesItsHandlers)
{
    using M = MessageCode;
    auto withPlayer = [](Message3* r) {
        r->player = managed::New<PlayerData>();
        r->seat = managed::New<SeatData>();
    };
    const std::vector<RouteCase> cases = {
        {2, WithRecord<StatusMessage>(M::Status), {}},  // connected in the lobby: nothing to show
        {2, WithRecord<Message1>(M::Message1, [](Message1* r) { r->player = managed::New<PlayerData>(); }),
         {"GameState.OnLoginData", "PlayerInfoBar.RefreshIfShown"}},
        {2, WithRecord<Message2>(M::Message2, [](Message2* r) { r->mySeat = managed::New<SeatData>(); }),
         {"GameState.OnMessage2"}},
        {1, WithRecord<Message3>(M::Message3, withPlayer),
         {"FishingSceneController.SetSeatValue", "CannonControllerAlt.SetSeatGun"}},
        {2, WithRecord<Message3>(M::Message3, withPlayer), {}},
        {1, WithRecord<Message4>(M::Message4), {"FishingSceneController.UpdateSeatInfo"}},
        {1, WithRecord<Message5>(M::Message5),
         {"FishingSceneController.UpdateSeatInfo", "FishingSceneController.UpdateSeatInfo", "CannonControllerAlt.OnSeatFired"}},
        {1, WithRecord<Message6>(M::Message6),
         {"GameState.OnSeatsUpdate", "CoinFlyEffect.OnFishKilled", "FishManager.ApplyHitResult"}},
        {2, WithRecord<Message6>(M::Message6), {"PlayerInfoBar.Refresh"}},  // the gold, shown in the lobby
        {1, WithRecord<Message7>(M::Message7),
         {"FishingSceneController.UpdateSeatInfo", "GameState.OnSeatsUpdate", "CoinFlyEffect.OnFishKilled",
          "FishManager.ApplyHitResult"}},
        {1, WithRecord<Message8>(M::Message8), {"FishingSceneController.OnSeatLeft"}},
        {1, WithRecord<Message9>(M::Message9), {"FishManager.Spawn"}},
        {1, WithRecord<Message10>(M::Message10, [](Message10* r) { r->kind = 5; r->value2 = 1; }),
         {"FishingSceneController.RefreshSkillSlot"}},
        // A scene event of a kind without a formation: the sound and the banner; the end clears the room.
        {1, WithRecord<Message10>(M::Message10, [](Message10* r) { r->kind = 9; r->value = 4; }), {"SoundManager.PlayEffect"}},
        {1, WithRecord<Message10>(M::Message10, [](Message10* r) { r->kind = 10; }), {"FishManager.ClearForWave"}},
        {1, WithRecord<Message11>(M::Message11, [](Message11* r) { r->kind = 2; }), {"FishingSceneController.UpdateSeatInfo"}},
        {1, WithRecord<Message11>(M::Message11, [](Message11* r) { r->kind = 4; }), {}},
        {1, WithRecord<Message12>(M::Message12), {"FishingSceneController.OnSkillStarted"}},
        {2, WithRecord<Message13>(M::Message13), {}},  // chat is the table's alone
        {2, WithRecord<Message18>(M::Message18, [](Message18* r) { r->entry = managed::New<SettingEntry>(); }), {}},
        {2, WithRecord<Message20>(M::Message20), {}},  // not a new gun
        {2, WithRecord<Message20>(M::Message20, [](Message20* r) { r->result = 2; r->gunId = 9; }), {"GunSelectPanel.OnMessage20"}},
        {2, WithRecord<Message21>(M::Message21, [](Message21* r) { r->gunId = 1; }), {"GunUpgradePanel.OnMessage21", "SoundManager.PlayVoice"}},  // the upgrade's voice
        {2, WithRecord<Message22>(M::Message22), {}},  // result 0: only the waiting panel goes
        {1, WithRecord<Message24>(M::Message24), {"CannonControllerAlt.SetSeatGun"}},
        {1, WithRecord<Message27>(M::Message27), {"FishingSceneController.ShowNotice"}},
        {1, WithRecord<Message28>(M::Message28), {"CannonControllerAlt.SetSeatLock", "FishManager.LockFish"}},
        {2, WithRecord<Message31>(M::Message31), {}},  // no lobby: the state only
        {2, WithRecord<Message32>(M::Message32), {}},
        {2, WithRecord<Message33>(M::Message33), {}},
        {2, WithRecord<Message33>(M::Message34), {}},
        {2, WithRecord<Message33>(M::Message35), {}},
        {2, WithRecord<Message36>(M::Message36), {}},
        {2, WithValues(M::Message37, {}), {}},
        {2, WithRecord<Message39>(M::Message39), {}},  // a product the shop does not hold
        {2, WithRecord<Message40>(M::Message40), {}},
        {2, WithRecord<Message42>(M::Message42), {}},  // no text
        {2, WithRecord<Message43>(M::Message43), {}},  // the bank keeps the entry (its own tests)
        {2, WithRecord<Message43>(M::Message44), {}},
        {2, WithRecord<Message45>(M::Message45, [](Message45* r) { r->texts = managed::Array<System::String>::New(0); }), {}},
        {2, WithRecord<Message47>(M::Message47), {}},  // no lobby: the result is dropped
        {2, WithValues(M::Message51, {{&InboundMessage::KindKey, 3}}, managed::Array<RankRow>::New(0).Borrow()),
         {}},  // no lobby: the list is dropped
        {2, WithValues(M::Message51, {{&InboundMessage::KindKey, 3}}), {}},
        {2, WithRecord<Message53>(M::Message53), {}},  // the draw panel is hidden: its prizes stay
        {2, WithRecord<Message54>(M::Message54), {}},  // nor has it bound its wheel: nothing lands
        {2, WithValues(M::Message55, {}, managed::Array<MailRecord>::New(0).Borrow()), {}},
        {2, WithValues(M::Message58, {{&InboundMessage::ResultKey, 1}, {&InboundMessage::Value1Key, 2}, {&InboundMessage::Value2Key, 3}}),
         {}},
        {2, WithValues(M::Message59, {{&InboundMessage::ResultKey, 1}, {&InboundMessage::Value1Key, 2}}), {}},  // the give view redraws
        {2, WithValues(M::Message60, {{&InboundMessage::ResultKey, 1}}), {"ItemSellPanel.OnMessage60"}},
        {1, WithRecord<Message61>(M::Message61), {"FishingSceneController.UpdateSeatInfo"}},
        {2, WithValues(M::Message62, {{&InboundMessage::Value1Key, 0}, {&InboundMessage::Value2Key, 40006}, {&InboundMessage::Value3Key, 3}, {&InboundMessage::Value4Key, 4}}),
         {"UpdateDialog.Open"}},
        {2, WithValues(M::Message63, {{&InboundMessage::Value1Key, 1}, {&InboundMessage::Value2Key, 2}}), {}},  // the give view: no count typed
        {2, WithValues(M::Message64, {}), {}},  // no items: nothing changes
        // Code 65 reaches the account panel, loaded under the level's UI root: its own tests follow it there.
        {2, WithValues(M::Message66, {{&InboundMessage::ResultKey, 1}, {&InboundMessage::Value1Key, 2}, {&InboundMessage::Value2Key, 3}}),
         {}},  // an unknown product: the wait goes
        {2, WithRecord<Message67>(M::Message67), {}},  // no lobby
        {2, WithValues(M::Message68, {{&InboundMessage::Value1Key, 1}, {&InboundMessage::Value2Key, 2}}, RouteShopTabs().Borrow()), {}},
        {2, WithValues(M::Message69, {{&InboundMessage::Value1Key, 1}, {&InboundMessage::Value2Key, 2}, {&InboundMessage::Value3Key, 3}}),
         {"ShopPanel.OnModelEvent"}},  // no products: event 4
        {1, WithValues(M::Message70, {}), {"CannonControllerAlt.OnScriptedShot"}},
        {2, WithRecord<Message71>(M::Message71), {"RoomSceneController.OnMessage71"}},
        {2, WithValues(M::Message71, {}), {}},
        {2, WithValues(M::Message74, {{&InboundMessage::ResultKey, 1}}), {}},  // the form's result text in the box
        {1, WithValues(M::Message74, {{&InboundMessage::ResultKey, 1}}), {}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const RouteCase& route = cases[i];
        g_RouteCalls.clear();
        state->set_SceneState(route.sceneState);
        Ref<InboundMessage> message = route.make();
        const int32_t code = managed::Unbox<int32_t>(message->get_Item(InboundMessage::CodeKey()));
        SCOPED_TRACE("case " + std::to_string(i) + ", code " + std::to_string(code));
        EXPECT_NO_THROW(pump->HandleMessage(message));
        EXPECT_EQ(g_RouteCalls, route.handlers);
    }
}

TEST_F(NetMessagePumpRouteTest, TheRoutesKeepTheirPlainState)
{
    // A released lock stores -1 for the seat, a taken one the fish id.
    Ref<Message28> lock = managed::New<Message28>();
    lock->seat = 2;
    lock->fishId = 40;
    lock->lockFlag = 0;
    state->set_SceneState(1);
    pump->HandleMessage(InboundMessage::Create(MessageCode::Message28, lock).Borrow());
    EXPECT_EQ((*cannons->LockedFishIds.Get())[2], 40);
    lock->lockFlag = 1;
    pump->HandleMessage(InboundMessage::Create(MessageCode::Message28, lock).Borrow());
    EXPECT_EQ((*cannons->LockedFishIds.Get())[2], -1);

    // Code 22 with 43 or 19 hides a waiting panel shown for reason 1; 20 does not.
    Ref<WaitingPanel> waiting = WaitingPanel::get_Instance().Get();
    for (const auto& [result, shownAfter] : {std::pair<uint8_t, bool>{43, false}, {19, false}, {20, true}})
    {
        waiting->Show(1, 0.0f);
        Ref<Message22> record = managed::New<Message22>();
        record->code = result;
        pump->HandleMessage(InboundMessage::Create(MessageCode::Message22, record).Borrow());
        EXPECT_EQ(waiting->IsShown(), shownAfter) << static_cast<int>(result);
    }
    // The session model shows a code's text as a notice; of these only 19 has one in the sample texts.
    EXPECT_TRUE(MessageBox::instance->IsShown());
    EXPECT_EQ(MessageBox::instance->GetText()->ToUtf8(), MessageBox::Decorate(GameUtil::GetStateText(19).Borrow())->ToUtf8());
    EXPECT_EQ(MessageBox::instance->get_Kind(), MessageBox::kNotice);
}

TEST_F(NetMessagePumpRouteTest, ASceneRouteWithoutItsBehaviourRaisesNullReference)
{
    state->set_SceneState(1);
    CannonControllerAlt::Instance = nullptr;
    Ref<Message24> record = managed::New<Message24>();
    EXPECT_THROW(pump->HandleMessage(InboundMessage::Create(MessageCode::Message24, record).Borrow()), managed::ManagedException);

    // A panel route loads its panel under the level's UI root: without one the route raises and caches nothing.
    state->set_SceneState(2);
    ChatPanel::instance = nullptr;
    SceneRoot::get_Instance()->set_UIRoot(nullptr);
    Ref<Message13> chat = managed::New<Message13>();
    EXPECT_THROW(pump->HandleMessage(InboundMessage::Create(MessageCode::Message13, chat).Borrow()), managed::ManagedException);
    EXPECT_EQ(ChatPanel::instance, nullptr);
}

// A spawn record the fish manager refuses (here: no fish prefabs) keeps the manager's refusal line and is not
// traced as spawned.
TEST_F(NetMessagePumpRouteTest, ARefusedSpawnIsNotTracedAsSpawned)
{
    setenv("ORVEL_GAME_TRACE_MAIN_ROAD", "on", 1);
    MainRoadTrace::ReloadSetting();
    state->set_SceneState(1);
    Ref<InboundMessage> message = WithRecord<Message9>(MessageCode::Message9, [](Message9* r) {
        r->value0 = 42;
        r->fishKind = 3;
        r->value4 = 8;
        r->groupCount = 1;
        r->value6 = -1;
    })();
    EXPECT_NO_THROW(pump->HandleMessage(message));
    unsetenv("ORVEL_GAME_TRACE_MAIN_ROAD");
    MainRoadTrace::ReloadSetting();
    EXPECT_EQ(log.Count("spawn record of fish 42 refused"), 1u);
    EXPECT_EQ(log.Count("fish 42 spawned"), 0u);
}
