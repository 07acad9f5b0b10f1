// The game's constant data, chosen once here: the per-gun steps and their values, the price factors
// and steps, the stage lengths, the coin burst per fish kind, the spawn sizes and factors, and the
// store's product identifiers. The boot object fills the rest at start.
#include "Game/Data/ConstantTables.h"
#include "Game/Data/FishPathSpeeds.h"

#include <initializer_list>
#include <string>

using managed::Array;
using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
template <typename T>
Ref<Array<T>> ConstantTablesArray(std::initializer_list<T> values)
{
    Ref<Array<T>> made = Array<T>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (const T& value : values)
        (*made)[i++] = value;
    return made;
}

// Step value of gun g at step s: the gun's base times the step's multiple.
constexpr int32_t kConstantTablesGunBase[GameConstants::kGunCount] = {1, 10, 50, 100, 500};
constexpr int32_t kConstantTablesStepMultiple[GameConstants::kStepCount] = {1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30, 50};
} // namespace

ORVEL_DEFINE_CLASS(GameConstants, System::Object, "Assembly-CSharp.dll", "", "GameConstants") {}
ORVEL_DEFINE_CLASS(SpawnerConstants, System::Object, "Assembly-CSharp.dll", "", "SpawnerConstants") {}
ORVEL_DEFINE_CLASS(GroupLayouts, System::Object, "Assembly-CSharp.dll", "", "GroupLayouts") {}
ORVEL_DEFINE_CLASS(ScriptedSpawnConstants, System::Object, "Assembly-CSharp.dll", "", "ScriptedSpawnConstants") {}
ORVEL_DEFINE_CLASS(GameTables, System::Object, "Assembly-CSharp.dll", "", "GameTables") {}
ORVEL_DEFINE_CLASS(ProductIds, System::Object, "Assembly-CSharp.dll", "", "ProductIds") {}

void GameConstants::Fill()
{
    if (CoinOffsets != nullptr)  // set last: the fill is done
        return;
    TextPairGroups = Array<BootTables>::New(26);
    GunLevels = Array<BootEntryGroup>::New(kGunCount);
    DefaultSteps = ConstantTablesArray<int32_t>({0, 0, 1, 1, 2});
    GunStepValues = Array<int32_t>::New(kGunCount * kStepCount);
    for (int32_t gun = 0; gun < kGunCount; ++gun)
        for (int32_t step = 0; step < kStepCount; ++step)
            (*GunStepValues)[gun * kStepCount + step] = kConstantTablesGunBase[gun] * kConstantTablesStepMultiple[step];
    PriceFactors = ConstantTablesArray<float>({1.0f, 1.05f, 1.1f, 1.2f, 1.3f, 1.5f, 1.75f, 2.0f});
    PriceSteps = ConstantTablesArray<int32_t>({6, 30, 68, 128, 328, 648, 1000});
    StageSeconds = ConstantTablesArray<int32_t>({30, 60, 120, 300, 600});
    SpareStepTable = ConstantTablesArray<int32_t>({1, 2, 3, 4, 5});
    CoinFloatsA = ConstantTablesArray<float>({0.6f, 0.6f, 0.6f, 0.7f, 0.7f, 0.7f, 0.8f, 0.8f, 0.8f, 0.9f, 0.9f, 1.0f,
                                              1.0f, 1.0f, 1.1f, 1.1f, 1.2f, 1.2f, 1.3f, 1.3f, 1.4f, 1.4f, 1.5f, 1.5f});
    CoinCounts = ConstantTablesArray<int32_t>({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10, 12, 12, 15, 20});
    CoinFloatsB = ConstantTablesArray<float>({0.8f, 0.8f, 0.8f, 0.8f, 0.9f, 0.9f, 0.9f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f,
                                              1.1f, 1.1f, 1.1f, 1.2f, 1.2f, 1.2f, 1.3f, 1.3f, 1.4f, 1.4f, 1.5f, 1.6f});
    CoinFactorA = 25.0f;
    CoinFactorB = 530.0f;
    CoinOffsets = ConstantTablesArray<Vector3>({Vector3(0.0f, 0.0f, 0.0f), Vector3(-0.8f, 0.0f, 0.0f),
                                                Vector3(-1.6f, 0.0f, -0.6f), Vector3(0.0f, 0.0f, -0.9f),
                                                Vector3(-1.0f, 0.0f, 0.8f), Vector3(1.0f, 0.0f, 0.0f),
                                                Vector3(-0.8f, 0.0f, -1.6f), Vector3(1.5f, 0.0f, 1.0f)});
}

Ref<Array<BootTables>> GameConstants::get_TextPairGroups()
{
    Fill();
    return TextPairGroups;
}

Ref<Array<BootEntryGroup>> GameConstants::get_GunLevels()
{
    Fill();
    return GunLevels;
}

Ref<Array<int32_t>> GameConstants::get_DefaultSteps()
{
    Fill();
    return DefaultSteps;
}

Ref<Array<int32_t>> GameConstants::get_GunStepValues()
{
    Fill();
    return GunStepValues;
}

