// The shop's page fill against its floor: FillPages laying 60 entries out on 10 parked pages of 6 slots (pages taken
// back by name, moved and shown; slots found, shown and their views given their entries) against the same engine
// calls made directly on the same objects (finds, parenting, placing, showing, the five parts' texts and sprites).
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <string>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Data/ShopModel.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;
namespace shop = ShopPanelLayout;

constexpr int32_t kPagesBenchEntries = 60;
constexpr int32_t kPagesBenchSlots = 6;
constexpr int32_t kPagesBenchPages = kPagesBenchEntries / kPagesBenchSlots;

Ref<GameObject> PagesBenchChild(GameObject* parent, const std::string& name)
{
    Ref<GameObject> child = managed::New<GameObject>(String::New(name));
    if (parent != nullptr)
    {
        Ref<Transform> parentTransform = parent->get_transform();
        child->get_transform()->set_parent(parentTransform);
    }
    return child;
}

Ref<GameObject> PagesBenchFind(GameObject* parent, const std::string& name)
{
    Ref<Transform> found = parent->get_transform()->Find(String::New(name).Borrow());
    return found->get_gameObject();
}

// The engine, the shop panel built as its prefab lays tab 1 out, and 60 kind-1 entries in the model; the pages
// made once by a first fill.
struct PagesBenchScene
{
    pexabench::Engine engine{"shop-pages-bench"};
    Ref<ShopPanel> panel;

    PagesBenchScene()
    {
        Ref<GameObject> rootObject = PagesBenchChild(nullptr, "UI Root");
        Ref<PexaRoot> root = rootObject->AddComponent<PexaRoot>();
        SceneRoot::get_Instance()->set_UIRoot(root);
        Ref<GameObject> container = PagesBenchChild(rootObject, PanelPaths::kContainer);
        Ref<GameObject> panelObject = PagesBenchChild(container, shop::kPrefabName);
        panelObject->AddComponent<PexaPanel>();
        Ref<GameObject> pageRoot = PagesBenchChild(panelObject, shop::kPageRoots[0]);
        Ref<GameObject> scroll = PagesBenchChild(pageRoot, "Scroll");
        scroll->AddComponent<PexaPanel>();
        scroll->AddComponent<PexaScrollArea>();
        Ref<GameObject> page = PagesBenchChild(pageRoot, "Template");
        page->SetActive(false);
        for (int32_t i = 1; i <= kPagesBenchSlots; ++i)
        {
            Ref<GameObject> slot = PagesBenchChild(page, shop::kSlotPrefix + std::to_string(i));
            for (const char* sprite : {shop::kIcon, shop::kBadge})
                PagesBenchChild(slot, sprite)->AddComponent<PexaSprite>();
            for (const char* label : {shop::kName, shop::kAmount, shop::kPrice})
                PagesBenchChild(slot, label)->AddComponent<UILabel>();
        }
        PagesBenchChild(pageRoot, "Spares");
        panel = panelObject->AddComponent<ShopPanel>();
        panel->EnsureInit();
        Ref<ShopModel> model = ShopModel::get_Instance();
        for (int32_t i = 0; i < kPagesBenchEntries; ++i)
        {
            Ref<ShopItem> item = managed::New<ShopItem>();
            item->ProductId = i;
            item->Name = String::New("Gold " + std::to_string(i));
            item->Icon1 = String::New("icon");
            item->Icon2 = String::New("badge");
            model->get_ListKind1()->Add(item);
        }
        Fill(kPagesBenchEntries);
        Park();
    }
    void Fill(int32_t count)
    {
        panel->FillPages(1, panel->page1Scroll, panel->page1Spares, panel->page1Prefab, count, kPagesBenchSlots, 0.0f,
                         shop::kPageWidth);
    }
    // Every page back under the spares, the container hidden.
    void Park()
    {
        panel->page1Scroll->SetActive(false);
        Fill(0);
    }
};

PagesBenchScene& PagesScene()
{
    static PagesBenchScene scene;
    return scene;
}

void BM_FillTenParkedPagesOfSixSlots(benchmark::State& state)
{
    PagesBenchScene& scene = PagesScene();
    for (auto _ : state)
    {
        scene.Fill(kPagesBenchEntries);
        state.PauseTiming();
        scene.Park();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillTenParkedPagesOfSixSlots);

void BM_SameEngineCallsDirectly(benchmark::State& state)
{
    PagesBenchScene& scene = PagesScene();
    Ref<GameObject> container = scene.panel->page1Scroll;
    Ref<GameObject> spares = scene.panel->page1Spares;
    Ref<Transform> containerTransform = container->get_transform();
    Ref<Transform> sparesTransform = spares->get_transform();
    Ref<AtlasManager> atlases = AtlasManager::get_Instance();
    Ref<String> text = String::New("Gold 1");
    Ref<String> sprite = String::New("icon");
    for (auto _ : state)
    {
        container->SetActive(true);
        for (int32_t j = 1; j <= kPagesBenchPages; ++j)
        {
            Ref<GameObject> page = PagesBenchFind(spares, shop::kPagePrefix + std::to_string(j));
            Ref<Transform> place = page->get_transform();
            place->set_parent(containerTransform);
            place->set_localScale(OrvelEngine::Vector3(1.0f, 1.0f, 1.0f));
            place->set_localPosition(OrvelEngine::Vector3(float(j - 1) * shop::kPageWidth, 0.0f, 0.0f));
            page->SetActive(true);
            for (int32_t i = 1; i <= kPagesBenchSlots; ++i)
            {
                Ref<GameObject> slot = PagesBenchFind(page, shop::kSlotPrefix + std::to_string(i));
                slot->SetActive(true);
                for (const char* label : {shop::kName, shop::kAmount, shop::kPrice})
                    PagesBenchFind(slot, label)->GetComponent<UILabel>()->set_text(text);
                for (const char* part : {shop::kIcon, shop::kBadge})
                    atlases->SetSprite(PagesBenchFind(slot, part)->GetComponent<PexaSprite>().Borrow(), sprite, false);
            }
        }
        state.PauseTiming();
        for (int32_t j = 1; j <= kPagesBenchPages; ++j)
        {
            Ref<GameObject> page = PagesBenchFind(container, shop::kPagePrefix + std::to_string(j));
            page->SetActive(false);
            page->get_transform()->set_parent(sparesTransform);
        }
        container->SetActive(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SameEngineCallsDirectly);
} // namespace

ORVEL_BENCHMARK_MAIN();
