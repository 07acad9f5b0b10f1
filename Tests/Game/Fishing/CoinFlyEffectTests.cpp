// The catch effect: which fish a kill message shows and with which voices, what one burst shows by drop code and
// seat, where its coins and number sit, the wrapped amount, the coin order, the far seats' turned plate, a burst
// at a point, and bad kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Game/Data/ConstantTables.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/RewardNames.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/RewardTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using rewardtest::Events;

constexpr int32_t kPlainKind = 3;
constexpr int32_t kEightCoinKind = 16;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

struct Kill
{
    int32_t fishId;
    int32_t type;
    int32_t kind;
};

Ref<managed::Array<FishHit>> Records(const std::vector<Kill>& kills)
{
    Ref<managed::Array<FishHit>> records = managed::Array<FishHit>::New(static_cast<int32_t>(kills.size()));
    for (size_t i = 0; i < kills.size(); ++i)
    {
        Ref<FishHit> record = managed::New<FishHit>();
        record->fishId = kills[i].fishId;
        record->fishKind = kills[i].type;
        record->kind = kills[i].kind;
        (*records)[static_cast<int32_t>(i)] = record;
    }
    return records;
}

bool IsPermutation(managed::Array<int32_t>* order)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < order->get_Length(); ++i)
        values.push_back((*order)[i]);
    std::sort(values.begin(), values.end());
    for (int32_t i = 0; i < static_cast<int32_t>(values.size()); ++i)
        if (values[i] != i)
            return false;
    return true;
}

class CoinFlyEffectTest : public rewardtest::RewardTest
{
protected:
    // The fish each burst was for, read from its number: every fish here pays its id + 1 at bet 1.
    std::vector<int32_t> BurstFish()
    {
        std::vector<int32_t> ids;
        for (const Ref<Transform>& number : Taken("number"))
            ids.push_back(std::stoi(TextOf(number.Get()).substr(1)) - 1);
        return ids;
    }
    Ref<Fish> AddPaying(int32_t id, int32_t kind = kPlainKind)
    {
        return AddFish(id, kind, static_cast<float>(id % 40) - 20.0f, 0.0f, id + 1);
    }
};

TEST_F(CoinFlyEffectTest, AKillMessageShowsTheFishOfEachKillTypeWithItsVoices)
{
    struct Case
    {
        const char* name;
        std::vector<Kill> kills;
        std::vector<Kill> extras;
        uint8_t count;
        std::vector<int32_t> shown;  // fish ids, in burst order
        int voicesBefore;            // before the first burst
        int voicesAfter;             // after the last one
    };
    const std::vector<Case> cases = {
        {"no kill", {{1, 5, kPlainKind}}, {}, 0, {}, 1, 0},
        {"ordinary", {{1, 5, kPlainKind}}, {}, 1, {1}, 1, 0},
        {"a big ordinary catch", {{1, 13, kPlainKind}}, {}, 1, {1}, 2, 0},
        {"a fish already gone", {{77, 13, kPlainKind}}, {}, 1, {}, 1, 0},
        {"three in a row past 9999", {{9998, 24, kPlainKind}}, {}, 1, {9998, 9999, 0}, 2, 0},
        {"every fish of a kind", {{2, 23, 6}}, {}, 1, {2, 9998}, 2, 0},
        {"every fish", {{1, 22, kPlainKind}}, {}, 1, {1, 2, 9998, 9999, 0, 5}, 1, 1},
        {"a chain", {{1, 21, kPlainKind}}, {{5, 0, 0}, {77, 0, 0}, {9999, 0, 0}}, 1, {1, 5, 9999}, 1, 1},
        {"a count past the list", {{1, 5, kPlainKind}}, {}, 9, {1}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fishManager->fish->Clear();
        AddPaying(1);
        AddPaying(2, 6);
        AddPaying(9998, 6);
        AddPaying(9999);
        AddPaying(0);
        AddPaying(5);
        rewardPool->DespawnAll();
        Events().clear();
        const size_t takenBefore = Taken("number").size();
        effect->OnFishKilled(0, c.count, Records(c.kills).Get(), 1, static_cast<uint8_t>(c.extras.size()),
                             Records(c.extras).Get(), 0, 0, false);
        std::vector<int32_t> shown = BurstFish();
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(takenBefore));
        if (c.kills[0].type == 22 || c.kills[0].type == 23)
        {
            std::sort(shown.begin(), shown.end());
            std::vector<int32_t> expected = c.shown;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shown, expected);
        }
        else
            EXPECT_EQ(shown, c.shown);
        const auto firstShown = std::find_if(Events().begin(), Events().end(), [](const std::string& e) { return e != "voice"; });
        EXPECT_EQ(firstShown - Events().begin(), c.voicesBefore);
        const auto lastShown = std::find_if(Events().rbegin(), Events().rend(), [](const std::string& e) { return e != "voice"; });
        EXPECT_EQ(c.shown.empty() ? 0 : lastShown - Events().rbegin(), c.voicesAfter);
    }
}

