// The online cannon's shots on a small table: the fire rules and their costs, bullet and record ids across the wrap,
// the tap rate, special guns, one fire request per bullet at the loopback server, and the fire animation.
#include <gtest/gtest.h>

#include <string>

#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TableOrientation.h"
#include "Game/Net/GameRequest.h"
#include "ScriptAPI/Camera.h"
#include "Tests/Game/Fishing/CannonTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UICamera.h"

namespace cannontest
{
using managed::Ref;
using OrvelEngine::Animator;
using System::String;

namespace
{
// The gun's Animator is in the state of that short name.
bool InState(Animator* animator, const char* state)
{
    return animator->GetCurrentAnimatorStateInfo(0).IsName(String::New(state).Borrow());
}

// The count byte carries the record's value: -1 goes out as 255.
std::string FireLine(int32_t cost, int32_t value, int32_t id, int32_t angle = 0)
{
    return "expect fire int:7 byte:0 int:" + std::to_string(cost) + " byte:" + std::to_string(value & 0xFF) +
           " BulletData:{\"id\":" + std::to_string(id) + ",\"angle\":" + std::to_string(angle) +
           ",\"value\":" + std::to_string(value) + "} int:0\n";
}
} // namespace

TEST_F(CannonTest, TheFireRulesDecideWhetherAndAtWhatCostAShotGoesOut)
{
    struct Case
    {
        const char* name;
        int32_t gun, shotCost, minCost;
        int64_t shown, real;
        bool fired;
        int32_t cost, bullets;
    };
    const Case cases[] = {
        {"covered", 1, 100, 10, 1000, 1000, true, 100, 1},
        {"triple between 3 x min and 3 x cost", 4, 5000, 500, 9000, 20000, true, 3000, 3},
        {"below the minimum", 1, 100, 10, 9, 1000, false, 0, 0},
        {"special gun", 21, 100, 10, 0, 0, true, 0, 1},
        {"real gold short", 1, 100, 10, 1000, 50, false, 0, 0},
    };
    ListenForFireSounds();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        state->SpecialGunId = c.gun == 21 ? 21 : -1;
        cannons->SetSeatGun(0, c.gun);
        cannons->SpecialTimerRunning = false;
        cannons->ShotCost = c.shotCost;
        cannons->MinShotCost = c.minCost;
        SetGold(c.shown, c.real);
        Ref<Animator> animator = (*cannons->GunAnimators)[0];
        animator->Play(String::New(TableNames::kIdleState).Borrow(), 0, 0.0f);
        animator->Update(0.0f);
        const int32_t firstId = cannons->NextBulletId;

        EXPECT_EQ(cannons->FireAt(false, 0.0f), c.fired);
        const std::vector<Ref<Bullet>> bullets = LiveBullets();
        ASSERT_EQ(static_cast<int32_t>(bullets.size()), c.bullets);
        for (const Ref<Bullet>& bullet : bullets)
        {
            EXPECT_EQ(bullet->cost, c.cost);
            EXPECT_EQ(bullet->gunId, c.gun);
        }
        const int64_t total = static_cast<int64_t>(c.cost) * c.bullets;
        EXPECT_EQ(player->Gold, c.real - total);
        EXPECT_EQ(scene->shownGold, c.shown - total);
        EXPECT_EQ(cannons->NextBulletId, firstId + (c.fired ? c.bullets : 0));
        EXPECT_TRUE(InState(animator.Get(), c.fired ? TableNames::kFireState : TableNames::kIdleState)) << "the fire animation";
        EXPECT_EQ(FireSoundAsked(), c.fired) << "the fire sound";
        ReturnBullets();
    }
}

