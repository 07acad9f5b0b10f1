// The sprite toolkit's resource table and its virtual list against their floors: a key looked up in a settings
// table of 1,000 entries and its holder loaded, against a hash map from key to resource path and the same engine
// load (the table walk's share); and one update of a 10,000-entry virtual list scrolled by one item (a pooled item
// recycled to the back, its texts, swatch and place written) against a bare loop writing the same item's
// transform and texts. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/Player/ResourceManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoVirtualList.h"
#include "Toolkits/Skrimkit/Settings/skrimSettings.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using namespace Skrimkit;

constexpr int32_t kEntries = 1000, kListEntries = 10000;
constexpr float kItemWidth = 0.5f;

Ref<GameObject> NewObject(const std::string& name, OrvelEngine::Transform* parent = nullptr)
{
    Ref<GameObject> made = managed::New<GameObject>(System::String::New(name));
    if (parent != nullptr)
        made->get_transform()->set_parent(parent);
    return made;
}

std::string Key(int32_t i)
{
    return "sprite-collection-" + std::to_string(i);
}

struct DemoWorld
{
    pexabench::Engine engine{"sprite-demos-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll", "Assembly-CSharp-firstpass.dll"}};
    ResourceManager* resources = pexabench::Create<ResourceManager>();
    Ref<skrimSettings> settings;
    Ref<GameObject> target;
    std::unordered_map<std::string, std::string> paths;
    Ref<skrimUIDemoVirtualList> list;
    Ref<skrimUIScrollableArea> area;

    DemoWorld()
    {
        SetGlobalManager(kResourceManager, resources);
        target = NewObject("Target");
        settings = OrvelEngine::ScriptableObject::CreateInstance<skrimSettings>();
        settings->resources = managed::Array<skrimResourceEntry>::New(kEntries);
        for (int32_t i = 0; i < kEntries; ++i)
        {
            Ref<skrimResourceEntry> entry = managed::New<skrimResourceEntry>();
            entry->resourceId = System::String::New(Key(i));
            entry->resourcePath = System::String::New("holder" + std::to_string(i));
            (*settings->resources)[i] = entry;
            Ref<skrimResourceHolder> holder = OrvelEngine::ScriptableObject::CreateInstance<skrimResourceHolder>();
            holder->target = target;
            resources->GetContainer().insert({"skrimkit/holder" + std::to_string(i), PPtr<Object>(holder->instanceID)});
            paths[Key(i)] = "holder" + std::to_string(i);
        }
        skrimSettings::instance = settings;
        BuildList();
    }

    void BuildList()
    {
        Ref<GameObject> prototype = NewObject("Item");
        Ref<skrimUILayout> item = prototype->AddComponent<skrimUILayout>();
        item->bMax = Vector3(kItemWidth, 0.2f, 0);
        for (const char* child : {"Name", "CountA", "CountB"})
            NewObject(child, prototype->get_transform().Get())->AddComponent<skrimTextMesh>();
        NewObject("Swatch", prototype->get_transform().Get())->AddComponent<skrimSprite>();
        Ref<GameObject> window = NewObject("Area");
        area = window->AddComponent<skrimUIScrollableArea>();
        area->contentContainer = NewObject("Content", window->get_transform().Get());
        area->set_VisibleAreaLength(4.0f);
        Ref<GameObject> label = NewObject("Count");
        Ref<GameObject> owner = NewObject("List");
        owner->SetActive(false);
        list = owner->AddComponent<skrimUIDemoVirtualList>();
        list->itemPrototype = item;
        list->scrollArea = area;
        list->countLabel = label->AddComponent<skrimTextMesh>();
        owner->SetActive(true);
        // The benchmark's frames run updates only: the list starts here (its pool, then 100 entries).
        list->Start();
        list->SetItemCount(kListEntries);
    }
};

DemoWorld& World()
{
    static DemoWorld world;
    return world;
}

void BM_ResourceTableLoadOf1000Entries(benchmark::State& state)
{
    World();
    int32_t i = 0, found = 0;
    for (auto _ : state)
    {
        // Keys spread over the table: on average half of it is walked.
        Ref<System::String> key = System::String::New(Key(i));
        found += ResourceCache::Load<GameObject>(key.Get()) != nullptr ? 1 : 0;
        i = (i + 389) % kEntries;
    }
    if (found != int32_t(state.iterations()))
        state.SkipWithError("a key was not found");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResourceTableLoadOf1000Entries);

// The peer: a hash map from key to path, then the same engine load of the holder and its target.
void BM_HashMapThenTheSameLoad(benchmark::State& state)
{
    DemoWorld& world = World();
    int32_t i = 0, found = 0;
    for (auto _ : state)
    {
        Ref<System::String> key = System::String::New(Key(i));
        auto at = world.paths.find(key->ToUtf8());
        if (at != world.paths.end())
        {
            Ref<OrvelEngine::Object> holder = world.settings->LoadObjectByName(System::String::New(at->second).Get());
            found += managed::As<GameObject>(holder) != nullptr ? 1 : 0;
        }
        i = (i + 389) % kEntries;
    }
    if (found != int32_t(state.iterations()))
        state.SkipWithError("a key was not found");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HashMapThenTheSameLoad);

void BM_VirtualListScrolledOneItemOf10000(benchmark::State& state)
{
    DemoWorld& world = World();
    const float range = kListEntries * kItemWidth - world.area->get_VisibleAreaLength();
    int32_t first = 100;
    for (auto _ : state)
    {
        // One item forward each time, wrapping back in a long jump now and then outside the timing.
        if (first >= kListEntries - 20)
        {
            state.PauseTiming();
            first = 100;
            world.area->set_Value(first * kItemWidth / range);
            state.ResumeTiming();
        }
        ++first;
        world.area->set_Value(first * kItemWidth / range);
    }
    if (world.list->firstShown != first)
        state.SkipWithError("the list did not follow the scroll");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VirtualListScrolledOneItemOf10000);

// The floor: the one recycled item's place, three texts and swatch colour written directly.
void BM_BareItemWrites(benchmark::State& state)
{
    DemoWorld& world = World();
    Ref<OrvelEngine::Transform> item = world.list->shownItems->get_Item(0);
    Ref<skrimTextMesh> texts[3];
    const char* names[3] = {"Name", "CountA", "CountB"};
    for (int k = 0; k < 3; ++k)
        texts[k] = item->Find(System::String::New(names[k]).Get())->GetComponent<skrimTextMesh>();
    Ref<skrimSprite> swatch = item->Find(System::String::New("Swatch").Get())->GetComponent<skrimSprite>();
    int32_t index = 0;
    for (auto _ : state)
    {
        Ref<skrimUIDemoListEntry> entry = world.list->entries->get_Item(index);
        texts[0]->set_text(entry->name.Get());
        texts[1]->set_text(System::String::New("Caught " + std::to_string(entry->firstNumber)).Get());
        texts[2]->set_text(System::String::New("Of " + std::to_string(entry->secondNumber)).Get());
        swatch->set_color(entry->colour);
        item->set_localPosition(Vector3(index * kItemWidth, 0, 0));
        index = (index + 1) % kListEntries;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareItemWrites);
} // namespace

ORVEL_BENCHMARK_MAIN();
