// The reward motions on a stepped clock: a coin's hops, landing and flight time, the curve's side by seat, who
// rolls the gold counter, a number's turn and fade, a plate's pictures, hidden children and arrival by code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Game/Fishing/RewardEffects.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/RewardNames.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/RewardTestSupport.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/UI/PexaTweenNumbers.h"
#include "Toolkits/UI/UICamera.h"

namespace
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using rewardtest::Events;

class RewardEffectsTest : public rewardtest::RewardTest
{
protected:
    Ref<Transform> Take(Transform* prefab, Vector3 position)
    {
        Ref<Transform> shown = rewardPool->Spawn(prefab);
        shown->set_position(position);
        shown->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        shown->set_rotation(OrvelEngine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        return shown;
    }
    Ref<RewardEffects> Motion(Transform* shown) { return shown->GetComponent<RewardEffects>(); }
    int32_t SpriteOf(Transform* shown) { return shown->GetComponent<Skrimkit::skrimBaseSprite>()->get_spriteId(); }
    int32_t PictureId(const char* name) { return pictures->FindSpriteId(System::String::New(name).Borrow(), -1); }
};

TEST_F(RewardEffectsTest, ACoinHopsLandsAndArrivesAfterItsHopsRestAndFlight)
{
    // Hop 5 (0.2 s each way), speed 20 over 40 units: 0.4 + 0.35 + 2 = 2.75 s.
    const Vector3 start(0.0f, 530.0f, 20.0f);
    const Vector3 target = start + Vector3(0.0f, 0.0f, -40.0f);
    Ref<Transform> coin = Take(effect->CoinPrefab.Get(), start);
    Motion(coin.Get())->FlyCoin(3, target, 5.0f, 20.0f);
    EXPECT_TRUE(std::abs(coin->get_localScale().x - 0.1f) < 1e-4f) << "grows from a tenth";
    // The kit starts a delayed tween on a frame after its delay: each stage may end a frame or two late on a
    // 10 ms clock.
    float highest = start.z;
    float elapsed = 0.0f;
    float landedAt = -1.0f;
    while (rewardPool->IsLive(coin.Get()) && elapsed < 4.0f)
    {
        RunFrame(0.01);
        elapsed += 0.01f;
        if (elapsed < 0.4f)
            highest = std::max(highest, coin->get_position().z);
        if (landedAt < 0.0f && SpriteOf(coin.Get()) == PictureId(RewardNames::kCoinLandedSprite))
        {
            landedAt = elapsed;
            EXPECT_FALSE(coin->GetComponent<Skrimkit::skrimSpriteAnimator>()->get_Playing());
            EXPECT_NEAR(coin->get_position().z, start.z, 0.05f) << "back where it started";
            EXPECT_NEAR(coin->get_localScale().x, 1.0f, 0.01f) << "grown";
        }
    }
    EXPECT_NEAR(highest, start.z + 5.0f, 0.1f) << "hops by its hop distance";
    EXPECT_NEAR(landedAt, 0.7f, 0.03f);
    EXPECT_NEAR(elapsed, 2.75f, 0.05f) << "arrives after its hops, rest and flight";
    EXPECT_EQ(SpriteOf(coin.Get()), PictureId(RewardNames::kCoinResetSprite));
}

TEST_F(RewardEffectsTest, NearAndFarSeatsCurveToOppositeSidesOfTheStraightLine)
{
    const Vector3 start(10.0f, 530.0f, 0.0f);
    const Vector3 target(-20.0f, 530.0f, -20.0f);
    struct Case
    {
        int32_t seat;
        float side;
    };
    for (const Case& c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{2, -1.0f}, Case{3, -1.0f}})
    {
        const Vector3 middle = RewardEffects::CurvePoint(start, target, c.seat);
        // Past the midpoint toward the target's x, then 0.7 of the remaining z gap out to the seat's side.
        EXPECT_NEAR(middle.x, -5.0f + 0.7f * -15.0f, 1e-4f);
        EXPECT_NEAR(middle.z, -10.0f + c.side * 7.0f, 1e-4f) << "seat " << c.seat;
    }
}

TEST_F(RewardEffectsTest, OnlyTheLocalSeatsCoinsRollTheGoldOnlineAndEveryCoinDoesInPractice)
{
    struct Case
    {
        const char* name;
        int32_t sceneState;
        int32_t seat;
        bool rollsOnline;
        int rollsInPractice;
    };
    for (const Case& c : {Case{"the local seat online", 1, 0, true, 0}, Case{"another seat online", 1, 2, false, 0},
                          Case{"another seat in practice", 4, 2, false, 1}})
    {
        SCOPED_TRACE(c.name);
        state->SceneState = c.sceneState;
        scene->goldRolling = false;
        practiceScene->goldRolling = false;
        Ref<Transform> coin = Take(effect->CoinPrefab.Get(), Vector3(0.0f, 530.0f, 0.0f));
        Motion(coin.Get())->OnCoinArrived(c.seat);
        EXPECT_EQ(scene->goldRolling, c.rollsOnline);
        EXPECT_EQ(practiceScene->goldRolling, c.rollsInPractice > 0);
        EXPECT_FALSE(rewardPool->IsLive(coin.Get()));
    }
}

