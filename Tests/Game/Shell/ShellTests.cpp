// The app shell on the real scene and frame: the root's one-time set-up, conversions and model reset,
// the scene root's level changes (the engine's asynchronous load, which logs a level the build settings
// lack), the back key, and the boot controller's start with its two tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Game/Data/BagModel.h"
#include "Game/Data/ConstantTables.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/MailModel.h"
#include "Game/Data/RankModel.h"
#include "Game/Data/SessionModel.h"
#include "Game/Data/ShopModel.h"
#include "Game/Data/SettingsStore.h"
#include "Game/Data/TableManager.h"
#include "Game/Panels/WaitingPanel.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Game/Data/SessionClock.h"
#include "ScriptAPI/Time.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/BackKeyHandler.h"
#include "Game/Shell/BankModel.h"
#include "Game/Shell/BootController.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Interrupt.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Tests/Game/Net/GameServerSessionScope.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaButton.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

std::vector<std::string> g_ShellHandlerCalls;
void ShellRecordCall(const char* handler)
{
    g_ShellHandlerCalls.push_back(handler);
}

std::string ShellUtf8(const Ref<String>& text)
{
    return text == nullptr ? "<null>" : text->ToUtf8();
}

std::string ShellRaised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return std::string(e.Object()->GetClass()->fullName) + ": " + ShellUtf8(e.Object()->get_Message());
    }
    return "";
}

std::string ShellGunLines(int count, float first)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(first + static_cast<float>(i)) + "\t1\t2\t3\t4\t" + std::to_string(i) + (i + 1 < count ? "\n" : "");
    return text;
}

std::string ShellFormationLines()
{
    std::string text;
    for (int i = 0; i < 45; ++i)
        text += std::to_string(i) + "\t" + std::to_string(100 + i) + "\n";
    return text;
}

class ShellTest : public pexatexttest::PexaTextTest
{
public:
    void SetUp() override
    {
        PexaTextTest::SetUp();
        g_ShellHandlerCalls.clear();
        HandlerCalls::SetSink(&ShellRecordCall);
        GameState::get_Instance()->set_SceneState(0);
        SessionModel::get_Instance()->IsRestart = false;
        GroupLayouts::get_Layouts()->Clear();
        // The config tables are the game-data tests' concern: here they count as loaded.
        TableManager::get_Instance()->loaded = true;
        SceneRoot::get_Instance()->levelName = String::Empty();
    }
    void TearDown() override
    {
        for (TextAsset* asset : m_Assets)
            DeleteObjectImmediately(asset);
        HandlerCalls::SetSink(nullptr);
        TableManager::get_Instance()->loaded = false;
        PexaButton::childSpriteSetter = nullptr;
        PexaTextTest::TearDown();
    }

    Ref<OrvelEngine::TextAsset> Asset(const char* name, const std::string& text)
    {
        auto* asset = static_cast<TextAsset*>(
            Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName(name);
        asset->SetScript(text);
        m_Assets.push_back(asset);
        return Ref<OrvelEngine::TextAsset>(reinterpret_cast<OrvelEngine::TextAsset*>(ScriptingWrapperFor(asset)));
    }

    static Ref<GameObject> Node(const char* name, GameObject* parent = nullptr)
    {
        Ref<GameObject> made = managed::New<GameObject>(String::New(name));
        if (parent != nullptr)
            made->get_transform()->set_parent(parent->get_transform().Get());
        return made;
    }

    // Levels the bundle lacks: the engine's load starts and logs the name it could not find.
    size_t LoadsOf(const char* level) const
    {
        return log.Count(std::string("Level '") + level + "' (-1) couldn't be loaded");
    }

    std::string Level() const { return ShellUtf8(SceneRoot::get_Instance()->get_levelName()); }

    std::vector<TextAsset*> m_Assets;
};

TEST_F(ShellTest, FormatDurationKeysAndVersions)
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    const std::vector<std::pair<int32_t, std::string>> durations = {
        {0, "0:00:00"}, {599, "0:09:59"}, {600, "0:10:00"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {90061, "25:01:01"}};
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(ShellUtf8(root->FormatDuration(seconds)), text) << seconds;

    // One generator for the process: a thousand keys within one tick spread over the range.
    std::set<int32_t> numbers;
    for (int i = 0; i < 1000; ++i)
    {
        const std::string key = ShellUtf8(AppRoot::NewRequestKey());
        ASSERT_EQ(key.size(), 18u) << key;
        const int32_t number = std::stoi(key.substr(14));
        ASSERT_GE(number, 1000);
        ASSERT_LE(number, 9998);
        numbers.insert(number);
    }
    EXPECT_GT(numbers.size(), 1u);

    EXPECT_FALSE(root->IsBehindVersionB());
    root->set_VersionB(1);
    EXPECT_FALSE(root->IsBehindVersionB());
    root->set_VersionB(2);
    EXPECT_TRUE(root->IsBehindVersionB());
    EXPECT_EQ(AppRoot::ResetTimer(), 180.0f);
}

TEST_F(ShellTest, InitRunsOncePerRootAlsoAfterASessionResetAndRegistersTheSpriteSetter)
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    EXPECT_EQ(AppRoot::get_Instance(), root.Get()) << "one root";
    root->Init();
    EXPECT_TRUE(root->Initialized);
    EXPECT_NE(PexaButton::childSpriteSetter, nullptr);
    // Were the tables loaded again, the missing config resources would raise.
    TableManager::get_Instance()->loaded = false;
    root->ResetAndReturn();
    EXPECT_EQ(ShellRaised([&] { root->Init(); }), "");
    EXPECT_FALSE(TableManager::get_Instance()->loaded);
    EXPECT_EQ(LoadsOf(SceneRoot::kBootLevel), 1u);
}

