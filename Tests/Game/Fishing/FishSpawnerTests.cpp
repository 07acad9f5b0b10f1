// Fish made without the server: the timed spawner's records and paths, the random spawner's bags and groups, and the
// label that keeps its place on a tilting fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "Game/Fishing/FishLabelFollower.h"
#include "Game/Fishing/RandomFishSpawner.h"
#include "Game/Fishing/TimedFishSpawner.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"

namespace fishspawnertest
{
using managed::Ref;
using FishSpawnerTest = physicsbindingtest::PhysicsBindingTest;

TEST_F(FishSpawnerTest, TheSingleRecordAlwaysDrawsASingleFishPathAndTheOthersAGroupRow)
{
    std::set<int32_t> singles;
    for (int32_t draw = 0; draw < 2000; ++draw)
    {
        const int32_t single = TimedFishSpawner::DrawPath(2);
        ASSERT_GE(single, 4);
        ASSERT_LE(single, 38);
        singles.insert(single);
        for (int32_t record : {0, 1, 3})
        {
            const int32_t row = TimedFishSpawner::DrawPath(record);
            ASSERT_GE(row, 0);
            ASSERT_LE(row, 3);
        }
    }
    EXPECT_EQ(singles.size(), 35u) << "every single-fish path comes up";
}

TEST_F(FishSpawnerTest, TheRecordsStartFromTheirTable)
{
    Ref<TimedFishSpawner> spawner = Wrapper<OrvelEngine::GameObject>(NewGameObject("Spawner", false))->AddComponent<TimedFishSpawner>();
    struct Case
    {
        int32_t id, kind, count;
    };
    const Case cases[] = {{1000, 1, 8}, {2000, 5, 4}, {3000, 6, 1}, {4000, 4, 5}};
    for (int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        spawner->FillRecord(i);
        Ref<Message9> record = (*spawner->records)[i];
        EXPECT_EQ(record->value0, cases[i].id);
        EXPECT_EQ(record->fishKind, cases[i].kind);
        EXPECT_EQ(record->groupCount, cases[i].count);
        EXPECT_EQ(record->value3, 1);
        EXPECT_EQ(record->value6, -1);
    }
    EXPECT_EQ(spawner->sequence1Repeats, 4);
    EXPECT_EQ(spawner->sequence2Repeats, 2);
}

TEST_F(FishSpawnerTest, ABagHandsOutEveryValueOnceThenReshuffles)
{
    for (int32_t length : {7, 31})
    {
        SCOPED_TRACE(length);
        Ref<managed::Array<int32_t>> bag = managed::Array<int32_t>::New(length);
        RandomFishSpawner::Shuffle(bag);
        EXPECT_EQ((*bag)[length - 1], 0) << "the cursor starts at the first value";
        for (int32_t round = 0; round < 3; ++round)
        {
            std::vector<int32_t> drawn;
            for (int32_t i = 0; i < length - 1; ++i)
                drawn.push_back(RandomFishSpawner::NextFromBag(bag));
            std::sort(drawn.begin(), drawn.end());
            for (int32_t i = 0; i < length - 1; ++i)
                ASSERT_EQ(drawn[i], i) << "round " << round;
        }
    }
    // A cursor outside the bag starts a fresh round instead of reading past the values.
    Ref<managed::Array<int32_t>> bag = managed::Array<int32_t>::New(7);
    (*bag)[6] = 99;
    const int32_t value = RandomFishSpawner::NextFromBag(bag);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 5);
}

TEST_F(FishSpawnerTest, SomeKindsComeInGroupsWhoseMembersStartOneAfterAnother)
{
    for (int32_t draw = 0; draw < 200; ++draw)
    {
        for (int32_t kind : {0, 1, 4})
            ASSERT_EQ(RandomFishSpawner::GroupSize(kind), 1);
        for (int32_t kind : {2, 3, 5})
        {
            const int32_t size = RandomFishSpawner::GroupSize(kind);
            ASSERT_GE(size, 2);
            ASSERT_LE(size, 5);
        }
    }
    EXPECT_FLOAT_EQ(RandomFishSpawner::MemberDelay(5, 3), 3.0f);
    EXPECT_FLOAT_EQ(RandomFishSpawner::MemberDelay(2, 2), 0.8f);
    EXPECT_FLOAT_EQ(RandomFishSpawner::MemberDelay(3, 0), 0.0f);
}

TEST_F(FishSpawnerTest, ALabelSwingsWithTheRollAndReadsLargeRollsAsNegative)
{
    const OrvelEngine::Vector3 offset = FishLabelOffsets::Of(6);
    EXPECT_FLOAT_EQ(offset.x, 6.9f);
    EXPECT_FLOAT_EQ(offset.y, 8.0f);
    EXPECT_FLOAT_EQ(FishLabelOffsets::Of(17).z, 9.0f);
    EXPECT_FALSE(FishLabelOffsets::Has(5));
    EXPECT_FALSE(FishLabelOffsets::Has(18));

    const OrvelEngine::Vector3 level = FishLabelFollower::LocalPoint(offset, 0.0f);
    EXPECT_FLOAT_EQ(level.x, 0.0f);
    EXPECT_FLOAT_EQ(level.y, 8.0f);
    const OrvelEngine::Vector3 rolled = FishLabelFollower::LocalPoint(offset, 300.0f);
    EXPECT_NEAR(rolled.x, 6.9f * std::sin(-60.0f * 3.14f / 180.0f), 1e-4f);
    EXPECT_NEAR(FishLabelFollower::LocalPoint(offset, 60.0f).x, 6.9f * std::sin(60.0f * 3.14f / 180.0f), 1e-4f);
}
} // namespace fishspawnertest
