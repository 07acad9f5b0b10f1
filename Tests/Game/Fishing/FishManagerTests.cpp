// The fish manager over the bullet tests' table with a fish pool and two-point paths: spawns and the records it
// refuses, kills by type, the best target, the wave clear, path ends and the flipped table's paths.
#include <climits>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TableOrientation.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using WaypointKit::WaypointPath;

int s_Voices = 0;
void CountVoice(const char* handler)
{
    if (std::string(handler) == "SoundManager.PlayVoice")
        ++s_Voices;
}

class FishManagerTest : public BulletTest
{
protected:
    static constexpr int32_t kFormationSize = 3;

    void SetUp() override
    {
        BulletTest::SetUp();
        fishPool = AddFishPool();
        plain = NewFishPrefab("PlainFish");
        special = NewFishPrefab("SpecialFish");
        fishManager->fishPrefabs = FishManager::Transforms::New(24);
        for (int32_t k = 0; k < 24; ++k)
            (*fishManager->fishPrefabs)[k] = k == 5 ? special : plain;
        fishManager->markSprites = FishManager::Names::New(6);
        for (int32_t k = 0; k < 6; ++k)
            (*fishManager->markSprites)[k] = System::String::New("mark" + std::to_string(k));
        for (int32_t i = 0; i < FishManager::kSinglePaths; ++i)
            (*fishManager->paths)[i] = NewPath(static_cast<float>(i));
        for (int32_t i = 0; i < FishManager::kGroupRows * FishManager::kGroupColumns; ++i)
            (*fishManager->groupPaths)[i] = NewPath(100.0f + static_cast<float>(i));
        Ref<GroupLayoutMap> layouts = GroupLayouts::get_Layouts();
        if (!layouts->ContainsKey(kFormationSize))
        {
            Ref<managed::Array<IntPairStruct>> pairs = managed::Array<IntPairStruct>::New(kFormationSize);
            (*pairs)[0].Set(0, 0);
            (*pairs)[1].Set(2, 1);
            (*pairs)[2].Set(4, 2);
            layouts->Add(kFormationSize, pairs);
            addedFormation = true;
        }
        s_Voices = 0;
        HandlerCalls::SetSink(&CountVoice);
    }

    void TearDown() override
    {
        HandlerCalls::SetSink(nullptr);
        if (addedFormation)
            GroupLayouts::get_Layouts()->Remove(kFormationSize);
        TableOrientation::Flipped = false;
        fishPool = nullptr;
        plain = nullptr;
        special = nullptr;
        BulletTest::TearDown();
    }

    // A path from (x, 0, -20) to (x, 0, 20).
    Ref<WaypointPath> NewPath(float x)
    {
        Ref<OrvelEngine::GameObject> object = NewObject("Path");
        Ref<WaypointPath> path = object->AddComponent<WaypointPath>();
        path->waypoints = managed::Array<Transform>::New(2);
        for (int32_t k = 0; k < 2; ++k)
        {
            Ref<OrvelEngine::GameObject> point = NewObject("Point");
            point->get_transform()->set_position(Vector3(x, 0.0f, k == 0 ? -20.0f : 20.0f));
            (*path->waypoints)[k] = point->get_transform();
        }
        return path;
    }

    static Ref<Message9> Record(int32_t id, uint8_t kind, uint8_t path, uint8_t count = 1, int32_t realKind = 0,
                                int32_t dropCode = -1, int32_t multiplier = 10)
    {
        Ref<Message9> record = managed::New<Message9>();
        record->value0 = id;
        record->fishKind = kind;
        record->value2 = realKind;
        record->value3 = multiplier;
        record->value4 = path;
        record->groupCount = count;
        record->value6 = dropCode;
        return record;
    }

    static Ref<managed::Array<FishHit>> Kills(std::initializer_list<std::pair<int32_t, int32_t>> idAndType,
                                              int32_t kind = 0)
    {
        Ref<managed::Array<FishHit>> list = managed::Array<FishHit>::New(static_cast<int32_t>(idAndType.size()));
        int32_t i = 0;
        for (auto [id, type] : idAndType)
        {
            Ref<FishHit> hit = managed::New<FishHit>();
            hit->fishId = id;
            hit->fishKind = type;
            hit->kind = kind;
            (*list)[i++] = hit;
        }
        return list;
    }

    Ref<Fish> Tracked(int32_t id)
    {
        Ref<Fish> one;
        fishManager->fish->TryGetValue(id, one);
        return one;
    }

