// What a bullet does to the fish under it: nets, flinches, the local hit sound, when it goes back to its pool,
// and the hit test's pieces (splash and chain squares, one fish per kind-24 group, the records).
#include <algorithm>

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/FishColliderPart.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Toolkits/UI/PexaSprite.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

std::vector<std::string>& HandlersReached()
{
    static std::vector<std::string> reached;
    return reached;
}

void NoteHandler(const char* handler)
{
    HandlersReached().push_back(handler);
}

TEST_F(BulletTest, AnOrdinaryBulletNetsTheFishUnderItOnceAndGoes)
{
    Ref<Fish> fish = AddFish(1, 8, 0.0f, 0.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 1);
    EXPECT_TRUE(Flinched(fish.Get()));
    EXPECT_TRUE(TakeHitSound());
    EXPECT_FALSE(IsLive(bullet.Get()));
}

TEST_F(BulletTest, FishAboveTheRewardLayerAndBareCollidersAreNotHit)
{
    Ref<Fish> high = AddFish(1, 8, 0.0f, 0.0f, 521.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0, 0, false, -1, 0.0f, 1.0f, 0.0f, 600.0f);
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 0);
    EXPECT_TRUE(IsLive(bullet.Get()));

    Box("Rock", Vector3f(10.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), false);
    Ref<Bullet> overRock = FireBullet(10.0f, 0.0f, 0);
    overRock->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 0);
    EXPECT_TRUE(IsLive(overRock.Get()));
}

TEST_F(BulletTest, AColliderPartFindsItsOwningFish)
{
    Ref<Fish> owner = AddFish(1, 8, 40.0f, 20.0f);
    BoxCollider* fin = Box("Fin", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f), false);
    Wrapper<OrvelEngine::GameObject>(fin->GetGameObjectPtr())->AddComponent<FishColliderPart>()->Owner = owner;
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 1);
    EXPECT_TRUE(Flinched(owner.Get()));
}

TEST_F(BulletTest, AGunTwoBulletNetsTwoDifferentFishAndCountsAFishOnce)
{
    Ref<Fish> first = AddFish(1, 8, 0.0f, 0.0f);
    Ref<Fish> second = AddFish(2, 8, 20.0f, 0.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 2);
    bullet->CheckHit();
    bullet->CheckHit();  // the same fish again
    EXPECT_EQ(NetCounter::s_Taken, 1);
    EXPECT_TRUE(IsLive(bullet.Get()));
    bullet->get_transform()->set_position(Vector3(20.0f, 100.0f, 0.0f));
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 2);
    EXPECT_TRUE(Flinched(second.Get()));
    EXPECT_FALSE(IsLive(bullet.Get()));
}

TEST_F(BulletTest, OtherSeatsBulletsNetAndFlinchSilently)
{
    Ref<Fish> fish = AddFish(1, 8, 0.0f, 0.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0, 2);
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 1);
    EXPECT_TRUE(Flinched(fish.Get()));
    EXPECT_FALSE(TakeHitSound());
    EXPECT_FALSE(IsLive(bullet.Get()));
}

TEST_F(BulletTest, TimedSpecialBulletsSpawnNoNetAndHitManyFish)
{
    AddFish(1, 8, 0.0f, 0.0f);
    AddFish(2, 8, 20.0f, 0.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 43);
    EXPECT_EQ(bullet->hitLimit, 255);
    bullet->CheckHit();
    bullet->get_transform()->set_position(Vector3(20.0f, 100.0f, 0.0f));
    bullet->CheckHit();
    EXPECT_EQ(NetCounter::s_Taken, 0);
    EXPECT_EQ(bullet->hitFishIds->get_Count(), 2);
    EXPECT_TRUE(IsLive(bullet.Get()));
    for (int i = 0; i < 21; ++i)  // its lifetime of 5 s: the blast, then back to the pool
        RunFrame(0.25);
    EXPECT_FALSE(IsLive(bullet.Get()));
}