TEST_F(CoinFlyEffectTest, ABurstShowsCoinsANumberAndAPlateByDropCodeAndSeat)
{
    struct Case
    {
        const char* name;
        int32_t dropCode;
        int32_t seat;
        bool withPlate;
        bool coins;
        bool plate;
        int32_t plateAmount;
        Vector3 plateTarget;
    };
    const int32_t coinsOfKind = (*GameConstants::get_CoinCounts())[kPlainKind];
    const std::vector<Case> cases = {
        {"nothing dropped", -1, 0, true, true, false, 0, {}},
        {"a catch of another seat", 7, 1, false, true, false, 0, {}},
        {"gold", 4, 0, true, true, true, 300, SeatTarget(0)},
        {"the reward box", 14, 0, true, true, true, 400, kRewardBoxTarget},
        {"anything else", 7, 0, true, true, true, 400, SeatTarget(0)},
        {"a skill item", 2, 0, true, true, true, 1, Vector3(0.0f, 0.0f, 0.0f)},
        {"a special fish of another seat", 42, 1, false, false, false, 0, {}},
        {"a special fish of the local seat", 42, 0, true, false, true, 400, kItemsTarget},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fishManager->fish->Clear();
        Ref<Fish> fish = AddFish(3, kPlainKind, 4.0f, 2.0f, 5, c.dropCode);
        const size_t coinsBefore = Taken("coin").size();
        const size_t numbersBefore = Taken("number").size();
        const size_t platesBefore = Taken("plate").size();
        effect->BurstForFish(c.seat, fish.Get(), 20, 300, 400, c.withPlate);
        RunFrame(0.001);
        EXPECT_EQ(Taken("coin").size() - coinsBefore, c.coins ? static_cast<size_t>(coinsOfKind) : 0u);
        EXPECT_EQ(Taken("number").size() - numbersBefore, c.coins ? 1u : 0u);
        ASSERT_EQ(Taken("plate").size() - platesBefore, c.plate ? 1u : 0u);
        if (c.coins)
        {
            Ref<Transform> coin = Taken("coin").back();
            EXPECT_EQ(Taken("number").back().Get() != nullptr ? TextOf(Taken("number").back().Get()) : "",
                      std::string(RewardNames::kNumberPrefix) + "100");
        }
        if (c.plate)
        {
            Ref<Transform> plate = Taken("plate").back();
            EXPECT_EQ(TextOf(plate->Find(System::String::New(RewardNames::kPlateAmount).Borrow()).Get()),
                      std::to_string(c.plateAmount));
            const std::vector<Vector3> targets = MoveTargets(plate->get_gameObject().Get());
            ASSERT_EQ(targets.size(), 1u);
            EXPECT_TRUE(Near(targets[0], c.plateTarget, 0.05f))
                << targets[0].x << ", " << targets[0].y << ", " << targets[0].z;
        }
    }
}

TEST_F(CoinFlyEffectTest, CoinsSitAtTheirOffsetsFromTheClampedCatchAndAmountsWrapIn32Bits)
{
    Ref<Fish> fish = AddFish(3, kEightCoinKind, 50.0f, -25.0f, 100000);
    effect->BurstForFish(0, fish.Get(), 100000, 0, 0, false);
    const float scale = (*GameConstants::get_CoinFloatsA())[kEightCoinKind];
    const Vector3 base(45.34f, 530.0f, -22.0f);
    Ref<managed::Array<Vector3>> offsets = GameConstants::get_CoinOffsets();
    std::vector<Ref<Transform>> coins = Taken("coin");
    ASSERT_EQ(coins.size(), 8u);
    std::set<int32_t> slots;
    for (const Ref<Transform>& coin : coins)
    {
        for (int32_t slot = 0; slot < offsets->get_Length(); ++slot)
            if (Near(coin->get_position(), base + (*offsets)[slot] * scale))
                slots.insert(slot);
    }
    EXPECT_EQ(slots.size(), 8u);
    Ref<Transform> number = Taken("number").back();
    EXPECT_TRUE(Near(number->get_position(), base));
    RunFor(0.75f);
    // Grown from a tenth to the kind's sizes.
    for (const Ref<Transform>& coin : coins)
        EXPECT_TRUE(Near(coin->get_localScale(), Vector3(scale, scale, scale)));
    const float numberScale = (*GameConstants::get_CoinFloatsB())[kEightCoinKind];
    EXPECT_TRUE(Near(number->get_localScale(), Vector3(numberScale, numberScale, numberScale)));
    // 100000 x 100000 wraps to 1410065408, as the device's 32-bit arithmetic gives it.
    EXPECT_EQ(TextOf(number.Get()), std::string(RewardNames::kNumberPrefix) + "1410065408");

    // More coins in a kind's count than a burst has places: the burst shows one per place.
    fish->Kind = GameConstants::kFishKindCount - 1;
    ASSERT_GT((*GameConstants::get_CoinCounts())[fish->Kind], CoinFlyEffect::kBurstSlots);
    effect->BurstForFish(0, fish.Get(), 1, 0, 0, false);
    EXPECT_EQ(Taken("coin").size(), 16u);
}