Ref<Array<float>> GameConstants::get_PriceFactors()
{
    Fill();
    return PriceFactors;
}

Ref<Array<int32_t>> GameConstants::get_PriceSteps()
{
    Fill();
    return PriceSteps;
}

Ref<Array<int32_t>> GameConstants::get_StageSeconds()
{
    Fill();
    return StageSeconds;
}

Ref<Array<int32_t>> GameConstants::get_SpareStepTable()
{
    Fill();
    return SpareStepTable;
}

Ref<Array<float>> GameConstants::get_CoinFloatsA()
{
    Fill();
    return CoinFloatsA;
}

Ref<Array<int32_t>> GameConstants::get_CoinCounts()
{
    Fill();
    return CoinCounts;
}

Ref<Array<float>> GameConstants::get_CoinFloatsB()
{
    Fill();
    return CoinFloatsB;
}

Ref<Array<Vector3>> GameConstants::get_CoinOffsets()
{
    Fill();
    return CoinOffsets;
}

float GameConstants::get_CoinFactorA()
{
    Fill();
    return CoinFactorA;
}

float GameConstants::get_CoinFactorB()
{
    Fill();
    return CoinFactorB;
}

void SpawnerConstants::Fill()
{
    if (SpawnSizes != nullptr)  // set last: the fill is done
        return;
    SpareTable = ConstantTablesArray<int32_t>({0, 1, 2, 3});
    SpawnPairs = Array<float>::New(kSpawnRows * 2);
    SpawnQuads = Array<float>::New(kSpawnRows * 4);
    SpawnSizes = ConstantTablesArray<Vector3>(
        {Vector3(6.9f, 8.0f, 3.0f), Vector3(8.0f, 8.0f, 3.0f), Vector3(4.0f, 4.0f, 3.0f), Vector3(4.0f, 4.0f, 3.0f),
         Vector3(8.0f, 4.0f, 4.0f), Vector3(6.9f, 9.0f, 2.0f), Vector3(4.0f, 4.0f, 4.0f), Vector3(2.0f, 2.0f, 3.0f),
         Vector3(2.0f, 2.0f, 9.0f), Vector3(4.0f, 8.0f, 4.0f), Vector3(4.0f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 9.0f)});
}

Ref<Array<int32_t>> SpawnerConstants::get_SpareTable()
{
    Fill();
    return SpareTable;
}

Ref<Array<float>> SpawnerConstants::get_SpawnPairs()
{
    Fill();
    return SpawnPairs;
}

Ref<Array<float>> SpawnerConstants::get_SpawnQuads()
{
    Fill();
    return SpawnQuads;
}

Ref<Array<Vector3>> SpawnerConstants::get_SpawnSizes()
{
    Fill();
    return SpawnSizes;
}

void GroupLayouts::Fill()
{
    if (GroupFactors != nullptr)  // set last: the fill is done
        return;
    Layouts = managed::New<GroupLayoutMap>();
    GroupFactors = ConstantTablesArray<float>({1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f});
}

Ref<GroupLayoutMap> GroupLayouts::get_Layouts()
{
    Fill();
    return Layouts;
}

Ref<Array<float>> GroupLayouts::get_GroupFactors()
{
    Fill();
    return GroupFactors;
}

void GameTables::Fill()
{
    if (bonusMultipliers != nullptr)  // set last: the fill is done
        return;
    bonusBase = ConstantTablesArray<int32_t>({500, 800, 1000, 1200, 1500, 2000, 3000});
    bonusMultipliers = ConstantTablesArray<float>({1.0f, 1.0f, 1.1f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f});
}

Ref<Array<int32_t>> GameTables::get_bonusBase()
{
    Fill();
    return bonusBase;
}

Ref<Array<float>> GameTables::get_bonusMultipliers()
{
    Fill();
    return bonusMultipliers;
}

void ScriptedSpawnConstants::Fill()
{
    if (SceneSpawnValues != nullptr)  // set last: the fill is done
        return;
    ScriptedSpawnValues =
        ConstantTablesArray<int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    Ref<Array<int32_t>> speeds = Array<int32_t>::New(FishPathSpeeds::kKinds);
    for (int32_t kind = 0; kind < FishPathSpeeds::kKinds; ++kind)
        (*speeds)[kind] = FishPathSpeeds::kByKind[kind];
    SceneSpawnValues = speeds;
}

Ref<Array<int32_t>> ScriptedSpawnConstants::get_ScriptedSpawnValues()
{
    Fill();
    return ScriptedSpawnValues;
}

Ref<Array<int32_t>> ScriptedSpawnConstants::get_SceneSpawnValues()
{
    Fill();
    return SceneSpawnValues;
}

Ref<Array<System::String>> ProductIds::get_Ids()
{
    if (Ids == nullptr)
    {
        Ref<Array<System::String>> made = Array<System::String>::New(12);
        for (int32_t i = 0; i < 12; ++i)
            (*made)[i] = System::String::New(("orvel.arcade.coins" + std::to_string(i + 1)).c_str());
        Ids = made;
    }
    return Ids;
}