TEST_F(ShellTest, ResetAllModelsClearsTheModelsInOrderAndLeavesFreshOnesEmpty)
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    root->set_PageArgs(String::New("tab=3").Borrow());
    Ref<BankModel> bank = BankModel::get_Instance();
    EXPECT_EQ(bank->get_Balance(), 0);
    EXPECT_EQ(ShellUtf8(bank->get_Note()), "");
    bank->balance = 12345;
    bank->set_EntryAmount(7);
    bank->set_EntryCount(2);
    bank->set_Note(String::New("note").Borrow());
    // The feature models hold something each.
    Ref<MailRecord> mail = managed::New<MailRecord>();
    MailModel::get_Instance()->AddEntry(mail);
    ExchangeModel::get_Instance()->Records->Add(managed::New<ExchangeRecord>());
    ExchangeModel::get_Instance()->set_Loaded(true);
    RankModel::get_Instance()->Lists->set_Item(managed::Box(3).Borrow(), managed::Array<RankRow>::New(0).Borrow());
    ShopModel::get_Instance()->CatalogueVersion = 4;
    BagModel::get_Instance()->Items->Add(managed::New<BagItem>());
    root->ResetAllModels();
    EXPECT_EQ(MailModel::get_Instance()->Count(), 0);
    EXPECT_EQ(ExchangeModel::get_Instance()->CountC(), 0);
    EXPECT_FALSE(ExchangeModel::get_Instance()->get_Loaded());
    EXPECT_EQ(RankModel::get_Instance()->Lists->get_Count(), 0);
    EXPECT_EQ(ShopModel::get_Instance()->CatalogueVersion, -1);
    EXPECT_EQ(BagModel::get_Instance()->Items->get_Count(), 0);
    EXPECT_EQ(ShellUtf8(root->get_PageArgs()), "");
    EXPECT_EQ(bank->get_Balance(), 0);
    EXPECT_EQ(bank->get_EntryAmount(), 0);
    EXPECT_EQ(bank->get_EntryCount(), 0);
    EXPECT_EQ(ShellUtf8(bank->get_Note()), "");
    EXPECT_TRUE(g_ShellHandlerCalls.empty());
}

// The scene changes tell the game server: a client on the loopback peer, whose frame log shows the requests.
class ShellPeerTest : public ShellTest
{
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        session.Begin("orvel-shell-scenes-");
    }
    void TearDown() override
    {
        session.End();
        ShellTest::TearDown();
        session.RemoveFolder();
    }
    std::string PeerLog() const { return session.LoggedFrames(); }
    // Frames until the peer has logged the text (or a few seconds have passed).
    bool PeerLogged(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (PeerLog().find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline)
            RunFrame();
        return PeerLog().find(text) != std::string::npos;
    }
    gameservertest::GameServerSessionScope session;
};