    Ref<PoolKit::SpawnPool> fishPool;
    Ref<Transform> plain;
    Ref<Transform> special;
    bool addedFormation = false;
};

TEST_F(FishManagerTest, SingleTrioAndBombRecordsSpawnOnTheirPaths)
{
    fishManager->Spawn(Record(7, 3, 4).Get());
    Ref<Fish> single = Tracked(7);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Mover->path, (*fishManager->paths)[0]);
    EXPECT_EQ(single->Kind, 3);
    EXPECT_EQ(single->GroupId, -1);

    fishManager->Spawn(Record(9999, 24, 10, 1, 6).Get());
    const int32_t trioIds[] = {9999, 0, 1};
    const float delays[] = {0.0f, 1.3f, 2.6f};
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<Fish> member = Tracked(trioIds[i]);
        ASSERT_NE(member, nullptr) << i;
        EXPECT_EQ(member->GroupId, 9999);
        EXPECT_EQ(member->Kind, 6);
        EXPECT_EQ(member->SpecialKind, 24);
        EXPECT_FLOAT_EQ((*member->Mover->waitTimes)[0], delays[i]);
        EXPECT_EQ(member->Mover->path, (*fishManager->paths)[6]);
    }

    fishManager->Spawn(Record(20, 23, 5, 1, 5).Get());
    Ref<Fish> bomb = Tracked(20);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->Kind, 5);
    EXPECT_EQ(bomb->SpecialKind, 23);
    EXPECT_TRUE(fishPool->FindStock(special.Get()) != nullptr);
    EXPECT_TRUE(bomb->get_transform()->Find(ORVEL_STR(TableNames::kFishBombMark))->get_gameObject()->get_activeSelf());
}

TEST_F(FishManagerTest, ScriptedSpawnsCountTheirIdsOnAndTakeTheScriptedValues)
{
    Ref<FishManager::Paths> two = FishManager::Paths::New(2);
    (*two)[0] = (*fishManager->paths)[0];
    (*two)[1] = (*fishManager->paths)[1];
    int32_t counter = 9999;
    fishManager->SpawnScripted(-1, two.Get(), 3, counter, -1, -1);
    EXPECT_EQ(counter, 1);
    for (int32_t id : {9999, 0})
    {
        Ref<Fish> one = Tracked(id);
        ASSERT_NE(one, nullptr) << id;
        EXPECT_EQ(one->Multiplier, (*ScriptedSpawnConstants::get_ScriptedSpawnValues())[3]);
        EXPECT_FLOAT_EQ(one->Mover->speed, 10.0f);
    }
    counter = 500;
    fishManager->SpawnScripted2((*fishManager->paths)[2].Get(), 4, counter);
    EXPECT_EQ(counter, 503);
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<Fish> member = Tracked(500 + i);
        ASSERT_NE(member, nullptr) << i;
        EXPECT_EQ(member->GroupId, 500);
        EXPECT_EQ(member->SpecialKind, 24);
        EXPECT_FLOAT_EQ((*member->Mover->waitTimes)[0], static_cast<float>(i) * 0.7f);
    }
}

TEST_F(FishManagerTest, GroupDelaysAreFormationUnitsTimesTheKindsSpacing)
{
    fishManager->Spawn(Record(40, 2, 1, 3).Get());
    const int32_t columns[] = {0, 2, 4};
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<Fish> member = Tracked(40 + i);
        ASSERT_NE(member, nullptr) << i;
        EXPECT_FLOAT_EQ((*member->Mover->waitTimes)[0], static_cast<float>(i) * 1.4f);
        EXPECT_EQ(member->Mover->path, (*fishManager->groupPaths)[1 * FishManager::kGroupColumns + columns[i]]);
    }
}

