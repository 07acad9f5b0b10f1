// The network view's records of an Animation's states through the module's provider: the first count builds the
// states in clip order, a record enables a state with its clock restarted, times go through SetTime, and records
// past the states or with numbers that are not finite change nothing.
#include <cmath>
#include <limits>

#include "Runtime/Objects/AnimationStateNetworkProvider.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"

namespace
{
using legacytest::LegacyAnimationFixture;
using AnimationStateNetworkProviderTest = LegacyAnimationFixture;

TEST_F(AnimationStateNetworkProviderTest, TwoComponentsExchangeTheirStatesInClipOrder)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    AnimationClip* walk = MoveClip("walk", 1);
    AnimationClip* run = MoveClip("run", 2);
    Animation& sender = Animate(Make("Sender", "Animation"), {walk, run});
    Animation& receiver = Animate(Make("Receiver", "Animation"), {walk, run});
    EXPECT_TRUE(receiver.GetStates().empty());
    ASSERT_EQ(provider->GetStateCount(sender), 2);
    EXPECT_EQ(sender.GetStateAtIndex(0)->GetName(), "walk");
    sender.Play("run", Animation::kStopSameLayer);
    sender.GetState("run")->SetTime(0.75f);
    sender.GetState("run")->SetWeight(0.5f);

    AnimationStateNetworkRecord records[2];
    provider->WriteStates(sender, records, 2);
    EXPECT_EQ(records[0].enabled, 0);
    EXPECT_EQ(records[1].enabled, 1);
    EXPECT_EQ(records[1].weight, 0.5f);
    EXPECT_EQ(records[1].time, 0.75f);

    ASSERT_EQ(provider->GetStateCount(receiver), 2);  // built by the count
    AnimationState& received = *receiver.GetState("run");
    provider->ReadStates(receiver, records, 2);
    EXPECT_TRUE(received.IsEnabled());
    EXPECT_EQ(received.GetWeight(), 0.5f);
    EXPECT_EQ(received.GetTime(), 0.75);
    // Set through SetTime: the next advance finds its events again.
    EXPECT_EQ(received.GetFlags() & AnimationState::kCursorMask, uint32_t(AnimationState::kCursorResync));
}

TEST_F(AnimationStateNetworkProviderTest, RecordsPastTheStatesOrNotFiniteChangeNothing)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr);
    Animation& animation = Animate(Make("Guarded", "Animation"), {MoveClip("only", 1)});
    AnimationStateNetworkRecord records[3];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    records[0] = {1, nan, std::numeric_limits<float>::infinity()};
    records[1] = {1, 1.0f, 1.0f};
    records[2] = {1, 1.0f, 1.0f};
    provider->ReadStates(animation, records, 3);
    AnimationState& state = *animation.GetStateAtIndex(0);
    EXPECT_TRUE(state.IsEnabled());
    EXPECT_EQ(state.GetWeight(), 0.0f);
    EXPECT_EQ(state.GetTime(), 0.0);
    EXPECT_EQ(animation.GetStateCount(), 1);
    provider->WriteStates(animation, records, 3);  // writes only its own state
    EXPECT_EQ(records[1].weight, 1.0f);
}
} // namespace
