// The lobby's and the table's per-event costs against their floors: a relayed chat line on a full 50-line log
// (ChatPanel.OnMessage13, which rebuilds the shown log from its kept lines) against one append to the same text log
// and against the fair floor of a clear and 50 appends, which is the least the rebuild asks;
// the room page's per-frame scaling of 20 entries (RoomPage.Update) against 20 bare scale sets on the same
// transforms. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Shell/ChatPanel.h"
#include "Game/Shell/RoomPage.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaScrollingTextLog.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;

constexpr int32_t kLobbyBenchRooms = 20;

Ref<GameObject> LobbyBenchChild(GameObject* parent, const std::string& name)
{
    Ref<GameObject> child = managed::New<GameObject>(String::New(name));
    if (parent != nullptr)
        child->get_transform()->set_parent(parent->get_transform().Borrow());
    return child;
}

// The engine; a chat panel at the online table whose log is full (its seats have no bubbles, so a line costs its
// log alone); a room page over 20 entries in a row, one step apart.
struct LobbyBenchScene
{
    pexabench::Engine engine{"lobby-bench"};
    Ref<ChatPanel> chat;
    Ref<PexaScrollingTextLog> log;
    Ref<RoomPage> page;

    LobbyBenchScene()
    {
        Ref<GameObject> table = LobbyBenchChild(nullptr, "Table");
        table->SetActive(false);
        Ref<FishingSceneController> scene = table->AddComponent<FishingSceneController>();
        scene->seatViews = managed::Array<SeatView>::New(4);
        Ref<GameState> game = GameState::get_Instance();
        game->set_SceneState(1);
        Ref<GameObject> panel = LobbyBenchChild(nullptr, ChatPanel::kPrefabName);
        Ref<GameObject> logObject = LobbyBenchChild(panel, ChatPanel::kLogName);
        log = logObject->AddComponent<PexaScrollingTextLog>();
        log->textLabel = LobbyBenchChild(logObject, "Text")->AddComponent<UILabel>();
        log->historyLimit = ChatPanel::kLogLines;
        chat = panel->AddComponent<ChatPanel>();
        chat->chatLog = log;
        chat->fishingScene = scene;
        for (int32_t i = 0; i < ChatPanel::kLogLines; ++i)
            chat->OnMessage13(1, String::New("line " + std::to_string(i)).Borrow(), String::New("").Borrow());

        Ref<GameObject> pageObject = LobbyBenchChild(nullptr, "RoomGrid");
        page = pageObject->AddComponent<RoomPage>();
        page->entries = managed::Array<Transform>::New(kLobbyBenchRooms);
        for (int32_t i = 0; i < kLobbyBenchRooms; ++i)
        {
            Ref<Transform> entry = LobbyBenchChild(pageObject, RoomPage::kEntryPrefix + std::to_string(i))->get_transform();
            entry->set_localPosition(OrvelEngine::Vector3(float(i) * RoomPage::kEntryStep, 0.0f, 0.0f));
            (*page->entries)[i] = entry;
        }
    }
};

LobbyBenchScene& LobbyScene()
{
    static LobbyBenchScene scene;
    return scene;
}

void BM_ChatLineOnAFullLog(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<String> text = String::New("a relayed line");
    Ref<String> tag = String::New("");
    for (auto _ : state)
        scene.chat->OnMessage13(1, text.Get(), tag.Get());
}
BENCHMARK(BM_ChatLineOnAFullLog);

void BM_OneAppendToTheLog(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<String> text = String::New("> Bo: a relayed line");
    for (auto _ : state)
        scene.log->AppendAndScroll(text.Get());
}
BENCHMARK(BM_OneAppendToTheLog);

// The fair floor: what the panel must do for a line on a full log, clear it and append the kept lines again.
void BM_ClearAndFiftyAppendsToTheLog(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<String> text = String::New("> Bo: a relayed line");
    for (auto _ : state)
    {
        scene.log->Clear();
        for (int32_t i = 0; i < ChatPanel::kLogLines; ++i)
            scene.log->AppendAndScroll(text.Get());
    }
}
BENCHMARK(BM_ClearAndFiftyAppendsToTheLog);

void BM_RoomPageUpdateOfTwentyEntries(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    for (auto _ : state)
        scene.page->Update();
}
BENCHMARK(BM_RoomPageUpdateOfTwentyEntries);

void BM_TwentyBareScaleSets(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<managed::Array<Transform>> entries = scene.page->entries;
    for (auto _ : state)
        for (int32_t i = 0; i < entries->get_Length(); ++i)
            (*entries)[i]->set_localScale(OrvelEngine::Vector3(0.8f, 0.8f, 0.8f));
}
BENCHMARK(BM_TwentyBareScaleSets);
} // namespace

ORVEL_BENCHMARK_MAIN();