TEST_F(CoinFlyEffectTest, TheCoinOrderStaysAPermutationAfterStartAndEveryBurst)
{
    EXPECT_TRUE(IsPermutation(effect->CoinOrder.Get()));
    Ref<Fish> fish = AddFish(3, kPlainKind, 0.0f, 0.0f, 1, 42);
    for (int burst = 0; burst < 20; ++burst)
    {
        effect->BurstForFish(burst % 4, fish.Get(), 1, 0, 0, burst % 2 == 0);
        ASSERT_TRUE(IsPermutation(effect->CoinOrder.Get())) << "after burst " << burst;
    }
    for (int32_t length : {0, 1, 2, 20})
    {
        Ref<managed::Array<int32_t>> order = managed::Array<int32_t>::New(length);
        for (int32_t i = 0; i < length; ++i)
            (*order)[i] = 7;
        CoinFlyEffect::ShuffleOrder(order.Get());
        if (length < 2)
            EXPECT_TRUE(length == 0 || (*order)[0] == 7);
        else
            EXPECT_TRUE(IsPermutation(order.Get())) << length;
    }
}

TEST_F(CoinFlyEffectTest, TheFarSeatsSeeTheirPlatesTurnedAndCoinsFlat)
{
    for (uint8_t seat : {0, 1, 2, 3})
    {
        SCOPED_TRACE(static_cast<int>(seat));
        SitAt(seat);
        Ref<Fish> fish = AddFish(10 + seat, kPlainKind, 0.0f, 0.0f, 1, 4);
        effect->BurstForFish(seat, fish.Get(), 1, 1, 1, true);
        const Vector3 plateTurn = Taken("plate").back()->get_eulerAngles();
        EXPECT_NEAR(std::abs(plateTurn.y - 180.0f) < 1.0f || std::abs(plateTurn.y + 180.0f) < 1.0f ? 180.0f : 0.0f,
                    seat >= 2 ? 180.0f : 0.0f, 1e-3f)
            << plateTurn.y;
        const Vector3 coinTurn = Taken("coin").back()->get_eulerAngles();
        EXPECT_NEAR(coinTurn.x, 90.0f, 0.1f);
        EXPECT_NEAR(std::abs(coinTurn.y), 0.0f, 0.1f);
    }
}

TEST_F(CoinFlyEffectTest, ABurstAtAPointShowsSevenCoinsAndTheAmountHalfwayToTheSeat)
{
    Ref<OrvelEngine::GameObject> cannons = NewObject("Cannons", false);
    CannonControllerAlt::Instance = cannons->AddComponent<CannonControllerAlt>();
    CannonControllerAlt::Instance->SceneCamera = mainCamera->GetComponent<OrvelEngine::Camera>();
    effect->BurstAtPoint(1, 250, Vector3(0.0f, 0.0f, 50.0f));
    std::vector<Ref<Transform>> coins = Taken("coin");
    ASSERT_EQ(coins.size(), 7u);
    // Thirty units in front of the camera, 100 units behind the table: pulled back to the table's edge.
    for (const Ref<Transform>& coin : coins)
        EXPECT_NEAR(coin->get_position().z, -22.0f, 1.5f);
    Ref<Transform> number = Taken("number").back();
    EXPECT_EQ(TextOf(number.Get()), std::string(RewardNames::kNumberPrefix) + "250");
    EXPECT_TRUE(Near(number->get_position(), SeatTarget(1) / 2.0f, 0.05f));
    RunFor(0.75f);
    for (const Ref<Transform>& coin : coins)
        EXPECT_TRUE(Near(coin->get_localScale(), Vector3(0.9f, 0.9f, 0.9f)));
    EXPECT_TRUE(Near(number->get_localScale(), Vector3(3.0f, 3.0f, 3.0f)));
    CannonControllerAlt::Instance = nullptr;
}

TEST_F(CoinFlyEffectTest, AFishOfAnUnknownKindIsLoggedAndShowsNothing)
{
    Ref<Fish> fish = AddFish(3, GameConstants::kFishKindCount, 0.0f, 0.0f, 1, 4);
    effect->BurstForFish(0, fish.Get(), 1, 1, 1, true);
    EXPECT_TRUE(Taken("coin").empty());
    EXPECT_TRUE(Taken("plate").empty());
    EXPECT_EQ(log.Count("CoinFlyEffect: no reward for a fish of kind 24"), 1u);
    EXPECT_TRUE(IsPermutation(effect->CoinOrder.Get()));
}

TEST_F(CoinFlyEffectTest, EveryShownRewardGoesBackToThePoolWhenItsMotionEnds)
{
    AddFish(1, kEightCoinKind, -10.0f, 5.0f, 2, 14);
    AddFish(2, kPlainKind, 10.0f, -5.0f, 3, 4);
    effect->OnFishKilled(0, 1, Records({{1, 22, 0}}).Get(), 10, 0, nullptr, 50, 60, true);
    EXPECT_GT(LiveRewards(), 10);
    // The test's HUD lies far below the rewards' height: the longest flight takes under 15 s.
    RunFor(16.0f, 0.05);
    EXPECT_EQ(LiveRewards(), 0);
}
} // namespace
