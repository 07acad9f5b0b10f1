#include <gtest/gtest.h>

#include <functional>

#include "Platform/Bcl/Exceptions.h"
#include "Tests/Toolkits/Pools/PoolTestSupport.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/PreRuntimePoolItem.h"

namespace pooltest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using PoolKit::PoolCreatedCallback;
using PoolKit::PoolRegistry;
using PoolKit::PoolTable;
using PoolKit::PrefabStock;
using PoolKit::SpawnPool;
using System::String;

namespace
{
std::vector<std::string> s_Watched;

void WatchFirst(SpawnPool* pool)
{
    s_Watched.push_back("first " + PoolTest::NameOf(pool->get_gameObject().Get()));
}
void WatchSecond(SpawnPool* pool)
{
    s_Watched.push_back("second " + PoolTest::NameOf(pool->get_gameObject().Get()));
}

// The exception a call raises: its class and message.
template <typename E>
std::string RaisedMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_TRUE(managed::Is<E>(e.Object())) << e.what();
        return e.Object()->get_Message()->ToUtf8();
    }
    ADD_FAILURE() << "no exception";
    return std::string();
}
} // namespace

TEST_F(PoolTest, CreatedPoolsRegisterUnderTheNameWithoutTheSuffix)
{
    PoolTable* table = PoolRegistry::get_Table();
    Ref<SpawnPool> made = table->CreatePool(String::New("Shots").Get());
    EXPECT_EQ(NameOf(made->get_gameObject().Get()), "ShotsPool");
    Ref<SpawnPool> suffixed = table->CreatePool(String::New("CoinsPool").Get());
    EXPECT_EQ(NameOf(suffixed->get_gameObject().Get()), "CoinsPoolPool");
    EXPECT_EQ(table->get_Item(String::New("Shots").Get()).Get(), made.Get());
    EXPECT_EQ(table->get_Item(String::New("Coins").Get()).Get(), suffixed.Get());

    // On an existing owner: the owner keeps its name; a taken name gives nothing.
    Ref<GameObject> owner = NewObject("Stage");
    Ref<SpawnPool> owned = table->CreatePool(String::New("Fish").Get(), owner.Get());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(NameOf(owner.Get()), "Stage");
    EXPECT_TRUE(owned->Name->EqualsUtf8("Fish"));
    EXPECT_TRUE(table->ContainsKey(String::New("Fish").Get()));
    EXPECT_EQ(table->CreatePool(String::New("FishPool").Get(), NewObject("Other").Get()), nullptr);
    EXPECT_EQ(log.Count("PoolTable: the name 'FishPool' is taken as 'Fish'."), 1u);
    EXPECT_EQ(log.Count("PoolTable: a pool named 'Fish' already exists."), 1u);
    EXPECT_TRUE(table->IsNameFree(String::New("Nets").Get()));
    EXPECT_EQ(table->ToString_Impl()->ToUtf8(), "[Shots, Coins, Fish]");
    EXPECT_EQ(RaisedMessage<System::Collections::Generic::KeyNotFoundException>(
                  [&] { table->get_Item(String::New("Nets").Get()); }),
              "No pool named 'Nets' is registered. Registered pools: [Shots, Coins, Fish]");
}