TEST_F(BulletTest, AFishFlinchesOnlyFromItsSwimStateAndWhenReady)
{
    Ref<Fish> resting = AddFish(1, 8, 0.0f, 0.0f);
    resting->HitReactionReady = false;
    Bullet::PlayFishHitReaction(resting->get_transform().Get());
    EXPECT_FALSE(Flinched(resting.Get()));

    Ref<Fish> turning = AddFish(2, 3, 10.0f, 0.0f);
    Ref<OrvelEngine::Animator> animator = turning->GetComponent<OrvelEngine::Animator>();
    animator->Play(OrvelEngine::Animator::StringToHash(ORVEL_STR(TableNames::kFishDeathState)), 0, 0.0f);
    animator->Update(0.0f);
    Bullet::PlayFishHitReaction(turning->get_transform().Get());
    EXPECT_FALSE(Flinched(turning.Get()));

    // The flinch runs its state to the end, swims again and waits two seconds before the next.
    Ref<Fish> swimming = AddFish(3, 3, 20.0f, 0.0f);
    Bullet::PlayFishHitReaction(swimming->get_transform().Get());
    ASSERT_TRUE(Flinched(swimming.Get()));
    Ref<OrvelEngine::Animator> swimmer = swimming->GetComponent<OrvelEngine::Animator>();
    swimmer->Play(OrvelEngine::Animator::StringToHash(System::String::New("Hit").Borrow()), 0, 0.0f);
    for (int i = 0; i < 40; ++i)
        RunFrame(0.02);
    EXPECT_FALSE(Flinched(swimming.Get()));
    EXPECT_FALSE(swimming->HitReactionReady);
    for (int i = 0; i < 110; ++i)
        RunFrame(0.02);
    EXPECT_TRUE(swimming->HitReactionReady);
}

TEST_F(BulletTest, SplashBoundsAreInclusiveAndChainBoundsStrict)
{
    Ref<Bullet> bullet = FireBullet(10.0f, -4.0f, 0);
    struct RangeCase
    {
        float x, z;
        bool splash;  // around the bullet
        bool chain;   // around (10, -4)
    };
    // Splash 5 around the bullet, chain 10 around the point.
    const RangeCase cases[] = {
        {10.0f, -4.0f, true, true},   {15.0f, -4.0f, true, true},    {5.0f, 1.0f, true, true},
        {15.01f, -4.0f, false, true}, {19.99f, 5.99f, false, true},  {20.0f, -4.0f, false, false},
        {10.0f, -14.0f, false, false}, {0.0f, 6.0f, false, false},
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(bullet->IsInSplashRange(c.x, c.z), c.splash);
        EXPECT_EQ(bullet->IsInChainRange(c.x, c.z, 10.0f, -4.0f), c.chain);
    }
}

TEST_F(BulletTest, OneFishPerKindTwentyFourGroupWhicheverListItIsIn)
{
    auto trio = [this](int32_t id, int32_t group) {
        Ref<Fish> fish = AddFish(id, 5, 40.0f, static_cast<float>(id % 20));
        fish->SpecialKind = 24;
        fish->GroupId = group;
        return fish;
    };
    Ref<Fish> a = trio(70, 70), b = trio(71, 70), c = trio(72, 70), other = AddFish(9, 8, -40.0f, 0.0f);
    Ref<Fish> d = trio(80, 80);
    Ref<Bullet::FishList> hits = managed::New<Bullet::FishList>();
    Ref<Bullet::FishList> chain = managed::New<Bullet::FishList>();
    for (Fish* fish : {a.Get(), b.Get(), c.Get(), other.Get()})  // b and c follow one another
        hits->Add(fish);
    for (Fish* fish : {d.Get(), c.Get(), other.Get(), d.Get()})
        chain->Add(fish);
    Bullet::DropRepeatedGroups(hits.Get(), chain.Get());
    ASSERT_EQ(hits->get_Count(), 2);
    EXPECT_EQ(hits->get_Item(0).Get(), a.Get());
    EXPECT_EQ(hits->get_Item(1).Get(), other.Get());
    ASSERT_EQ(chain->get_Count(), 2);
    EXPECT_EQ(chain->get_Item(0).Get(), d.Get());
    EXPECT_EQ(chain->get_Item(1).Get(), other.Get());

    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    Ref<managed::Array<FishHit>> records = bullet->BuildHitRecords(hits.Get());
    ASSERT_EQ(records->get_Length(), 2);
    EXPECT_EQ((*records)[0]->fishId, 70);
    EXPECT_EQ((*records)[0]->fishKind, 24);
    EXPECT_EQ((*records)[0]->kind, 5);
    EXPECT_EQ((*records)[1]->fishId, 9);
    EXPECT_EQ((*records)[1]->fishKind, 8);
}

