// The lobby menu's panels against their floors: the mailbox list rebuilt for 100 mails from its pooled rows
// (MailPanel.RebuildList: each row found by name, re-parented, placed, shown and refilled) against the same engine
// calls made directly on the rows; a bar button moved between two slots (LobbyMenuBar.SetButtonSlotByName with its
// LayoutButtons) against a bare loop of nine activations and position sets. Indicative figures: run an optimised
// build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/GameState.h"
#include "Game/Data/MailModel.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Panels/LobbyMenuBar.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/Lobby/LobbyPanelsTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "Toolkits/UI/PexaRoot.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

constexpr int32_t kBenchMails = 100;

struct LobbyBenchScene
{
    pexabench::Engine engine{"lobby-panels-bench"};
    Ref<MailPanel> mail;
    Ref<LobbyMenuBar> menu;

    LobbyBenchScene()
    {
        sampletables::Load();
        GameState::get_Instance()->set_SceneState(2);
        Ref<MailModel> model = MailModel::get_Instance();
        for (int32_t i = 0; i < kBenchMails; ++i)
        {
            Ref<MailRecord> record = managed::New<MailRecord>();
            record->id = i + 1;
            record->state = uint8_t(i % 3);
            record->title = String::New(("Mail " + std::to_string(i + 1)).c_str());
            record->subtitle = String::New("From the crew");
            model->AddEntry(record);
        }
        mail = moneypanelstest::Place<MailPanel>(lobbypanelstest::FillMail);
        mail->RebuildList();  // the rows, made once
        Ref<GameObject> rootObject = managed::New<GameObject>(String::New("UIRoot"));
        SceneRoot::get_Instance()->set_UIRoot(rootObject->AddComponent<PexaRoot>().Borrow());
        Ref<GameObject> barObject = managed::New<GameObject>(String::New(LobbyMenuBarLayout::kBarPath));
        barObject->get_transform()->SetParent(rootObject->get_transform().Borrow(), false);
        lobbypanelstest::FillMenuBar(barObject);
        menu = LobbyMenuBar::get_Instance();
        menu->EnsureInit();
    }
};

LobbyBenchScene& LobbyScene()
{
    static LobbyBenchScene scene;
    return scene;
}

void BM_MailListRebuildOf100PooledRows(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    for (auto _ : state)
        scene.mail->RebuildList();
}
BENCHMARK(BM_MailListRebuildOf100PooledRows);

// The floor: the same rows found by name, re-parented, placed, shown and their two labels written, directly.
void BM_100RowsFoundPlacedAndWrittenDirectly(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<Transform> list = scene.mail->listRoot->get_transform();
    Ref<MailModel> model = MailModel::get_Instance();
    for (auto _ : state)
        for (int32_t i = 1; i <= kBenchMails; ++i)
        {
            Ref<Transform> row = list->Find(String::New(("Item" + std::to_string(i)).c_str()).Borrow());
            row->set_parent(list.Get());
            row->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
            row->set_localPosition(Vector3{0.0f, 140.0f - 85.0f * float(i - 1), 0.0f});
            row->get_gameObject()->SetActive(true);
            Ref<MailEntry> entry = model->GetEntryAt(i - 1);
            row->Find(String::New(MailPanelLayout::kRowTitle).Borrow())->get_gameObject()->GetComponent<UILabel>()->set_text(entry->Title);
            row->Find(String::New(MailPanelLayout::kRowSecondText).Borrow())
                ->get_gameObject()
                ->GetComponent<UILabel>()
                ->set_text(entry->Subtitle);
        }
}
BENCHMARK(BM_100RowsFoundPlacedAndWrittenDirectly);

void BM_BarButtonMovedBetweenSlots(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<String> mailButton = String::New(LobbyMenuBarLayout::kMailButtonName);
    int32_t slot = 0;
    for (auto _ : state)
    {
        scene.menu->SetButtonSlotByName(mailButton.Get(), slot);
        slot = slot == 0 ? 3 : 0;
    }
}
BENCHMARK(BM_BarButtonMovedBetweenSlots);

// The floor: nine activations and position sets on the bar's buttons.
void BM_NineBareActivationsAndPositionSets(benchmark::State& state)
{
    LobbyBenchScene& scene = LobbyScene();
    Ref<Transform> page = scene.menu->barPage->get_transform();
    std::vector<Ref<Transform>> buttons;
    for (const char* name : LobbyMenuBarLayout::kBarButtonNames)
        buttons.push_back(page->Find(String::New((std::string(LobbyMenuBarLayout::kButtonPrefix) + name).c_str()).Borrow()));
    for (auto _ : state)
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            buttons[i]->get_gameObject()->SetActive(i < 4);
            buttons[i]->set_localPosition(Vector3{-200.0f - 125.0f * float(i), 65.0f, 0.0f});
        }
}
BENCHMARK(BM_NineBareActivationsAndPositionSets);
} // namespace

ORVEL_BENCHMARK_MAIN();