TEST_F(FishManagerTest, RecordsThatMissATableOrReuseALiveIdTakeNothingFromThePool)
{
    fishManager->Spawn(Record(1, 3, 4).Get());
    const int32_t before = fishPool->get_Count();
    struct Case
    {
        const char* what;
        Ref<Message9> record;
    };
    const Case cases[] = {
        {"kind without prefab", Record(2, 30, 4)},
        {"bomb of a real kind without prefab", Record(2, 23, 4, 1, 40)},
        {"group row used as a single path", Record(2, 3, 3)},
        {"path beyond the table", Record(2, 3, 64)},
        {"group size without formation", Record(2, 2, 0, 7)},
        {"group kind without spacing", Record(2, 8, 0, 3)},
        {"group row beyond the table", Record(2, 2, 4, 3)},
        {"drop code without mark", Record(2, 3, 4, 1, 0, 99)},
        {"tracked id", Record(1, 3, 4)},
        {"trio reaching a tracked id", Record(9999, 24, 4, 1, 3)},
        {"kind without path speed", Record(2, 24, 4, 1, 23)},
    };
    fishManager->Spawn(Record(0, 3, 4).Get());  // makes 9999's trio reach a tracked id
    for (const Case& c : cases)
    {
        const int32_t tracked = fishManager->fish->get_Count();
        const size_t refusals = log.Count("refused");
        fishManager->Spawn(c.record.Get());
        EXPECT_EQ(fishManager->fish->get_Count(), tracked) << c.what;
        EXPECT_EQ(log.Count("refused"), refusals + 1) << c.what;
    }
    EXPECT_EQ(fishPool->get_Count(), before + 1) << "only the valid fish 0 was taken";
}

TEST_F(FishManagerTest, KillTypesTakeTheirFishAndUntrackedRecordsDoNothing)
{
    struct Case
    {
        const char* what;
        int32_t type;
        std::vector<int32_t> dead;
        int32_t voices;
    };
    const Case cases[] = {
        {"trio", 24, {9998, 9999, 0}, 1},
        {"same kind", 23, {9998, 9999, 0, 5}, 1},
        {"everything, the hit fish too", 22, {9998, 9999, 0, 5, 6, 7, 8, 9}, 1},
        {"with three extras", 21, {9998, 6, 7, 8}, 1},
        {"ordinary", 3, {9998}, 0},
    };
    for (const Case& c : cases)
    {
        fishManager->Spawn(Record(9998, 24, 4, 1, 4).Get());  // 9998, 9999, 0 of kind 4
        fishManager->Spawn(Record(5, 4, 5).Get());
        for (int32_t id = 6; id <= 9; ++id)
            fishManager->Spawn(Record(id, 2, 6).Get());
        s_Voices = 0;
        Ref<managed::Array<FishHit>> extras = Kills({{6, 0}, {7, 0}, {8, 0}, {1234, 0}});
        fishManager->ApplyHitResult(Kills({{9998, c.type}}, 4).Get(), 1, extras.Get(), 3);
        for (int32_t id : {9998, 9999, 0, 5, 6, 7, 8, 9})
        {
            const bool dead = std::find(c.dead.begin(), c.dead.end(), id) != c.dead.end();
            EXPECT_EQ(Tracked(id) == nullptr, dead) << c.what << ", fish " << id;
        }
        EXPECT_EQ(s_Voices, c.voices) << c.what;
        fishManager->ClearForWave();
        fishManager->fish->Clear();
    }
    s_Voices = 0;
    fishManager->ApplyHitResult(Kills({{4321, 22}}).Get(), 1, nullptr, 0);
    EXPECT_EQ(s_Voices, 0);
    // A count beyond the list reads only the list.
    fishManager->Spawn(Record(30, 3, 4).Get());
    fishManager->ApplyHitResult(Kills({{30, 3}}).Get(), 200, Kills({}).Get(), 200);
    EXPECT_EQ(Tracked(30), nullptr);
}

TEST_F(FishManagerTest, AKilledFishIsUntrackedAndItsColliderOffAtOnce)
{
    Ref<Fish> fish = AddFish(3, 8, 0.0f, 0.0f);
    fishManager->KillFish(3);
    EXPECT_EQ(Tracked(3), nullptr);
    EXPECT_FALSE(fish->GetComponent<OrvelEngine::Collider>()->get_enabled());
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 0);
}

