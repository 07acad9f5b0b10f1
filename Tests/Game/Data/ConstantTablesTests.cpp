// The login entries' ordering, the boot records and the constant tables' one-time fill.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/BootRecords.h"
#include "Game/Data/ConstantTables.h"
#include "Game/Data/LoginEntries.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

using managed::Array;
using managed::Ref;

namespace
{
std::string ConstantTablesRaised(void (*call)())
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& error)
    {
        return error.Object()->GetClass()->fullName;
    }
    return "";
}

TEST(ConstantTablesTest, LoginFlagsCompareByOrderAndRaiseForAMissingRecord)
{
    const struct
    {
        uint8_t a, b;
        int32_t expected;
    } cases[] = {{3, 3, 0}, {2, 5, -1}, {5, 2, 1}, {0, 255, -1}};
    for (const auto& c : cases)
    {
        Ref<LoginFlags> a = managed::New<LoginFlags>(1, uint8_t{0}, c.a);
        Ref<LoginFlags> b = managed::New<LoginFlags>(2, uint8_t{0}, c.b);
        EXPECT_EQ(LoginFlags::CompareByOrder(a.Get(), b.Get()), c.expected) << int(c.a) << " " << int(c.b);
    }
    EXPECT_EQ(ConstantTablesRaised([] {
                  Ref<LoginFlags> b = managed::New<LoginFlags>(2, uint8_t{0}, uint8_t{1});
                  LoginFlags::CompareByOrder(nullptr, b.Get());
              }),
              "System.NullReferenceException");
}

TEST(ConstantTablesTest, BootEntryKeepsTheFirstFiveValuesAndAShortArrayRaises)
{
    Ref<Array<float>> six = Array<float>::New(6);
    for (int32_t i = 0; i < 6; ++i)
        (*six)[i] = static_cast<float>(i + 1);
    Ref<BootEntry> entry = managed::New<BootEntry>(six.Get(), 7);
    ASSERT_EQ(entry->Values->get_Length(), 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ((*entry->Values)[i], static_cast<float>(i + 1));
    EXPECT_EQ(entry->Extra, 7);
    (*six)[0] = 99.0f;
    EXPECT_EQ((*entry->Values)[0], 1.0f) << "a copy, not the caller's array";

    EXPECT_EQ(ConstantTablesRaised([] {
                  Ref<Array<float>> four = Array<float>::New(4);
                  managed::New<BootEntry>(four.Get(), 0);
              }),
              "System.IndexOutOfRangeException");
    EXPECT_EQ(ConstantTablesRaised([] { managed::New<BootEntry>(static_cast<Array<float>*>(nullptr), 0); }),
              "System.NullReferenceException");

    EXPECT_EQ(managed::New<BootEntryGroup>()->Entries->get_Length(), 61);
    EXPECT_EQ(managed::New<BootTables>()->Pairs->get_Length(), 5);
    IntPairStruct pair{};
    pair.Set(3, -4);
    EXPECT_EQ(pair.A, 3);
    EXPECT_EQ(pair.B, -4);
}

TEST(ConstantTablesTest, TablesAreFilledOnceWithTheirSizesAndFixedEntries)
{
    Ref<Array<OrvelEngine::Vector3>> offsets = GameConstants::get_CoinOffsets();
    ASSERT_EQ(offsets->get_Length(), 8);
    EXPECT_EQ((*offsets)[0].x, 0.0f);
    EXPECT_EQ((*offsets)[0].z, 0.0f);
    EXPECT_EQ((*offsets)[5].x, 1.0f);
    EXPECT_EQ((*offsets)[5].y, 0.0f);
    EXPECT_EQ((*offsets)[5].z, 0.0f);
    EXPECT_EQ((*offsets)[2].z, -0.6f);
    EXPECT_EQ(GameConstants::get_CoinOffsets().Get(), offsets.Get()) << "filled once";
    EXPECT_EQ(GameConstants::get_CoinFactorA(), 25.0f);
    EXPECT_EQ(GameConstants::get_CoinFactorB(), 530.0f);

    const struct
    {
        const char* name;
        int32_t length;
        int32_t expected;
    } sizes[] = {
        {"TextPairGroups", GameConstants::get_TextPairGroups()->get_Length(), 26},
        {"GunLevels", GameConstants::get_GunLevels()->get_Length(), 5},
        {"DefaultSteps", GameConstants::get_DefaultSteps()->get_Length(), 5},
        {"GunStepValues", GameConstants::get_GunStepValues()->get_Length(), 5 * 12},
        {"PriceFactors", GameConstants::get_PriceFactors()->get_Length(), 2 * 4},
        {"PriceSteps", GameConstants::get_PriceSteps()->get_Length(), 7},
        {"StageSeconds", GameConstants::get_StageSeconds()->get_Length(), 5},
        {"SpareStepTable", GameConstants::get_SpareStepTable()->get_Length(), 5},
        {"CoinFloatsA", GameConstants::get_CoinFloatsA()->get_Length(), 24},
        {"CoinCounts", GameConstants::get_CoinCounts()->get_Length(), 24},
        {"CoinFloatsB", GameConstants::get_CoinFloatsB()->get_Length(), 24},
        {"SpareTable", SpawnerConstants::get_SpareTable()->get_Length(), 4},
        {"SpawnPairs", SpawnerConstants::get_SpawnPairs()->get_Length(), 60 * 2},
        {"SpawnQuads", SpawnerConstants::get_SpawnQuads()->get_Length(), 60 * 4},
        {"SpawnSizes", SpawnerConstants::get_SpawnSizes()->get_Length(), 12},
        {"GroupFactors", GroupLayouts::get_GroupFactors()->get_Length(), 6},
        {"Layouts", GroupLayouts::get_Layouts()->get_Count(), 0},
        {"ScriptedSpawnValues", ScriptedSpawnConstants::get_ScriptedSpawnValues()->get_Length(), 19},
        {"SceneSpawnValues", ScriptedSpawnConstants::get_SceneSpawnValues()->get_Length(), 23},
        {"ProductIds", ProductIds::get_Ids()->get_Length(), 12},
    };
    for (const auto& size : sizes)
        EXPECT_EQ(size.length, size.expected) << size.name;

    // The boot object's slots start empty; the constant data is set.
    EXPECT_EQ((*GameConstants::get_GunLevels())[4].Get(), nullptr);
    EXPECT_EQ((*SpawnerConstants::get_SpawnQuads())[239], 0.0f);
    EXPECT_EQ((*SpawnerConstants::get_SpawnSizes())[5].x, 6.9f);
    for (int32_t value : *GameConstants::get_GunStepValues())
        EXPECT_GT(value, 0);
    Ref<Array<System::String>> products = ProductIds::get_Ids();
    for (int32_t i = 0; i < products->get_Length(); ++i)
        for (int32_t j = i + 1; j < products->get_Length(); ++j)
            EXPECT_NE((*products)[i]->ToUtf8(), (*products)[j]->ToUtf8());
}
} // namespace
