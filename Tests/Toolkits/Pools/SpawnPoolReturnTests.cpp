#include <gtest/gtest.h>

#include <functional>

#include "Platform/Managed/Exception.h"
#include "Tests/Toolkits/Pools/PoolTestSupport.h"
#include "Toolkits/Pools/PoolTable.h"

namespace pooltest
{
using managed::Ref;
using OrvelEngine::Transform;
using PoolKit::PrefabStock;
using PoolKit::SpawnPool;
using scripttest::ScriptCalls;

TEST_F(PoolTest, DespawningTwiceOrAStrangerOnlyReportsAndChangesNothing)
{
    Ref<SpawnPool> pool = NewPool("Strict");
    Ref<Transform> prefab = NewPrefab("Coin");
    Ref<PrefabStock> stock = NewStock(prefab.Get());
    pool->AddStock(stock.Get());
    Ref<Transform> coin = pool->Spawn(prefab.Get());
    ScriptCalls().clear();
    pool->Despawn(coin.Get());
    EXPECT_EQ(ScriptCalls(), std::vector<std::string>{"returned Coin(Clone)001 to Strict"});

    pool->Despawn(coin.Get());
    Ref<Transform> stranger = NewPrefab("Stranger");
    pool->Despawn(stranger.Get());
    EXPECT_EQ(log.Count("SpawnPool Strict: Coin(Clone)001 is already despawned."), 1u);
    EXPECT_EQ(log.Count("SpawnPool Strict: Stranger does not belong to this pool."), 1u);
    EXPECT_EQ(ScriptCalls().size(), 1u);
    EXPECT_EQ(stock->Idle->get_Count(), 1);
    EXPECT_EQ(stock->Live->get_Count(), 0);
    EXPECT_TRUE(stranger->get_gameObject()->get_activeSelf());
}

// The live lists are searched before any idle one: an instance of a later stock is found past an earlier stock's
// idle instances, and a second despawn, in either stock, still only reports.
TEST_F(PoolTest, DespawnFindsALaterStocksInstancePastIdleOnesAndStillRefusesASecondDespawn)
{
    Ref<SpawnPool> pool = NewPool("Mixed");
    Ref<Transform> coinPrefab = NewPrefab("Coin");
    Ref<Transform> gemPrefab = NewPrefab("Gem");
    Ref<PrefabStock> coins = NewStock(coinPrefab.Get());
    Ref<PrefabStock> gems = NewStock(gemPrefab.Get());
    pool->AddStock(coins.Get());
    pool->AddStock(gems.Get());
    Ref<Transform> firstCoin = pool->Spawn(coinPrefab.Get());
    Ref<Transform> secondCoin = pool->Spawn(coinPrefab.Get());
    Ref<Transform> gem = pool->Spawn(gemPrefab.Get());
    pool->Despawn(firstCoin.Get());
    pool->Despawn(secondCoin.Get());
    ScriptCalls().clear();

    pool->Despawn(gem.Get());
    EXPECT_EQ(ScriptCalls(), std::vector<std::string>{"returned Gem(Clone)001 to Mixed"});
    EXPECT_FALSE(pool->IsLive(gem.Get()));
    EXPECT_EQ(gems->Idle->get_Count(), 1);

    pool->Despawn(gem.Get());
    pool->Despawn(secondCoin.Get());
    Ref<Transform> stranger = NewPrefab("Stranger");
    pool->Despawn(stranger.Get());
    EXPECT_EQ(log.Count("SpawnPool Mixed: Gem(Clone)001 is already despawned."), 1u);
    EXPECT_EQ(log.Count("SpawnPool Mixed: Coin(Clone)002 is already despawned."), 1u);
    EXPECT_EQ(log.Count("SpawnPool Mixed: Stranger does not belong to this pool."), 1u);
    EXPECT_EQ(ScriptCalls().size(), 1u);
    EXPECT_EQ(coins->Idle->get_Count(), 2);
    EXPECT_EQ(gems->Idle->get_Count(), 1);
    EXPECT_EQ(coins->Live->get_Count() + gems->Live->get_Count(), 0);
}

TEST_F(PoolTest, TrimmingRemovesSurplusIdleInstancesAFewEachIntervalAndSerialsComeBack)
{
    Ref<SpawnPool> pool = NewPool("Trimmed");
    Ref<Transform> prefab = NewPrefab("Bubble");
    Ref<PrefabStock> stock = NewStock(prefab.Get());
    stock->TrimEnabled = true;
    stock->TrimAbove = 50;
    stock->TrimPerPass = 5;
    stock->TrimIntervalSeconds = 2;
    pool->AddStock(stock.Get());
    EXPECT_EQ(stock->get_TotalCount(), 0);  // a preload count of 0 makes nothing
    for (int i = 0; i < 62; ++i)
        pool->Spawn(prefab.Get());
    pool->DespawnAll();
    EXPECT_EQ(pool->get_Count(), 0);
    EXPECT_EQ(stock->Idle->get_Count(), 62);
    EXPECT_TRUE(stock->TrimRunning);

    // Counted every second (quarter-second frames): the passes come 2 s apart.
    std::vector<int32_t> counts;
    for (int second = 0; second < 9; ++second)
    {
        RunSeconds(1.0);
        counts.push_back(stock->get_TotalCount());
    }
    const std::vector<int32_t> expected = {62, 57, 57, 52, 52, 50, 50, 50, 50};
    EXPECT_EQ(counts, expected);
    EXPECT_FALSE(stock->TrimRunning);

    // 50 left: taking them all and one more names the new one after the count again.
    Ref<Transform> last;
    for (int i = 0; i < 51; ++i)
        last = pool->Spawn(prefab.Get());
    EXPECT_EQ(NameOf(last.Get()), "Bubble(Clone)051");
}

TEST_F(PoolTest, AGradualPreloadWaitsThenCreatesOneAFrameInItsBatches)
{
    Ref<SpawnPool> pool = NewPool("Gradual");
    pool->Verbose = true;
    Ref<Transform> prefab = NewPrefab("Spark");
    Ref<PrefabStock> stock = NewStock(prefab.Get(), 7);
    stock->PreloadSpread = true;
    stock->PreloadBatches = 2;
    stock->PreloadWaitSeconds = 1.0f;
    pool->AddStock(stock.Get());
    EXPECT_EQ(stock->get_TotalCount(), 0);

    std::vector<int32_t> counts;
    for (int frame = 0; frame < 14; ++frame)
    {
        RunFrame(0.25);
        counts.push_back(stock->get_TotalCount());
    }
    const std::vector<int32_t> expected = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(stock->Idle->get_Count(), 7);
    EXPECT_FALSE(stock->Quiet);
    // Preloading is quiet even in a verbose pool; adding the stock is not.
    EXPECT_EQ(log.Count("SpawnPool Gradual (Spark): created"), 0u);
    EXPECT_EQ(log.Count("SpawnPool Gradual: added a stock of Spark, preloading 7."), 1u);
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(PoolTest, ForgettingAnInstanceTakesOnlyThatOneOutOfThePool)
{
    Ref<SpawnPool> pool = NewPool("Forgetful");
    Ref<Transform> prefab = NewPrefab("Boss");
    Ref<PrefabStock> stock = NewStock(prefab.Get());
    pool->AddStock(stock.Get());
    Ref<Transform> doomed = pool->Spawn(prefab.Get());
    Ref<Transform> other = pool->Spawn(prefab.Get());

    pool->ForgetStockOf(doomed.Get());
    EXPECT_FALSE(pool->IsLive(doomed.Get()));
    EXPECT_FALSE(stock->Holds(doomed.Get()));
    EXPECT_TRUE(doomed->get_gameObject()->get_activeSelf());
    // The other live instance still belongs to its stock and returns normally.
    pool->Despawn(other.Get());
    EXPECT_EQ(log.Count("does not belong to this pool"), 0u);
    EXPECT_EQ(stock->Idle->get_Count(), 1);
    pool->Despawn(doomed.Get());
    EXPECT_EQ(log.Count("SpawnPool Forgetful: Boss(Clone)001 does not belong to this pool."), 1u);
}

TEST_F(PoolTest, StocksTemplatesAndTheLiveListAreReadThroughTheirViews)
{
    Ref<SpawnPool> pool = NewPool("Viewed");
    Ref<Transform> coin = NewPrefab("Coin");
    Ref<Transform> net = NewPrefab("Net");
    pool->AddStock(NewStock(coin.Get(), 1).Get());
    pool->AddStock(NewStock(net.Get(), 1).Get());
    // A second stock of a held template is neither added nor preloaded.
    Ref<PrefabStock> twin = NewStock(coin.Get(), 3);
    pool->AddStock(twin.Get());
    EXPECT_EQ(pool->Stocks->get_Count(), 2);
    EXPECT_EQ(twin->get_TotalCount(), 0);
    EXPECT_EQ(twin->Owner, nullptr);
    EXPECT_EQ(log.Count("SpawnPool Viewed: a stock of Coin is already held"), 1u);

    Ref<Transform> a = pool->Spawn(coin.Get());
    Ref<Transform> b = pool->Spawn(net.Get());
    EXPECT_EQ(pool->FindTemplate(b.Get()).Get(), net.Get());
    EXPECT_EQ(pool->FindTemplate(a->get_gameObject().Get()).Get(), coin->get_gameObject().Get());
    EXPECT_EQ(pool->FindTemplate(coin.Get()), nullptr);
    EXPECT_EQ(pool->FindStock(net->get_gameObject().Get())->Template.Get(), net.Get());
    EXPECT_EQ(pool->StocksByName()->get_Item(System::String::New("Net"))->Template.Get(), net.Get());

    EXPECT_EQ(pool->ToString_Impl()->ToUtf8(), "[Coin(Clone)001, Net(Clone)001]");
    EXPECT_EQ(pool->Templates->ToString_Impl()->ToUtf8(), "[Coin, Net]");
    auto array = managed::Array<Transform>::New(3);
    pool->CopyTo(array.Get(), 1);
    EXPECT_EQ((*array)[2].Get(), b.Get());
    std::vector<Transform*> walked;
    Ref<System::Collections::Generic::IEnumerable<Transform>> enumerable = pool->GetEnumerator();
    for (Ref<Transform> instance : managed::Each(enumerable.Get()))
        walked.push_back(instance.Get());
    EXPECT_EQ(walked, (std::vector<Transform*>{a.Get(), b.Get()}));

    for (auto change : std::vector<std::function<void()>>{
             [&] { pool->Add(a.Get()); }, [&] { pool->RemoveAt(0); }, [&] { pool->Clear(); },
             [&] { pool->Templates->Add(System::String::New("X").Get(), a.Get()); },
             [&] { pool->Templates->Clear(); }})
    {
        try
        {
            change();
            ADD_FAILURE() << "no exception";
        }
        catch (const managed::ManagedException& e)
        {
            EXPECT_TRUE(managed::Is<System::NotImplementedException>(e.Object()));
        }
    }
    EXPECT_EQ(pool->get_Count(), 2);
    EXPECT_EQ(pool->Templates->get_Count(), 2);
}

TEST_F(PoolTest, TeardownDestroysEveryInstanceStopsItsRoutinesAndLeavesTheTable)
{
    Ref<SpawnPool> pool = NewPool("Doomed");
    pool->KeepParent = true;  // instances outside the pool object: only the teardown can take them
    Ref<Transform> prefab = NewPrefab("Crab");
    Ref<PrefabStock> stock = NewStock(prefab.Get(), 6);
    stock->PreloadSpread = true;
    stock->PreloadBatches = 3;
    pool->AddStock(stock.Get());
    RunFrame(0.25);
    RunFrame(0.25);
    const int32_t made = stock->get_TotalCount();
    ASSERT_GT(made, 0);
    ASSERT_LT(made, 6);
    Ref<Transform> live = pool->Spawn(prefab.Get());
    Ref<Transform> idle = stock->Idle->get_Count() > 0 ? stock->Idle->get_Item(0) : nullptr;
    ASSERT_TRUE(PoolKit::PoolRegistry::get_Table()->ContainsKey(System::String::New("Doomed").Get()));

    OrvelEngine::Object::Destroy(pool->get_gameObject().Get());
    RunFrame(0.25);
    RunFrame(0.25);  // what the teardown destroys goes at the end of the next frame
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(live.Get()));
    if (idle != nullptr)
    {
        EXPECT_FALSE(OrvelEngine::Object::op_Implicit(idle.Get()));
    }
    EXPECT_EQ(PoolKit::PoolRegistry::get_Table()->get_Count(), 0);
    EXPECT_EQ(stock->get_TotalCount(), 0);
    EXPECT_EQ(stock->Owner, nullptr);
    EXPECT_EQ(pool->Stocks->get_Count(), 0);
    // The gradual preload stopped with the pool: nothing more is made.
    RunSeconds(2.0);
    EXPECT_EQ(stock->get_TotalCount(), 0);
    EXPECT_EQ(log.Count("is not registered here"), 0u);
}
} // namespace pooltest