TEST_F(FishManagerTest, BigKillsLeaveADeathEffectAndABareFishReturnsAfterItsDeathTime)
{
    fishManager->deathEffects = FishManager::Transforms::New(2);
    (*fishManager->deathEffects)[0] = netPrefab;
    (*fishManager->deathEffects)[1] = netPrefab;
    struct Case
    {
        int32_t type;
        int32_t effects;
    };
    int32_t id = 100;
    for (const Case c : {Case{12, 0}, Case{13, 1}, Case{21, 1}})
    {
        fishManager->Spawn(Record(id, 3, 4).Get());
        NetCounter::s_Taken = 0;
        fishManager->ApplyHitResult(Kills({{id, c.type}}).Get(), 1, nullptr, 0);
        EXPECT_EQ(NetCounter::s_Taken, c.effects) << c.type;
        ++id;
    }
    fishManager->Spawn(Record(200, 3, 4).Get());
    Ref<Fish> fish = Tracked(200);
    fishManager->KillFish(200);
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame(0.1);
    EXPECT_TRUE(fishPool->IsLive(fish->get_transform().Get())) << "still dying at 1 s";
    for (int32_t frame = 0; frame < 5; ++frame)
        RunFrame(0.1);
    EXPECT_FALSE(fishPool->IsLive(fish->get_transform().Get()));
    EXPECT_TRUE(fish->get_enabled()) << "reset for its next swim";
}

TEST_F(FishManagerTest, TheBestTargetSkipsUnlockableKindsAndPrefersValue)
{
    AddFish(1, 0, 0, 0)->Multiplier = 99;
    AddFish(2, 1, 0, 0)->Multiplier = 99;
    AddFish(3, 21, 0, 0)->Multiplier = 99;
    AddFish(4, 18, 0, 0)->Multiplier = 90;
    Ref<Fish> dropsFour = AddFish(5, 8, 0, 0);
    dropsFour->Multiplier = 50;
    dropsFour->DropCode = 4;
    Ref<Fish> plainFifty = AddFish(6, 9, 0, 0);
    plainFifty->Multiplier = 50;
    AddFish(7, 9, 0, 0)->Multiplier = 20;
    EXPECT_EQ(fishManager->FindBestTarget(-1), plainFifty);
    EXPECT_EQ(fishManager->FindBestTarget(6), dropsFour);
    GameState::get_Instance()->SceneState = 4;
    EXPECT_EQ(fishManager->FindBestTarget(-1)->Id, 4) << "kind 18 is lockable on the practice table";
    fishManager->fish->Clear();
    EXPECT_EQ(fishManager->FindBestTarget(-1), nullptr);
}

TEST_F(FishManagerTest, AWaveClearRemovesParkedFishAndHurriesSwimmingOnes)
{
    fishManager->Spawn(Record(50, 24, 4, 1, 3).Get());  // delays 0, 1.3, 2.6 s
    for (int32_t frame = 0; frame < 10; ++frame)
        RunFrame(0.05);
    Ref<Fish> swimming = Tracked(50);
    Ref<Fish> parked = Tracked(52);
    ASSERT_NE(swimming, nullptr);
    ASSERT_NE(parked, nullptr);
    fishManager->ClearForWave();
    EXPECT_EQ(Tracked(52), nullptr);
    EXPECT_FALSE(fishPool->IsLive(parked->get_transform().Get()));
    EXPECT_EQ(Tracked(50), swimming);
    EXPECT_FLOAT_EQ(swimming->Mover->speed, 5.0f);
}

TEST_F(FishManagerTest, APathEndUnlocksItsBulletsAndLeavesTheMapBeforeTheDespawn)
{
    fishManager->Spawn(Record(60, 3, 4).Get());
    Ref<Fish> fish = Tracked(60);
    Ref<Bullet> first = FireBullet(30.0f, 0.0f, 0, 0, true, 60);
    Ref<Bullet> second = FireBullet(30.0f, 5.0f, 0, 0, true, 60);
    ASSERT_EQ(fish->LockingBullets->get_Count(), 2);
    fish->OnPathEnd();
    EXPECT_EQ(Tracked(60), nullptr);
    EXPECT_FALSE(first->locked);
    EXPECT_FALSE(second->locked);
    EXPECT_TRUE(fishPool->IsLive(fish->get_transform().Get()));
    RunFrame();
    RunFrame();
    EXPECT_FALSE(fishPool->IsLive(fish->get_transform().Get()));
}

TEST_F(FishManagerTest, AFishSwimsItsPathToTheEndAndGoesBackToThePool)
{
    fishManager->Spawn(Record(61, 3, 4).Get());
    Ref<Fish> fish = Tracked(61);
    ASSERT_NE(fish, nullptr);
    for (int32_t frame = 0; frame < 60 && Tracked(61) != nullptr; ++frame)
        RunFrame(0.25);
    EXPECT_EQ(Tracked(61), nullptr);
    RunFrame();
    EXPECT_FALSE(fishPool->IsLive(fish->get_transform().Get()));
    EXPECT_NEAR(fish->get_transform()->get_position().z, 20.0f, 0.5f);
}