TEST_F(RewardEffectsTest, OnThePracticeTableCoinsFlyToItsControllersSeatPointAndRollTheGold)
{
    state->SceneState = 4;
    // The practice seat's panel on the UI over a point of the fish world: the coins aim at that point.
    const Vector3 under(5.0f, 530.0f, -10.0f);
    Ref<SeatView> seat = managed::New<SeatView>();
    seat->root = NewObject("PracticeSeat");
    const Vector3 viewport = OrvelEngine::Camera::get_main()->WorldToViewportPoint(under);
    seat->root->get_transform()->set_position(UICamera::eventCamera->ViewportToWorldPoint(viewport));
    (*practiceScene->seatViews)[0] = seat;
    const Vector3 seatPoint = practiceScene->GetHudTargetPoint(1, 0);
    EXPECT_NEAR(Vector3::Distance(seatPoint, under), 0.0f, 0.05f);
    Ref<Fish> fish = AddFish(3, 3, 4.0f, 2.0f, 2);
    effect->BurstForFish(0, fish.Get(), 10, 0, 0, false);
    const std::vector<Ref<Transform>> coins = Taken("coin");
    ASSERT_FALSE(coins.empty());
    RunFor(1.5f);
    EXPECT_EQ(LiveRewards(), 0);
    for (const Ref<Transform>& coin : coins)
        EXPECT_NEAR(Vector3::Distance(coin->get_position(), seatPoint), 0.0f, 0.05f);
    EXPECT_TRUE(practiceScene->goldRolling);
}

TEST_F(RewardEffectsTest, ANumberBelowItsTargetTurnsThenFadesAndComesBackOpaque)
{
    struct Case
    {
        float targetZ;
        bool turned;
    };
    for (const Case& c : {Case{5.0f, true}, Case{0.0f, false}, Case{-5.0f, false}})
    {
        SCOPED_TRACE(c.targetZ);
        Ref<Transform> number = Take(effect->NumberPrefab.Get(), Vector3(0.0f, 530.0f, 0.0f));
        Motion(number.Get())->PopNumber(Vector3(3.0f, 530.0f, c.targetZ));
        EXPECT_NEAR(std::abs(number->get_eulerAngles().y), c.turned ? 180.0f : 0.0f, 0.1f);
        Ref<Skrimkit::skrimTextMesh> text = number->GetComponent<Skrimkit::skrimTextMesh>();
        RunFor(0.86f);
        EXPECT_NEAR(text->get_color().a, 0.5f, 0.05f) << "halfway through the fade";
        RunFor(0.4f);
        EXPECT_FALSE(rewardPool->IsLive(number.Get()));
        EXPECT_EQ(text->get_color().a, 1.0f);
    }
}

TEST_F(RewardEffectsTest, APlateShowsItsPicturesHidesItsChildrenInFlightAndArrivesByCode)
{
    // The reward box's flash shows its object when it starts (an idle one: a running flash is left alone).
    Ref<PexaTweenAlpha> flash = NewObject("Flash")->AddComponent<PexaTweenAlpha>();
    (*scene->rewardBoxTweens)[0] = flash;
    struct Case
    {
        const char* name;
        int32_t code;
        int32_t seat;
        float pictureScale;
        float textX;
        std::vector<std::string> arrival;
        bool flashes;
    };
    const std::vector<Case> cases = {
        {"a special fish", 42, 0, 0.2f, 0.5f, {"effect"}, false},
        {"the reward box of another seat", 14, 1, 1.0f, 0.28f, {"effect"}, false},
        {"the reward box of the local seat", 14, 0, 1.0f, 0.28f, {"effect"}, true},
        {"a skill item", 2, 0, 1.0f, 0.28f, {"skill", "effect"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        flash->set_enabled(false);
        flash->get_gameObject()->SetActive(false);
        Ref<Transform> plate = Take(effect->PlatePrefab.Get(), Vector3(0.0f, 530.0f, 0.0f));
        Motion(plate.Get())->ShowPlate(c.code, c.seat, 35, Vector3(20.0f, 530.0f, -20.0f));
        Ref<Transform> amount = plate->Find(System::String::New(RewardNames::kPlateAmount).Borrow());
        Ref<Transform> icon = plate->Find(System::String::New(RewardNames::kPlateIcon).Borrow());
        EXPECT_NEAR(plate->GetComponent<Skrimkit::skrimBaseSprite>()->get_scale().x, c.pictureScale, 1e-5f);
        EXPECT_NEAR(amount->get_localPosition().x, c.textX, 1e-5f);
        EXPECT_EQ(TextOf(amount.Get()), "35");
        const std::string code = std::to_string(c.code);
        if (PictureId(("reward_plate_" + code).c_str()) >= 0)
        {
            EXPECT_EQ(SpriteOf(plate.Get()), PictureId(("reward_plate_" + code).c_str()));
            EXPECT_EQ(SpriteOf(icon.Get()), PictureId(("reward_icon_" + code).c_str()));
        }
        RunFor(0.5f);
        EXPECT_NEAR(plate->get_localScale().x, 2.0f, 0.02f) << "doubled";
        RunFor(1.6f);
        EXPECT_FALSE(amount->get_gameObject()->get_activeSelf()) << "only the picture flies";
        Events().clear();
        for (int frame = 0; frame < 100 && rewardPool->IsLive(plate.Get()); ++frame)
            RunFrame(0.01);
        EXPECT_FALSE(rewardPool->IsLive(plate.Get()));
        EXPECT_TRUE(amount->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(icon->get_gameObject()->get_activeSelf());
        EXPECT_EQ(Events(), c.arrival);
        EXPECT_EQ(flash->get_gameObject()->get_activeSelf(), c.flashes);
    }
}
} // namespace