TEST_F(ShellPeerTest, SceneChangesLoadTheirLevelsSetTheirStatesAndTellTheServer)
{
    PeerTest::RunningPeer peer(session.LoggingPeerSettings());
    ASSERT_EQ(peer.StartError(), "");
    ASSERT_TRUE(session.ConnectRequests(peer, "shell-scenes", [this] { RunFrame(); }));

    Ref<SceneRoot> scenes = SceneRoot::get_Instance();
    scenes->ChangeScene(-1);
    EXPECT_EQ(Level(), "");
    EXPECT_EQ(LoadsOf(SceneRoot::kLobbyLevel), 0u);

    // The lobby load starts, then the server hears which table.
    scenes->ChangeScene(4);
    EXPECT_EQ(Level(), SceneRoot::kLobbyLevel);
    EXPECT_EQ(LoadsOf(SceneRoot::kLobbyLevel), 1u);
    EXPECT_TRUE(PeerLogged(R"("command":"enterScene","data":[{"int":4}])")) << PeerLog();

    // Back without a target: the request, state 3, the sign-in level and no hiding routine.
    GameState::get_Instance()->set_SceneState(2);
    scenes->ReturnToLobby(nullptr, 0.0f);
    EXPECT_EQ(GameState::get_Instance()->get_SceneState(), 3);
    EXPECT_EQ(Level(), SceneRoot::kSignInLevel);
    EXPECT_EQ(LoadsOf(SceneRoot::kSignInLevel), 1u);
    Ref<AppRoot> root = AppRoot::get_Instance();
    auto* native = ScriptingObjectToNative<Orvel::MonoBehaviour>(reinterpret_cast<ScriptingObjectPtr>(root.Get()));
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->GetCoroutineList().IsLinked());
    EXPECT_TRUE(PeerLogged(R"("command":"goLobby","data":[])")) << PeerLog();
    EXPECT_EQ(PeerLog().find(R"("command":"enterScene","data":[{"int":-1}])"), std::string::npos);

    // No UI root: a warning, and the absent root.
    scenes->set_UIRoot(nullptr);
    EXPECT_EQ(scenes->GetUIRoot(), nullptr);
    EXPECT_EQ(log.Count(SceneRoot::kNoUIRootWarning), 1u);
    Ref<PexaRoot> uiRoot = Make<PexaRoot>("UI Root");
    scenes->set_UIRoot(uiRoot);
    EXPECT_EQ(scenes->GetUIRoot(), uiRoot);
    OrvelEngine::Object::DestroyImmediate(uiRoot->get_gameObject().Get());
    EXPECT_EQ(scenes->GetUIRoot(), uiRoot) << "a destroyed root reads as absent but is still handed back";
    EXPECT_EQ(log.Count(SceneRoot::kNoUIRootWarning), 2u);
}

TEST_F(ShellTest, ReturnToLobbyHidesItsTargetAfterTheSecondsUnlessItWasDestroyed)
{
    Ref<GameObject> target = Node("Waiting");
    Ref<GameObject> doomed = Node("Doomed");
    SceneRoot::get_Instance()->ReturnToLobby(target, 5.0f);
    SceneRoot::get_Instance()->ReturnToLobby(doomed, 5.0f);
    OrvelEngine::Object::DestroyImmediate(doomed.Get());
    // Frames of a quarter second: the engine caps a frame's time step.
    for (int i = 0; i < 19; ++i)
        RunFrame(0.25);
    EXPECT_TRUE(target->get_activeSelf());
    RunFrame(0.25);
    RunFrame(0.25);
    EXPECT_FALSE(target->get_activeSelf());
    EXPECT_EQ(log.Count("NullReferenceException"), 0u);
}

TEST_F(ShellTest, TheNetworkPanelRoutineIsStartedAndStoppedByItsOwnName)
{
    // The routine counts the session's wall clock; here it follows the frames the test runs.
    SessionClock::Set([] { return static_cast<int64_t>(OrvelEngine::Time::get_realtimeSinceStartup() * 1000.0); });
    Ref<AppRoot> root = AppRoot::get_Instance();
    Ref<String> name = String::New(AppRoot::kNetworkPanelRoutine);
    auto opened = [] { return std::count(g_ShellHandlerCalls.begin(), g_ShellHandlerCalls.end(), "ReconnectPanel.Open"); };
    root->StartCoroutine(name.Get());
    for (int i = 0; i < 39; ++i)
        RunFrame(0.25);
    EXPECT_EQ(opened(), 0) << "not before ten seconds";
    RunFrame(0.25);
    RunFrame(0.25);
    EXPECT_EQ(opened(), 1);

    // Stopped by the same name before its time: the panel does not open.
    root->StartCoroutine(name.Get());
    for (int i = 0; i < 20; ++i)
        RunFrame(0.25);
    root->StopCoroutine(name.Get());
    for (int i = 0; i < 30; ++i)
        RunFrame(0.25);
    EXPECT_EQ(opened(), 1);
    SessionClock::Set(nullptr);
}