TEST_F(FishManagerTest, ALockMarkerStaysWhileAnySeatHoldsTheFish)
{
    fishManager->Spawn(Record(80, 3, 4).Get());
    Ref<OrvelEngine::GameObject> marker =
        Tracked(80)->get_transform()->Find(ORVEL_STR(TableNames::kFishLockMarker))->get_gameObject();
    CannonControllerAlt::Instance->LockedFishIds = managed::Array<int32_t>::New(4);
    for (int32_t seat = 0; seat < 4; ++seat)
        (*CannonControllerAlt::Instance->LockedFishIds)[seat] = -1;
    fishManager->LockFish(1, 80, false);
    EXPECT_TRUE(marker->get_activeSelf());
    (*CannonControllerAlt::Instance->LockedFishIds)[2] = 80;
    fishManager->LockFish(1, 80, true);
    EXPECT_TRUE(marker->get_activeSelf()) << "seat 2 still holds it";
    (*CannonControllerAlt::Instance->LockedFishIds)[2] = -1;
    fishManager->LockFish(2, 80, true);
    EXPECT_FALSE(marker->get_activeSelf());
    fishManager->LockFish(1, 12345, false);  // untracked: nothing
}

TEST_F(FishManagerTest, AKindNineteenFishIsDestroyedInsteadOfPooled)
{
    fishManager->Spawn(Record(70, 19, 4).Get());
    Ref<Fish> fish = Tracked(70);
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->get_transform()->Find(ORVEL_STR(TableNames::kFishValueMark))->get_gameObject()->get_activeSelf());
    fishPool->Despawn(fish->get_transform().Get());
    RunFrame();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(fish.Get()));
    EXPECT_EQ(fishPool->FindStock(plain.Get())->get_TotalCount(), 0);
}

TEST_F(FishManagerTest, FishIdsStepWithTheRuntimesWrap)
{
    EXPECT_EQ(FishManager::StepFishId(9999, 1), 0);
    EXPECT_EQ(FishManager::StepFishId(9999, 2), 1);
    EXPECT_EQ(FishManager::StepFishId(INT32_MAX, 2), (INT32_MIN + 1) % 10000);
}

TEST_F(FishManagerTest, AFlippedTableMirrorsEveryPathAndShiftsTheLastThree)
{
    Ref<OrvelEngine::GameObject> root = NewObject(TableNames::kFishPathRoot);
    Ref<OrvelEngine::GameObject> groups[2] = {NewObject(TableNames::kFishPathGroupA), NewObject(TableNames::kFishPathGroupB)};
    for (auto& group : groups)
        group->get_transform()->set_parent(root->get_transform().Get());
    std::vector<Ref<Transform>> singles;
    for (int32_t i = 0; i < FishManager::kSinglePaths; ++i)
    {
        const int32_t number = i < 37 ? i : i - 37;
        Ref<OrvelEngine::GameObject> path = NewObject((std::string(TableNames::kFishPathPrefix) + std::to_string(number)).c_str());
        path->AddComponent<WaypointPath>();
        path->get_transform()->set_parent(groups[i < 37 ? 0 : 1]->get_transform().Get());
        path->get_transform()->set_localEulerAngles(Vector3(30.0f, 10.0f, 0.0f));
        singles.push_back(path->get_transform());
    }
    TableOrientation::Flipped = true;
    fishManager->BindPaths();
    for (int32_t i = 0; i < FishManager::kSinglePaths; ++i)
        ASSERT_EQ((*fishManager->paths)[i]->get_transform(), singles[static_cast<size_t>(i)]) << i;
    const Vector3 turned = singles[3]->get_localEulerAngles();
    EXPECT_NEAR(turned.x, 330.0f, 0.01f);
    EXPECT_NEAR(turned.y, 10.0f, 0.01f);
    const Vector3 shifts[] = {{0, 0, 25}, {35, 0, 25}, {0, 0, 25}};
    for (int32_t k = 0; k < 3; ++k)
    {
        const Vector3 at = singles[static_cast<size_t>(57 + k)]->get_localPosition();
        EXPECT_NEAR(at.x, shifts[k].x, 0.01f) << 57 + k;
        EXPECT_NEAR(at.z, shifts[k].z, 0.01f) << 57 + k;
    }
    EXPECT_NEAR(singles[56]->get_localPosition().z, 0.0f, 0.01f);
}
} // namespace
} // namespace bullettest
