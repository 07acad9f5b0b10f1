#pragma once
// The game's constant tables. Each class holds static fields that its one-time fill sets up before
// the first read: read them through the get_ accessors, which run the fill. Some entries are
// constant data of the program; the others the boot object fills from its text resources. Two
// dimensional tables are kept row after row in one array (row * columns + column).
#include <cstdint>

#include "Game/Data/BootRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"

class GameConstants : public System::Object
{
    ORVEL_CLASS(GameConstants)
public:
    static constexpr int32_t kGunCount = 5;
    static constexpr int32_t kStepCount = 12;
    static constexpr int32_t kFishKindCount = 24;

    ORVEL_DECLARE_STATIC_FIELD_WITH(TextPairGroups, (.Private()), managed::Ref<managed::Array<BootTables>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(GunLevels, (.Private()), managed::Ref<managed::Array<BootEntryGroup>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(DefaultSteps, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(GunStepValues, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(PriceFactors, (.Private()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(PriceSteps, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(StageSeconds, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(SpareStepTable, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(CoinFloatsA, (.Private()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(CoinCounts, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(CoinFloatsB, (.Private()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(CoinOffsets, (.Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(CoinFactorA, (.Private()), float);
    ORVEL_DECLARE_STATIC_FIELD_WITH(CoinFactorB, (.Private()), float);

    // 26 slots the boot object fills.
    ORVEL_DECLARE_STATIC_METHOD(get_TextPairGroups, managed::Ref<managed::Array<BootTables>>());
    // One slot per gun, filled by the boot object.
    ORVEL_DECLARE_STATIC_METHOD(get_GunLevels, managed::Ref<managed::Array<BootEntryGroup>>());
    ORVEL_DECLARE_STATIC_METHOD(get_DefaultSteps, managed::Ref<managed::Array<int32_t>>());
    // 5 guns x 12 steps.
    ORVEL_DECLARE_STATIC_METHOD(get_GunStepValues, managed::Ref<managed::Array<int32_t>>());
    // 2 x 4, read as eight factors by the player's tier.
    ORVEL_DECLARE_STATIC_METHOD(get_PriceFactors, managed::Ref<managed::Array<float>>());
    ORVEL_DECLARE_STATIC_METHOD(get_PriceSteps, managed::Ref<managed::Array<int32_t>>());
    ORVEL_DECLARE_STATIC_METHOD(get_StageSeconds, managed::Ref<managed::Array<int32_t>>());
    ORVEL_DECLARE_STATIC_METHOD(get_SpareStepTable, managed::Ref<managed::Array<int32_t>>());
    // One entry per fish kind each.
    ORVEL_DECLARE_STATIC_METHOD(get_CoinFloatsA, managed::Ref<managed::Array<float>>());
    ORVEL_DECLARE_STATIC_METHOD(get_CoinCounts, managed::Ref<managed::Array<int32_t>>());
    ORVEL_DECLARE_STATIC_METHOD(get_CoinFloatsB, managed::Ref<managed::Array<float>>());
    ORVEL_DECLARE_STATIC_METHOD(get_CoinOffsets, managed::Ref<managed::Array<OrvelEngine::Vector3>>());
    ORVEL_DECLARE_STATIC_METHOD(get_CoinFactorA, float());
    ORVEL_DECLARE_STATIC_METHOD(get_CoinFactorB, float());

private:
    static void Fill();
};

class SpawnerConstants : public System::Object
{
    ORVEL_CLASS(SpawnerConstants)
public:
    static constexpr int32_t kSpawnRows = 60;

    ORVEL_DECLARE_STATIC_FIELD_WITH(SpareTable, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(SpawnPairs, (.Private()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(SpawnQuads, (.Private()), managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(SpawnSizes, (.Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);

    ORVEL_DECLARE_STATIC_METHOD(get_SpareTable, managed::Ref<managed::Array<int32_t>>());
    // 60 x 2 and 60 x 4, zero until the boot object fills them.
    ORVEL_DECLARE_STATIC_METHOD(get_SpawnPairs, managed::Ref<managed::Array<float>>());
    ORVEL_DECLARE_STATIC_METHOD(get_SpawnQuads, managed::Ref<managed::Array<float>>());
    ORVEL_DECLARE_STATIC_METHOD(get_SpawnSizes, managed::Ref<managed::Array<OrvelEngine::Vector3>>());

private:
    static void Fill();
};

using GroupLayoutMap = System::Collections::Generic::Dictionary<int32_t, managed::Array<IntPairStruct>>;

class GroupLayouts : public System::Object
{
    ORVEL_CLASS(GroupLayouts)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(Layouts, (.Private()), managed::Ref<GroupLayoutMap>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(GroupFactors, (.Private()), managed::Ref<managed::Array<float>>);

    // Group size n -> n offsets; empty until the boot object fills it.
    ORVEL_DECLARE_STATIC_METHOD(get_Layouts, managed::Ref<GroupLayoutMap>());
    ORVEL_DECLARE_STATIC_METHOD(get_GroupFactors, managed::Ref<managed::Array<float>>());

private:
    static void Fill();
};

class ScriptedSpawnConstants : public System::Object
{
    ORVEL_CLASS(ScriptedSpawnConstants)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(ScriptedSpawnValues, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(SceneSpawnValues, (.Private()), managed::Ref<managed::Array<int32_t>>);

    ORVEL_DECLARE_STATIC_METHOD(get_ScriptedSpawnValues, managed::Ref<managed::Array<int32_t>>());
    ORVEL_DECLARE_STATIC_METHOD(get_SceneSpawnValues, managed::Ref<managed::Array<int32_t>>());

private:
    static void Fill();
};

// The daily bonus: the base amount of each of the seven steps of the cycle and the multiplier of each player level.
class GameTables : public System::Object
{
    ORVEL_CLASS(GameTables)
public:
    static constexpr int32_t kBonusSteps = 7;
    static constexpr int32_t kBonusLevels = 8;

    ORVEL_DECLARE_STATIC_FIELD_WITH(bonusBase, (.Private()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(bonusMultipliers, (.Private()), managed::Ref<managed::Array<float>>);

    ORVEL_DECLARE_STATIC_METHOD(get_bonusBase, managed::Ref<managed::Array<int32_t>>());
    ORVEL_DECLARE_STATIC_METHOD(get_bonusMultipliers, managed::Ref<managed::Array<float>>());

private:
    static void Fill();
};

class ProductIds : public System::Object
{
    ORVEL_CLASS(ProductIds)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(Ids, (.Private()), managed::Ref<managed::Array<System::String>>);

    // The store's twelve product identifiers, in the product list's order.
    ORVEL_DECLARE_STATIC_METHOD(get_Ids, managed::Ref<managed::Array<System::String>>());
};