TEST_F(ShellTest, ResetSessionSetsTheFlagDestroysTheKeptObjectsInterruptsTheCountdownAndLoadsTheBootLevel)
{
    Node(SceneRoot::kKeptAudioName);
    Node(SceneRoot::kKeptEffectsName);
    // The countdown thread sleeps until something interrupts it.
    std::atomic<bool> sleeping{false};
    std::atomic<bool> interrupted{false};
    Ref<System::Threading::Thread> countdown = managed::New<System::Threading::Thread>(std::function<void()>([&] {
        sleeping = true;
        Ref<System::Object> failure;
        managed::CatchManaged([] { System::Threading::Thread::Sleep(-1); }, &failure);
        interrupted = failure != nullptr && managed::Is<System::Threading::ThreadInterruptedException>(failure.Get());
    }));
    countdown->Start();
    while (!sleeping)
        std::this_thread::yield();
    GameState::get_Instance()->CountdownThread = countdown;

    SceneRoot::get_Instance()->ResetSession();
    const bool ended = countdown->Join(5000);
    EXPECT_TRUE(ended) << "the countdown thread was interrupted";
    if (!ended)
    {
        countdown->Interrupt();
        countdown->Join();
    }
    EXPECT_TRUE(interrupted);
    GameState::get_Instance()->CountdownThread = nullptr;
    RunFrame();
    EXPECT_TRUE(SessionModel::get_Instance()->IsRestart);
    EXPECT_EQ(GameObject::Find(String::New(SceneRoot::kKeptAudioName).Borrow()), nullptr);
    EXPECT_EQ(GameObject::Find(String::New(SceneRoot::kKeptEffectsName).Borrow()), nullptr);
    EXPECT_EQ(Level(), SceneRoot::kBootLevel);
    EXPECT_EQ(LoadsOf(SceneRoot::kBootLevel), 1u);
}

TEST_F(ShellTest, TheBackKeyHandlerMovesBackByTheSceneState)
{
    Ref<BackKeyHandler> handler = Make<BackKeyHandler>("Back");
    Ref<SeatPlayer> seat = managed::New<SeatPlayer>();
    seat->TableId = 6;
    GameState::get_Instance()->MySeat = seat;
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, ""}, {1, SceneRoot::kLobbyLevel}, {2, SceneRoot::kSignInLevel}, {3, ""}, {4, ""}};
    for (const auto& [state, level] : cases)
    {
        SceneRoot::get_Instance()->levelName = String::Empty();
        GameState::get_Instance()->set_SceneState(state);
        handler->HandleBack();
        EXPECT_EQ(Level(), level) << state;
        EXPECT_EQ(GameState::get_Instance()->get_SceneState(), state == 2 ? 3 : state);
    }
    GameState::get_Instance()->MySeat = nullptr;
}

class BootTest : public ShellTest
{
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        uiRoot = Make<PexaRoot>("UI Root");
        Ref<GameObject> bootObject = Node("Boot", uiRoot->get_gameObject().Get());
        boot = bootObject->AddComponent<BootController>();
        boot->gunLevelAsset = Asset("gun_levels", ShellGunLines(305, 0.0f) + "\n");
        boot->formationAsset = Asset("formations", ShellFormationLines());
        Node(SceneRoot::kKeptAudioName);
        Node(SceneRoot::kKeptEffectsName);
        // The level's waiting panel, already in the UI root's panel container.
        Ref<GameObject> container = Node("Panels", uiRoot->get_gameObject().Get());
        Ref<GameObject> waiting = Node(WaitingPanel::kPrefabName, container.Get());
        waiting->SetActive(false);
        waiting->AddComponent<PexaPanel>();
        waiting->AddComponent<WaitingPanel>();
        WaitingPanel::instance = nullptr;
        // The saved settings the boot reads: a file of its own, with a music volume of its own.
        char folder[] = "/tmp/orvel-boot-settings-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_SettingsPath = std::string(folder) + "/" + SettingsStore::kFileName;
        std::ofstream(m_SettingsPath) << "<UserSettings><Settings><MusicVolume>0.25</MusicVolume>"
                                         "<SoundVolume>0.5</SoundVolume><HideOtherChat>false</HideOtherChat>"
                                         "<MuteAll>false</MuteAll></Settings></UserSettings>";
        SettingsStore::s_Instance = SettingsStore::ForFile(String::New(m_SettingsPath).Borrow());
        GameState::get_Instance()->Settings = nullptr;
    }
    void TearDown() override
    {
        WaitingPanel::instance = nullptr;
        SettingsStore::s_Instance = nullptr;
        std::remove(m_SettingsPath.c_str());
        std::remove(m_SettingsPath.substr(0, m_SettingsPath.rfind('/')).c_str());
        ShellTest::TearDown();
    }
    // The music volume the game state holds; -1 without settings.
    static float MusicVolume()
    {
        Ref<GameSettings> settings = GameState::get_Instance()->get_Settings();
        return settings == nullptr ? -1.0f : settings->get_MusicVolume();
    }
    std::string m_SettingsPath;
    static Ref<WaitingPanel> Waiting() { return WaitingPanel::get_Instance().Get(); }

    Ref<PexaRoot> uiRoot;
    Ref<BootController> boot;
};