TEST_F(BulletTest, WaveEventFiveMultipliesABombByTheCountOfItsKind)
{
    Ref<Fish> bomb = AddFish(1, 7, 0.0f, 0.0f);
    bomb->SpecialKind = 23;
    bomb->Multiplier = 10;
    bomb->DropCode = 3;
    AddFish(2, 7, 20.0f, 0.0f);
    AddFish(3, 7, 30.0f, 0.0f);
    AddFish(4, 8, 40.0f, 0.0f);
    Ref<Bullet::FishList> hits = managed::New<Bullet::FishList>();
    hits->Add(bomb.Get());
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    struct WaveCase
    {
        int32_t wave;
        int32_t multiplier;
    };
    for (const WaveCase& c : {WaveCase{0, 10}, WaveCase{4, 10}, WaveCase{5, 30}})
    {
        GameState::get_Instance()->RoomEventState = c.wave;
        Ref<managed::Array<FishHit>> records = bullet->BuildHitRecords(hits.Get());
        EXPECT_EQ((*records)[0]->multiplier, c.multiplier) << "wave " << c.wave;
        EXPECT_EQ((*records)[0]->fishKind, 23);
        EXPECT_EQ((*records)[0]->kind, 7);
        EXPECT_EQ((*records)[0]->dropCode, 3);
    }
}

TEST_F(BulletTest, ChainVictimsAreFishNearAKindTwentyOneHit)
{
    Ref<Fish> eel = AddFish(1, 21, 0.0f, 0.0f);
    Ref<Fish> near = AddFish(2, 8, 4.0f, 0.0f);
    AddFish(3, 8, 10.0f, 0.0f);  // on the bound: out
    Ref<Fish> plain = AddFish(4, 8, -30.0f, 0.0f);
    Ref<Bullet::FishList> hits = managed::New<Bullet::FishList>();
    hits->Add(eel.Get());
    hits->Add(plain.Get());
    Ref<Bullet::FishList> chain = managed::New<Bullet::FishList>();
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    bullet->CollectChainVictims(hits.Get(), chain.Get());
    ASSERT_EQ(chain->get_Count(), 1);
    EXPECT_EQ(chain->get_Item(0).Get(), near.Get());
}

TEST_F(BulletTest, ThePracticeTableSettlesTheCatchOnTheDevice)
{
    HandlersReached().clear();
    HandlerCalls::SetSink(&NoteHandler);
    GameState::get_Instance()->SceneState = 4;
    Ref<TutorialGuide> guide = NewObject("Guide")->AddComponent<TutorialGuide>();
    Ref<RoomSceneController> room = NewObject("Practice", false)->AddComponent<RoomSceneController>();
    RoomSceneController::Instance = room;
    // From step 6 on a hit reaches the guide: the third pointer goes and the mask fades to a trace.
    guide->sceneController = room;
    guide->thirdPointer = NewObject("ThirdPointer");
    guide->mask = NewObject("GuideMask");
    Ref<PexaSprite> maskSprite = guide->mask->AddComponent<PexaSprite>();
    AddFish(1, 8, 0.0f, 0.0f);
    AddFish(2, 8, 20.0f, 0.0f);
    for (int32_t step : {5, 6})
    {
        SceneHelpers::get_Instance()->set_StepIndex(step);
        FireBullet(step == 5 ? 0.0f : 20.0f, 0.0f, 0)->CheckHit();
        EXPECT_EQ(guide->thirdPointer->get_activeSelf(), step < 6) << "step " << step;
        EXPECT_EQ(maskSprite->get_color().a < 0.02f, step >= 6) << "step " << step;
    }
    HandlerCalls::SetSink(nullptr);
    SceneHelpers::get_Instance()->set_StepIndex(0);
    TutorialGuide::Instance = nullptr;
    RoomSceneController::Instance = nullptr;
    EXPECT_EQ(room->shownGold, RoomSceneController::kPracticeGold + 2 * 10) << "each hit pays the practice bet";
    EXPECT_EQ(NetCounter::s_Taken, 2);
    EXPECT_EQ(std::count(HandlersReached().begin(), HandlersReached().end(), "FishManager.ApplyHitResult"), 2);
}
// A fish that dies and goes back to its pool comes out again swimming: deactivation clears the Animator's data, and
// the rebind starts from the controller's defaults.
TEST_F(BulletTest, APooledFishComesBackSwimming)
{
    Ref<Fish> fish = AddFish(1, 3, 0.0f, 0.0f);
    Ref<OrvelEngine::Animator> animator = fish->GetComponent<OrvelEngine::Animator>();
    animator->SetBool(ORVEL_STR(TableNames::kFishDeathFlag), true);
    for (int i = 0; i < 10; ++i)
        RunFrame(0.02);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(ORVEL_STR(TableNames::kFishDeathState)));
    fish->get_gameObject()->SetActive(false);
    fish->get_gameObject()->SetActive(true);
    RunFrame(0.02);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(ORVEL_STR(TableNames::kFishSwimState)));
    EXPECT_FALSE(animator->GetBool(ORVEL_STR(TableNames::kFishDeathFlag)));
    EXPECT_TRUE(animator->GetBool(ORVEL_STR(TableNames::kFishSwimFlag)));
}
} // namespace
} // namespace bullettest
