#include <gtest/gtest.h>

#include "Platform/Bcl/Exceptions.h"
#include "ScriptAPI/OrvelException.h"
#include "Tests/Toolkits/Pools/PoolTestSupport.h"
#include "Toolkits/Pools/PoolTable.h"

namespace pooltest
{
using managed::Ref;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using PoolKit::PrefabStock;
using PoolKit::SpawnPool;
using scripttest::ScriptCalls;

namespace
{
void ExpectAt(Transform* instance, Vector3 position, Quaternion rotation)
{
    EXPECT_TRUE(instance->get_position() == position) << instance->get_position().x;
    EXPECT_TRUE(instance->get_rotation() == rotation);
}

// A quarter turn about y (made through the engine, so only once the tests run).
Quaternion Turned()
{
    return Quaternion::Euler(0.0f, 90.0f, 0.0f);
}
} // namespace

TEST_F(PoolTest, TheFirstSpawnOfAPrefabMakesAStockPreloadsOneAndReusesItAtTheOrigin)
{
    Ref<SpawnPool> pool = NewPool("Coins");
    pool->Root->set_position(Vector3(5.0f, 0.0f, 0.0f));
    pool->Root->set_rotation(Turned());
    Ref<Transform> prefab = NewPrefab("Coin");

    Ref<Transform> first = pool->Spawn(prefab.Get());
    ASSERT_NE(first, nullptr);
    Ref<PrefabStock> stock = pool->FindStock(prefab.Get());
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->get_TotalCount(), 1);
    EXPECT_EQ(NameOf(first.Get()), "Coin(Clone)001");
    ExpectAt(first.Get(), Vector3(0.0f, 0.0f, 0.0f), Quaternion::get_identity());
    EXPECT_EQ(first->get_parent().Get(), pool->Root.Get());
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    EXPECT_EQ(ScriptCalls(), std::vector<std::string>{"taken Coin(Clone)001 from Coins"});
    EXPECT_TRUE(pool->IsLive(first.Get()));

    // Nothing idle: a new instance at the root's pose; then an idle one comes back at the origin.
    Ref<Transform> second = pool->Spawn(prefab.Get());
    EXPECT_EQ(NameOf(second.Get()), "Coin(Clone)002");
    ExpectAt(second.Get(), Vector3(5.0f, 0.0f, 0.0f), Turned());
    pool->Despawn(first.Get());
    EXPECT_FALSE(first->get_gameObject()->get_activeSelf());
    Ref<Transform> again = pool->Spawn(prefab.Get(), Vector3(1.0f, 2.0f, 3.0f), Turned());
    EXPECT_EQ(again.Get(), first.Get());
    ExpectAt(again.Get(), Vector3(1.0f, 2.0f, 3.0f), Turned());
    EXPECT_EQ(pool->get_Count(), 2);
    EXPECT_EQ(pool->get_Item(1).Get(), first.Get());
}

TEST_F(PoolTest, AtTheCapRecyclingTakesBackTheOldestAndWithoutItNothingIsSpawned)
{
    for (bool recycle : {true, false})
    {
        SCOPED_TRACE(recycle);
        ScriptCalls().clear();
        Ref<SpawnPool> pool = NewPool(recycle ? "Recycling" : "Capped");
        Ref<Transform> prefab = NewPrefab("Net");
        Ref<PrefabStock> stock = NewStock(prefab.Get());
        stock->CapEnabled = true;
        stock->CapCount = 2;
        stock->CapRecycleOldest = recycle;
        pool->AddStock(stock.Get());
        Ref<Transform> oldest = pool->Spawn(prefab.Get());
        Ref<Transform> newer = pool->Spawn(prefab.Get());
        ScriptCalls().clear();

        Ref<Transform> third = pool->Spawn(prefab.Get());
        if (recycle)
        {
            // The oldest is returned with its notification, then taken again (nothing else was idle).
            EXPECT_EQ(third.Get(), oldest.Get());
            EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"returned Net(Clone)001 to Recycling",
                                                               "taken Net(Clone)001 from Recycling"}));
            EXPECT_EQ(pool->get_Item(0).Get(), newer.Get());
            EXPECT_EQ(pool->get_Item(1).Get(), oldest.Get());
        }
        else
        {
            EXPECT_EQ(third, nullptr);
            EXPECT_TRUE(ScriptCalls().empty());
            EXPECT_EQ(stock->Live->get_Count(), 2);
            EXPECT_EQ(stock->Idle->get_Count(), 0);
        }
        EXPECT_EQ(pool->get_Count(), 2);
        EXPECT_EQ(stock->get_TotalCount(), 2);
    }
}