TEST_F(BootTest, ColdStartBindsTheSceneLoadsTheTablesAndShowsTheWaitingPanel)
{
    // The device's idle timer is on until the boot turns it off for good.
    GetScreenManager().SetSleepTimeout(15);
    ASSERT_EQ(GetScreenManager().GetSleepTimeout(), 15);
    boot->Start();
    EXPECT_EQ(GetScreenManager().GetSleepTimeout(), -1);
    EXPECT_TRUE(AppRoot::get_Instance()->Initialized);
    EXPECT_EQ(SceneRoot::get_Instance()->GetUIRoot(), uiRoot);
    EXPECT_EQ(GameState::get_Instance()->get_SceneState(), 0);
    EXPECT_EQ(GameState::get_Instance()->get_BootObject().Get(), static_cast<OrvelEngine::MonoBehaviour*>(boot.Get()));
    EXPECT_TRUE(Waiting()->IsShown());
    EXPECT_EQ(Waiting()->get_ShownReason(), 0);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.25f) << "the saved settings are loaded";
    Ref<managed::Array<BootEntryGroup>> guns = GameConstants::get_GunLevels();
    for (int32_t gun = 0; gun < 5; ++gun)
    {
        Ref<BootEntryGroup> group = (*guns)[gun];
        ASSERT_NE(group, nullptr) << gun;
        Ref<BootEntry> last = (*group->Entries)[60];
        EXPECT_FLOAT_EQ((*last->Values)[0], static_cast<float>(gun * 61 + 60)) << gun;
        EXPECT_EQ(last->Extra, gun * 61 + 60);
    }
    Ref<GroupLayoutMap> layouts = GroupLayouts::get_Layouts();
    EXPECT_EQ(layouts->get_Count(), 7);
    Ref<managed::Array<IntPairStruct>> three = layouts->get_Item(3);
    ASSERT_EQ(three->get_Length(), 3);
    EXPECT_EQ((*three)[0].A, 27);
    EXPECT_EQ((*three)[2].B, 129);
    EXPECT_FALSE(layouts->ContainsKey(2));

    // After a session reset the tables stay: a broken asset is not read again.
    SceneRoot::get_Instance()->ResetSession();
    Waiting()->Hide(12);
    GameState::get_Instance()->set_SceneState(3);
    boot->gunLevelAsset = Asset("broken", "1\t2");
    GetScreenManager().SetSleepTimeout(15);
    GameState::get_Instance()->Settings = nullptr;
    EXPECT_EQ(ShellRaised([&] { boot->Start(); }), "");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.25f) << "a warm start loads the settings too";
    EXPECT_EQ(GetScreenManager().GetSleepTimeout(), 15) << "a warm start leaves the sleep timeout";
    EXPECT_TRUE(Waiting()->IsShown());
    EXPECT_EQ(Waiting()->get_ShownReason(), 0);
    EXPECT_EQ(GameState::get_Instance()->get_SceneState(), 0);
    EXPECT_EQ(layouts->get_Count(), 7);

    boot->OnDestroy();
    EXPECT_EQ(GameState::get_Instance()->get_BootObject(), nullptr);
}