TEST_F(CannonTest, OneFireRequestGoesOutPerBulletAndIdsWrapAfter10000)
{
    ConnectPeer(FireLine(5000, -1, 9999) + FireLine(5000, -1, 10000) + FireLine(5000, -1, 0) + FireLine(100, -1, 1) +
                "expect-none 200\n");
    cannons->SetSeatGun(0, 4);
    cannons->ShotCost = 5000;
    cannons->MinShotCost = 500;
    SetGold(1000, 100000);
    EXPECT_FALSE(cannons->FireAt(false, 0.0f)) << "a refused shot sends nothing";
    SetGold(100000, 100000);
    cannons->NextBulletId = 9999;
    cannons->Fire();

    // The three bullets leave at +10, 0 and -10 degrees from the barrel.
    std::vector<int32_t> ids;
    std::vector<float> sideways;
    for (const Ref<Bullet>& bullet : LiveBullets())
    {
        ids.push_back(bullet->bulletId);
        sideways.push_back(bullet->direction.x);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{9999, 10000, 0}));
    ASSERT_EQ(sideways.size(), 3u);
    EXPECT_NEAR(sideways[0], -0.1736f, 0.001f);
    EXPECT_NEAR(sideways[1], 0.0f, 0.001f);
    EXPECT_NEAR(sideways[2], 0.1736f, 0.001f);
    EXPECT_EQ(cannons->NextBulletId, 1);
    for (const Ref<Bullet>& bullet : LiveBullets())
        EXPECT_TRUE(bullet->get_gameObject()->get_activeSelf());

    cannons->SetSeatGun(0, 1);
    cannons->ShotCost = 100;
    cannons->Fire();
    FinishPeer();
}

TEST_F(CannonTest, ASpecialGunSendsCostZeroWithItsIdAndNeverHoldsFire)
{
    ConnectPeer(FireLine(0, 21, 0) + "expect-none 200\n");
    state->SpecialGunId = 21;
    cannons->SetSeatGun(0, 21);
    EXPECT_TRUE(cannons->SpecialTimerRunning) << "a special gun on the local seat starts its timer";
    SetGold(0, 0);
    cannons->Fire();
    EXPECT_FALSE(cannons->SpecialTimerRunning);
    EXPECT_TRUE(cannons->SpecialShotPending);
    FinishPeer();

    cannons->Pressing = true;
    RunFrame(0.5);
    EXPECT_FALSE(cannons->Pressing);
    EXPECT_FALSE(cannons->HoldFireStarted);
}

TEST_F(CannonTest, TapsWithinTheRateAreIgnoredAndRapidFireAddsAShotASecond)
{
    SetGold(100000, 100000);
    struct Case
    {
        int32_t flags;
        float sinceLastShot;
        bool fired;
    };
    // Four shots a second: 0.25 s apart; five with rapid fire: 0.2 s.
    const Case cases[] = {{0, 0.2f, false}, {0, 0.26f, true}, {8, 0.19f, false}, {8, 0.21f, true}};
    for (const Case& c : cases)
    {
        state->StateFlags = c.flags;
        cannons->SinceLastShot = c.sinceLastShot;
        cannons->OnPlayAreaTap();
        EXPECT_EQ(LiveBullets().size(), c.fired ? 1u : 0u) << "flags " << c.flags << ", " << c.sinceLastShot << " s";
        ReturnBullets();
    }
}

TEST_F(CannonTest, HoldingTheFingerFiresAtTheRateAndReleasingStops)
{
    SetGold(100000, 100000);
    cannons->OnPress();
    ASSERT_TRUE(cannons->Pressing);
    RunFrame(0.1);
    EXPECT_FALSE(cannons->HoldFireStarted);
    RunFrame(0.2);  // past 1 / rate
    EXPECT_TRUE(cannons->HoldFireStarted);
    EXPECT_EQ(LiveBullets().size(), 1u);
    cannons->OnRelease();
    EXPECT_FALSE(cannons->Pressing);
    EXPECT_FALSE(cannons->HoldFireRunning);
    RunFrame(0.3);
    EXPECT_EQ(LiveBullets().size(), 1u) << "the routine ends on its next run";
}