TEST_F(PoolTest, WatchersHearEveryRegistrationOfTheirNameUntilUnwatched)
{
    PoolTable* table = PoolRegistry::get_Table();
    s_Watched.clear();
    Ref<PoolCreatedCallback> first = PoolCreatedCallback::Create<&WatchFirst>();
    Ref<PoolCreatedCallback> second = PoolCreatedCallback::Create<&WatchSecond>();
    table->WatchCreation(String::New("Nets").Get(), first.Get());
    table->WatchCreation(String::New("Nets").Get(), second.Get());
    table->CreatePool(String::New("Others").Get());
    Ref<SpawnPool> nets = table->CreatePool(String::New("Nets").Get());
    EXPECT_EQ(s_Watched, (std::vector<std::string>{"first NetsPool", "second NetsPool"}));

    // The next scene's pool of the same name is heard again.
    OrvelEngine::Object::DestroyImmediate(nets->get_gameObject().Get());
    EXPECT_FALSE(table->ContainsKey(String::New("Nets").Get()));
    Ref<GameObject> next = NewObject("NextScene");
    table->CreatePool(String::New("Nets").Get(), next.Get());
    EXPECT_EQ(s_Watched.size(), 4u);
    EXPECT_EQ(s_Watched.back(), "second Nets");  // the owner carries the pool's name while it starts
    EXPECT_EQ(NameOf(next.Get()), "NextScene");

    // The emptied entry stays and calls nothing.
    table->UnwatchCreation(String::New("Nets").Get(), first.Get());
    table->UnwatchCreation(String::New("Nets").Get(), second.Get());
    table->DestroyAllPools();
    RunFrame();
    table->CreatePool(String::New("Nets").Get());
    EXPECT_EQ(s_Watched.size(), 4u);
    EXPECT_EQ(RaisedMessage<System::Collections::Generic::KeyNotFoundException>(
                  [&] { table->UnwatchCreation(String::New("Seals").Get(), first.Get()); }),
              "No creation watch for the pool 'Seals' exists, so none can be removed.");
}

TEST_F(PoolTest, DestroyingAllPoolsEmptiesTheTableAtOnceAndTheirTeardownsReport)
{
    PoolTable* table = PoolRegistry::get_Table();
    Ref<SpawnPool> a = NewPool("AlphaPool");
    Ref<SpawnPool> b = NewPool("Beta");
    Ref<GameObject> aObject = a->get_gameObject();
    ASSERT_EQ(table->get_Count(), 2);
    EXPECT_TRUE(a->Name->EqualsUtf8("Alpha"));

    table->DestroyAllPools();
    EXPECT_EQ(table->get_Count(), 0);
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(a.Get()));  // components go at the end of the frame
    RunFrame();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(a.Get()));
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(aObject.Get()));
    EXPECT_EQ(log.Count("PoolTable: no pool named 'Alpha' is registered here."), 1u);
    EXPECT_EQ(log.Count("PoolTable: no pool named 'Beta' is registered here."), 1u);

    EXPECT_FALSE(table->DestroyPool(String::New("Alpha").Get()));
    Ref<SpawnPool> c = NewPool("Gamma");
    Ref<GameObject> cObject = c->get_gameObject();
    EXPECT_TRUE(table->DestroyPool(String::New("Gamma").Get()));
    RunFrame();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(cObject.Get()));
    EXPECT_EQ(table->get_Count(), 0);
}

TEST_F(PoolTest, ASecondPoolOfATakenNameStaysOutAndItsTeardownLeavesTheFirst)
{
    PoolTable* table = PoolRegistry::get_Table();
    Ref<SpawnPool> first = NewPool("Twin");
    Ref<SpawnPool> second = NewPool("Twin (copy)", "Twin");
    EXPECT_EQ(log.Count("PoolTable: a pool named 'Twin' is already registered; this one stays out."), 1u);
    EXPECT_EQ(table->get_Item(String::New("Twin").Get()).Get(), first.Get());
    // Still usable when referenced directly.
    Ref<Transform> prefab = NewPrefab("Egg");
    EXPECT_NE(second->Spawn(prefab.Get()), nullptr);

    OrvelEngine::Object::DestroyImmediate(second->get_gameObject().Get());
    EXPECT_EQ(log.Count("PoolTable: no pool named 'Twin' is registered here."), 1u);
    EXPECT_EQ(table->get_Item(String::New("Twin").Get()).Get(), first.Get());
}