TEST_F(PoolTest, AnInstanceRecycledWhileAnotherIsIdleIsNoLongerLive)
{
    Ref<SpawnPool> pool = NewPool("Recycling");
    Ref<Transform> prefab = NewPrefab("Net");
    Ref<PrefabStock> stock = NewStock(prefab.Get());
    pool->AddStock(stock.Get());
    Ref<Transform> oldest = pool->Spawn(prefab.Get());
    Ref<Transform> newer = pool->Spawn(prefab.Get());
    Ref<Transform> spare = pool->Spawn(prefab.Get());
    pool->Despawn(spare.Get());
    stock->CapEnabled = true;
    stock->CapCount = 2;
    stock->CapRecycleOldest = true;

    // The idle spare is taken; the recycled oldest waits idle and is not live any more.
    EXPECT_EQ(pool->Spawn(prefab.Get()).Get(), spare.Get());
    EXPECT_FALSE(pool->IsLive(oldest.Get()));
    EXPECT_EQ(pool->SpawnNumberOf(oldest.Get()), 0);
    EXPECT_TRUE(pool->IsLive(newer.Get()));
    EXPECT_TRUE(pool->IsLive(spare.Get()));
    EXPECT_EQ(pool->get_Count(), 2);
}

TEST_F(PoolTest, ThePoolsSettingsPlaceParentScaleAndLayerNewInstances)
{
    Ref<Transform> prefab = NewPrefab("Fish");
    Ref<OrvelEngine::GameObject> fin = NewObject("Fin");
    fin->get_transform()->SetParent(prefab.Get());

    // KeepParent: instances stay where instantiation put them (no parent), also when reused.
    Ref<SpawnPool> keeping = NewPool("Keeping");
    keeping->KeepParent = true;
    keeping->AddStock(NewStock(prefab.Get(), 1).Get());
    Ref<Transform> kept = keeping->Spawn(prefab.Get());
    EXPECT_EQ(kept->get_parent(), nullptr);
    // A given parent wins over every rule.
    Ref<OrvelEngine::GameObject> holder = NewObject("Holder");
    Ref<Transform> held = keeping->Spawn(prefab.Get(), holder->get_transform().Get());
    EXPECT_EQ(held->get_parent().Get(), holder->get_transform().Get());

    // ResetScale under a scaled root; InheritLayer down to the children.
    Ref<SpawnPool> shaping = NewPool("Shaping");
    shaping->Root->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    shaping->get_gameObject()->set_layer(5);
    shaping->ResetScale = true;
    shaping->InheritLayer = true;
    Ref<Transform> shaped = shaping->Spawn(prefab.Get());
    EXPECT_TRUE(shaped->get_localScale() == Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(shaped->get_gameObject()->get_layer(), 5);
    EXPECT_EQ(shaped->GetChild(0)->get_gameObject()->get_layer(), 5);

    Ref<SpawnPool> plain = NewPool("Plain");
    plain->Root->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    Ref<Transform> unshaped = plain->Spawn(prefab.Get());
    EXPECT_NEAR(unshaped->get_localScale().x, 0.5f, 1e-5f);  // the world scale stays
    EXPECT_EQ(unshaped->GetChild(0)->get_gameObject()->get_layer(), 0);
}

TEST_F(PoolTest, SpawningByNameGoesThroughTheTemplatesAndAnUnknownNameRaises)
{
    Ref<SpawnPool> pool = NewPool("Named");
    Ref<Transform> prefab = NewPrefab("Bullet");
    pool->AddStock(NewStock(prefab.Get(), 1).Get());
    Ref<OrvelEngine::GameObject> holder = NewObject("Holder");

    Ref<Transform> byName = pool->Spawn(System::String::New("Bullet").Get(), holder->get_transform().Get());
    EXPECT_EQ(NameOf(byName.Get()), "Bullet(Clone)001");
    EXPECT_EQ(byName->get_parent().Get(), holder->get_transform().Get());
    EXPECT_EQ(pool->Templates->get_Item(System::String::New("Bullet").Get()).Get(), prefab.Get());
    try
    {
        pool->Spawn(System::String::New("Missile").Get());
        ADD_FAILURE() << "no exception";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_TRUE(managed::Is<System::Collections::Generic::KeyNotFoundException>(e.Object()));
        EXPECT_EQ(e.Object()->get_Message()->ToUtf8(), "No template named 'Missile' in this pool. Templates: [Bullet]");
    }
    EXPECT_EQ(pool->get_Count(), 1);
}

TEST_F(PoolTest, AnIdleInstanceDestroyedElsewhereLeavesItsStockWhenItComesUp)
{
    Ref<SpawnPool> pool = NewPool("Fragile");
    Ref<Transform> prefab = NewPrefab("Shell");
    Ref<PrefabStock> stock = NewStock(prefab.Get(), 2);
    pool->AddStock(stock.Get());
    Ref<Transform> front = stock->Idle->get_Item(0);
    OrvelEngine::Object::DestroyImmediate(front->get_gameObject().Get());

    EXPECT_THROW(
        {
            try
            {
                pool->Spawn(prefab.Get());
            }
            catch (const managed::ManagedException& e)
            {
                EXPECT_TRUE(managed::Is<OrvelEngine::MissingReferenceException>(e.Object()));
                throw;
            }
        },
        managed::ManagedException);
    // The dead entry is counted nowhere; the next spawn reuses the live idle one.
    EXPECT_EQ(stock->get_TotalCount(), 1);
    EXPECT_EQ(pool->get_Count(), 0);
    Ref<Transform> next = pool->Spawn(prefab.Get());
    EXPECT_EQ(NameOf(next.Get()), "Shell(Clone)002");
    EXPECT_EQ(stock->get_TotalCount(), 1);
}
} // namespace pooltest