TEST_F(CannonTest, AutomaticFireShootsAtTheRateWhileItsFlagHolds)
{
    SetGold(100000, 100000);
    cannons->LockActive = true;
    cannons->StartFireLoop();
    EXPECT_FALSE(cannons->AutoFireRunning) << "a locked fish keeps the loop off";
    cannons->LockActive = false;

    state->StateFlags = 2;
    cannons->StartFireLoop();
    EXPECT_TRUE(cannons->AutoFireRunning);
    EXPECT_EQ(LiveBullets().size(), 1u) << "the first shot at once";
    RunFrame(0.3);  // past 1 / rate
    EXPECT_EQ(LiveBullets().size(), 2u);
    state->StateFlags = 0;
    RunFrame(0.3);
    EXPECT_FALSE(cannons->AutoFireRunning);
    EXPECT_EQ(LiveBullets().size(), 2u);
}

TEST_F(CannonTest, ThePlayAreasSinkCarriesPressDragReleaseAndTapToTheCannon)
{
    Ref<OrvelEngine::GameObject> touchArea = OrvelEngine::GameObject::Find(String::New(TableNames::kTouchArea).Borrow());
    Ref<PexaEventSink> sink = PexaEventSink::For(touchArea.Get());
    const OrvelEngine::Vector3 barrel = seatCamera->GetComponent<OrvelEngine::Camera>()->WorldToScreenPoint(
        Barrel(0)->get_position());
    // Level with the barrel, to its right: the barrel turns to -90 (350 would be "no turn").
    UICamera::lastPointerPosition = OrvelEngine::Vector2(barrel.x + 100.0f, barrel.y);
    sink->OnPress(true);
    EXPECT_TRUE(cannons->Pressing);
    EXPECT_NEAR(Barrel(0)->get_localEulerAngles().z, 270.0f, 0.01f);
    UICamera::lastPointerPosition = OrvelEngine::Vector2(barrel.x - 100.0f, barrel.y);
    sink->OnDrag(OrvelEngine::Vector2(-100.0f, 0.0f));
    EXPECT_NEAR(Barrel(0)->get_localEulerAngles().z, 90.0f, 0.01f);
    sink->OnPress(false);
    EXPECT_FALSE(cannons->Pressing);

    SetGold(1000, 1000);
    sink->OnClick();
    EXPECT_EQ(LiveBullets().size(), 1u) << "a tap fires";
    UICamera::lastPointerPosition = OrvelEngine::Vector2(0.0f, 0.0f);
}

TEST_F(CannonTest, TheFireAnimationPlaysFireThenIdle)
{
    cannons->SetSeatGun(0, 1);
    SetGold(1000, 1000);
    Ref<Animator> animator = (*cannons->GunAnimators)[0];
    ASSERT_TRUE(cannons->FireAt(false, 0.0f));
    EXPECT_TRUE(InState(animator.Get(), TableNames::kFireState));
    for (int frame = 0; frame < 30; ++frame)
        RunFrame(0.02);
    EXPECT_TRUE(InState(animator.Get(), TableNames::kIdleState));
    EXPECT_EQ(log.Count("can not take parameters"), 0u) << "the engine takes the animator's frame update";
}

TEST_F(CannonTest, ALocalSeatOnTheFarSideTurnsTheTable)
{
    Ref<OrvelEngine::Transform> farBarrel = (*cannons->Barrels)[2];
    StartTable(2);
    EXPECT_TRUE(TableOrientation::Flipped);
    EXPECT_EQ(cannons->SeatIndex, 2);
    EXPECT_EQ((*cannons->Barrels)[0].Get(), farBarrel.Get()) << "the local cannon is drawn at the bottom";
    Ref<OrvelEngine::GameObject> sceneCamera = OrvelEngine::GameObject::Find(String::New(TableNames::kSceneCamera).Borrow());
    const OrvelEngine::Vector3 turned = sceneCamera->get_transform()->get_eulerAngles();
    EXPECT_NEAR(turned.x, 90.0f, 0.01f);
    EXPECT_NEAR(turned.y, 180.0f, 0.01f);

    // Bullets of seats 2 and 3 fly toward -z.
    SetSeatGunKind(2, 1);
    cannons->SpawnShot(2, 10, false, 5, 0.0f);
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_LT(LiveBullets()[0]->direction.z, -0.99f);
    StartTable(0);
    EXPECT_FALSE(TableOrientation::Flipped);
}
} // namespace cannontest