TEST_F(PoolTest, TheTablesChangingMembersRaiseNotImplemented)
{
    PoolTable* table = PoolRegistry::get_Table();
    Ref<SpawnPool> pool = NewPool("Fixed");
    const std::function<void()> changes[] = {
        [&] { table->Add(String::New("X").Get(), pool.Get()); },
        [&] { table->Remove(String::New("Fixed").Get()); },
        [&] { table->set_Item(String::New("Fixed").Get(), pool.Get()); },
        [&] { table->Clear(); },
        [&] { table->get_Keys(); },
        [&] { table->get_Values(); },
        [&] { table->CopyTo(managed::Array<System::Object>::New(1).Get(), 0); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(RaisedMessage<System::NotImplementedException>(change),
                  "The pool table is read-only: pools join and leave it on their own.");
    EXPECT_EQ(table->get_Count(), 1);
    EXPECT_TRUE(table->get_IsReadOnly());
    size_t pairs = 0;
    for (auto pair : *table)
        pairs += pair.value.Get() == pool.Get() ? 1 : 0;
    EXPECT_EQ(pairs, 1u);
}

TEST_F(PoolTest, PrePlacedItemsJoinTheirPoolIdleOrLiveWhenTheSceneStarts)
{
    Ref<SpawnPool> pool = NewPool("Reef");
    Ref<Transform> prefab = NewPrefab("Shell");
    Ref<PrefabStock> stock = NewStock(prefab.Get(), 1);
    pool->AddStock(stock.Get());

    struct Case
    {
        const char* object;
        const char* poolName;
        bool despawn;
        bool keepParent;
    };
    const Case cases[] = {{"PlacedIdle", "Reef", true, false},
                          {"PlacedLive", "Reef", false, true},
                          {"Lost", "Lagoon", true, false}};
    std::vector<Ref<GameObject>> placed;
    for (const Case& c : cases)
    {
        Ref<GameObject> object = NewObject(c.object);
        Ref<PoolKit::PreRuntimePoolItem> item = object->AddComponent<PoolKit::PreRuntimePoolItem>();
        item->PoolName = String::New(c.poolName);
        item->PrefabName = String::New("Shell");
        item->DespawnOnStart = c.despawn;
        item->KeepOwnParent = c.keepParent;
        placed.push_back(object);
    }
    RunFrame();
    // Idle: deactivated, under the root, numbered after the preloaded one.
    EXPECT_EQ(NameOf(placed[0].Get()), "PlacedIdle002");
    EXPECT_FALSE(placed[0]->get_activeSelf());
    EXPECT_EQ(placed[0]->get_transform()->get_parent().Get(), pool->Root.Get());
    EXPECT_TRUE(stock->Idle->Contains(placed[0]->get_transform()));
    // Live: in the pool's live list, parent kept, and a despawn returns it like any instance.
    EXPECT_TRUE(pool->IsLive(placed[1]->get_transform().Get()));
    EXPECT_EQ(placed[1]->get_transform()->get_parent(), nullptr);
    pool->Despawn(placed[1]->get_transform().Get());
    EXPECT_EQ(stock->Idle->get_Count(), 3);
    // No such pool: reported, nothing else.
    EXPECT_EQ(log.Count("PreRuntimePoolItem Lost: no pool named 'Lagoon' to join."), 1u);
    EXPECT_EQ(NameOf(placed[2].Get()), "Lost");

    // Adopting into a prefab name the pool has no stock for.
    pool->Adopt(placed[2]->get_transform().Get(), String::New("Pearl").Get(), true, true);
    EXPECT_EQ(log.Count("SpawnPool Reef: no stock of the prefab 'Pearl' to adopt into."), 1u);
    EXPECT_TRUE(placed[2]->get_activeSelf());
}

TEST_F(PoolTest, PoolObjectToolsSetAndReadTheActiveStateAndRefuseNull)
{
    Ref<GameObject> parent = NewObject("Parent");
    Ref<GameObject> child = NewObject("Child");
    child->get_transform()->SetParent(parent->get_transform().Get());
    PoolKit::PoolObjectTools::SetActive(parent.Get(), false);
    EXPECT_FALSE(parent->get_activeSelf());
    EXPECT_FALSE(PoolKit::PoolObjectTools::IsActive(child.Get()));  // in the hierarchy
    PoolKit::PoolObjectTools::SetActive(parent.Get(), true);
    EXPECT_TRUE(PoolKit::PoolObjectTools::IsActive(child.Get()));
    RaisedMessage<System::NullReferenceException>([] { PoolKit::PoolObjectTools::IsActive(nullptr); });
    RaisedMessage<System::NullReferenceException>([] { PoolKit::PoolObjectTools::SetActive(nullptr, true); });
}
} // namespace pooltest