TEST_F(BootTest, ABadTableEndsTheStartWithOneErrorNamingTheAssetAndLineAndLeavesTheTables)
{
    Ref<managed::Array<BootEntryGroup>> guns = GameConstants::get_GunLevels();
    Ref<BootEntryGroup> before = (*guns)[0];
    boot->gunLevelAsset = Asset("gun_levels", ShellGunLines(304, 0.0f));
    EXPECT_EQ(ShellRaised([&] { boot->Start(); }),
              "System.FormatException: Gun levels asset \"gun_levels\", expected 305 lines, found 304");
    EXPECT_EQ((*guns)[0], before);
    EXPECT_EQ(GroupLayouts::get_Layouts()->get_Count(), 0) << "the start ended at the first table";

    boot->gunLevelAsset = Asset("gun_levels", ShellGunLines(305, 0.0f));
    std::string formations = ShellFormationLines();
    formations.replace(formations.find("12\t112"), 6, "12\t1x2");
    boot->formationAsset = Asset("formations", formations);
    EXPECT_EQ(ShellRaised([&] { boot->Start(); }),
              "System.FormatException: Group formations asset \"formations\", line 13: a field is not an integer");
    EXPECT_EQ(GroupLayouts::get_Layouts()->get_Count(), 0);
}

// The sample bundle's formations, read through the boot: every pair is a group path column (0 to 4) and a
// start delay in spacing units; no two fish of a group share a column and a delay (they would swim as one), and
// the group of five uses all five columns.
TEST_F(BootTest, TheSampleFormationsGiveEachFishAGroupColumnAndADelay)
{
    std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/SampleBundle/BootTables/formations.tsv",
                       std::ios::binary);
    boot->formationAsset = Asset("formations", std::string(std::istreambuf_iterator<char>(file), {}));
    boot->LoadGroupFormations();
    Ref<GroupLayoutMap> layouts = GroupLayouts::get_Layouts();
    for (int32_t size : {3, 4, 5, 6, 8, 9, 10})
    {
        SCOPED_TRACE(size);
        Ref<managed::Array<IntPairStruct>> formation;
        ASSERT_TRUE(layouts->TryGetValue(size, formation));
        ASSERT_EQ(formation->get_Length(), size);
        std::set<std::pair<int32_t, int32_t>> places;
        std::set<int32_t> columns;
        for (int32_t i = 0; i < size; ++i)
        {
            const IntPairStruct pair = (*formation)[i];
            EXPECT_GE(pair.A, 0);
            EXPECT_LE(pair.A, 4);
            EXPECT_GE(pair.B, 0);
            EXPECT_LE(pair.B, 4) << "a fish waits at most a few spacings";
            places.insert({pair.A, pair.B});
            columns.insert(pair.A);
        }
        EXPECT_EQ(places.size(), size_t(size));
        if (size == 5)
            EXPECT_EQ(columns.size(), 5u);
    }
    // A few rows as the table reads them: the lead fish of the groups of three and five on the middle column, at
    // once; the second of three one delay unit later on column 1.
    EXPECT_EQ((*layouts->get_Item(3))[0].A, 2);
    EXPECT_EQ((*layouts->get_Item(3))[0].B, 0);
    EXPECT_EQ((*layouts->get_Item(3))[1].A, 1);
    EXPECT_EQ((*layouts->get_Item(3))[1].B, 1);
    EXPECT_EQ((*layouts->get_Item(5))[0].A, 2);
    EXPECT_EQ((*layouts->get_Item(5))[4].A, 4);
}

TEST_F(BootTest, TheBackKeyQuitsUnlessTheWaitingPanelIsShown)
{
    auto* input = static_cast<InputManager*>(
        Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kInputManager, input);
    SceneRoot::get_Instance()->set_UIRoot(uiRoot);  // the level's, as its start would set it
    Waiting()->Show(0, 0.0f);
    input->SetKeyState(BootController::kBackKey, true);
    boot->Update();
    EXPECT_FALSE(IsQuitRequested());
    input->ClearFrameInput();
    Waiting()->Hide(0);
    boot->Update();
    EXPECT_FALSE(IsQuitRequested()) << "the key is no longer going down";
    input->SetKeyState(BootController::kBackKey, false);
    input->SetKeyState(BootController::kBackKey, true);
    boot->Update();
    EXPECT_TRUE(IsQuitRequested());
    SetGlobalManager(kInputManager, nullptr);
    DeleteObjectImmediately(input);
}
} // namespace
