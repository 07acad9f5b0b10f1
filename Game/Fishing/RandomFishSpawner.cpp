#include "Game/Fishing/RandomFishSpawner.h"

#include <string>

#include "Game/Fishing/Fish.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Resources.h"
#include "Toolkits/Waypoints/hoMove.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

constexpr int32_t kRandomDrawLimit = 9999;
const Vector3 kDecorStart{-100.0f, 0.0f, 0.0f};

void LogDecorProblem(const std::string& line)
{
    OrvelEngine::Debug::LogError(System::String::New("RandomFishSpawner: " + line).Borrow());
}
} // namespace

ORVEL_DEFINE_CLASS(RandomFishSpawner, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "RandomFishSpawner") {}

void RandomFishSpawner::Ctor()
{
    kindBag = managed::Array<int32_t>::New(kKindCount + 1);
    pathBag = managed::Array<int32_t>::New(kPathCount + 1);
    prefabs = managed::Array<GameObject>::New(kKindCount);
    paths = managed::Array<WaypointKit::WaypointPath>::New(kPathCount);
}

void RandomFishSpawner::Start()
{
    Bind();
}

void RandomFishSpawner::Bind()
{
    for (int32_t kind = 0; kind < kKindCount; ++kind)
    {
        const std::string path = kPrefabPrefix + std::to_string(kind);
        Ref<GameObject> prefab = managed::As<GameObject>(OrvelEngine::Resources::Load(System::String::New(path).Borrow()));
        if (prefab == nullptr)
            LogDecorProblem("no fish prefab at the resource path " + path);
        (*prefabs)[kind] = prefab;
    }
    Ref<GameObject> root = GameObject::Find(System::String::New(kPathRoot).Borrow());
    if (!OrvelEngine::Object::op_Implicit(root.Get()))
        LogDecorProblem(std::string("no path root ") + kPathRoot);
    for (int32_t i = 0; root != nullptr && i < kPathCount; ++i)
    {
        const std::string name = kPathPrefix + std::to_string(i + 1);
        Ref<OrvelEngine::Transform> child = root->get_transform()->Find(System::String::New(name).Borrow());
        Ref<WaypointKit::WaypointPath> path = child != nullptr ? child->GetComponent<WaypointKit::WaypointPath>() : nullptr;
        if (path == nullptr)
            LogDecorProblem("no path " + name + " under " + kPathRoot);
        (*paths)[i] = path;
    }
    Shuffle(kindBag);
    Shuffle(pathBag);
    instance = this;
}

// A draw without repeats over a swap map: slot g takes what the map holds for g (g itself when nothing), and the
// map then remembers for g the value of the shrinking range's last slot.
void RandomFishSpawner::Shuffle(managed::Array<int32_t>* bag)
{
    const int32_t n = managed::NullCheck(bag)->get_Length();
    if (n < 1)
        return;
    Ref<System::Collections::Generic::Dictionary<int32_t, int32_t>> swaps =
        managed::New<System::Collections::Generic::Dictionary<int32_t, int32_t>>();
    for (int32_t i = 0; i < n - 1; ++i)
    {
        const int32_t d = OrvelEngine::Random::Range(0, kRandomDrawLimit);
        const int32_t f = n - 1 - i;
        const int32_t g = d % f;
        int32_t value = 0;
        (*bag)[i] = swaps->TryGetValue(g, value) ? value : g;
        int32_t last = 0;
        swaps->set_Item(g, swaps->TryGetValue(f - 1, last) ? last : f - 1);
    }
    (*bag)[n - 1] = 0;
}

int32_t RandomFishSpawner::NextFromBag(managed::Array<int32_t>* bag)
{
    const int32_t n = managed::NullCheck(bag)->get_Length();
    if (n < 2)
        return 0;
    int32_t& cursor = (*bag)[n - 1];
    // A cursor outside the bag (a bag filled by hand) starts a fresh round rather than reading past the values.
    if (cursor < 0 || cursor >= n - 1)
        Shuffle(bag);
    const int32_t value = (*bag)[cursor];
    ++cursor;
    return value;
}

int32_t RandomFishSpawner::GroupSize(int32_t kind)
{
    if (kind == 2 || kind == 3 || kind == 5)
        return OrvelEngine::Random::Range(2, 6);
    return 1;
}

Ref<System::Collections::Generic::List<Fish>> RandomFishSpawner::SpawnRandom()
{
    const int32_t kind = NextFromBag(kindBag);
    const int32_t pathIndex = NextFromBag(pathBag);
    const int32_t count = GroupSize(kind);
    Ref<System::Collections::Generic::List<Fish>> made = managed::New<System::Collections::Generic::List<Fish>>();
    Ref<GameObject> prefab = (*prefabs)[kind];
    Ref<WaypointKit::WaypointPath> path = (*paths)[pathIndex];
    if (prefab == nullptr || path == nullptr)
    {
        LogDecorProblem("kind " + std::to_string(kind) + " or path " + std::to_string(pathIndex) + " is missing: nothing spawned");
        return made;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<GameObject> copy = managed::As<GameObject>(OrvelEngine::Object::Instantiate(prefab.Get()));
        copy->get_transform()->set_position(kDecorStart);
        Ref<WaypointKit::hoMove> mover = copy->GetComponent<WaypointKit::hoMove>();
        if (mover != nullptr)
        {
            mover->SetPath(path);
            Ref<managed::Array<OrvelEngine::Transform>> points = path->waypoints;
            Ref<managed::Array<float>> waits = managed::Array<float>::New(points != nullptr ? points->get_Length() : 1);
            if (waits->get_Length() > 0)
                (*waits)[0] = MemberDelay(kind, i);
            mover->waitTimes = waits;
        }
        Ref<Fish> fish = copy->GetComponent<Fish>();
        if (fish != nullptr)
            made->Add(fish);
    }
    return made;
}
