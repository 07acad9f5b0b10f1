// A legacy state's clock: the wrap modes map its time into the clip, once-through states stop at their end,
// fades move the weight by their speed and never past the target.
#include <cmath>
#include <limits>

#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"

namespace
{
using legacytest::LegacyAnimationFixture;
using State = AnimationState;

TEST(AnimationStateWrapTime, MapsTimesIntoTheRangeByMode)
{
    const std::pair<float, float> range{0.0f, 1.0f};
    struct Case
    {
        int32_t mode;
        float time;
        float wrapped;
    } cases[] = {
        {State::kWrapOnce, 1.5f, 1.0f},      {State::kWrapOnce, -0.5f, 0.0f},    {State::kWrapClampForever, 3.0f, 1.0f},
        {State::kWrapLoop, 1.25f, 0.25f},    {State::kWrapLoop, -0.25f, 0.75f},  {State::kWrapPingPong, 1.25f, 0.75f},
        {State::kWrapPingPong, 2.25f, 0.25f}, {State::kWrapDefault, 1.5f, 1.5f}, {7, 1.5f, 1.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(State::WrapTime(range, c.mode, c.time), c.wrapped, 1e-5f) << c.mode << " " << c.time;
}

// Every key at one time, or a range that is not finite, gives no period: the time maps to the start.
TEST(AnimationStateWrapTime, AnEmptyOrInfiniteRangeMapsToItsStart)
{
    const float infinity = std::numeric_limits<float>::infinity();
    for (int32_t mode : {int32_t(State::kWrapLoop), int32_t(State::kWrapPingPong)})
    {
        EXPECT_EQ(State::WrapTime({2.0f, 2.0f}, mode, 3.5f), 2.0f);
        EXPECT_EQ(State::WrapTime({0.0f, infinity}, mode, -1.0f), 0.0f);
        EXPECT_FALSE(std::isnan(State::WrapTime({1.0f, 1.0f}, mode, std::nanf(""))));
    }
}

class AnimationStateClock : public LegacyAnimationFixture
{
public:
    // A playing state of the clip at full weight, started at global time 0.
    State& Playing(const char* clipText, int32_t wrapMode)
    {
        Animation& animation = Animate(Make("Clocked", "Animation"), {Clip(clipText)});
        m_Animation = &animation;
        State& state = *animation.GetStateAtIndex(0);
        state.Init(state.GetName(), state.GetClip(), wrapMode, false, 0.0);
        state.SetEnabled(true);
        state.SetWeightImmediate(1.0f, false);
        m_Now = 0.0;
        return state;
    }
    bool Advance(State& state, double seconds)
    {
        m_Now += seconds;
        return state.Advance(*m_Animation, m_Now);
    }

    Animation* m_Animation = nullptr;
    double m_Now = 0.0;
};

constexpr const char* kOneSecondClip = "name Sway\nposition -\nkey 0 0 0 0\nkey 1 1 0 0\n";
constexpr const char* kTwoSecondClip = "name Sway\nposition -\nkey 0 0 0 0\nkey 2 1 0 0\n";

TEST_F(AnimationStateClock, LoopAndPingPongWrapAcrossTheEnd)
{
    State& loop = Playing(kOneSecondClip, State::kWrapLoop);
    Advance(loop, 0.9);
    EXPECT_FALSE(Advance(loop, 0.2));
    EXPECT_NEAR(loop.GetWrappedTime(), 0.1f, 1e-5f);
    EXPECT_TRUE(loop.IsEnabled());

    State& pingPong = Playing(kOneSecondClip, State::kWrapPingPong);
    Advance(pingPong, 0.9);
    Advance(pingPong, 0.2);
    EXPECT_NEAR(pingPong.GetWrappedTime(), 0.9f, 1e-5f);

    State& clamped = Playing(kOneSecondClip, State::kWrapClampForever);
    Advance(clamped, 5.0);
    EXPECT_TRUE(clamped.IsEnabled());
    EXPECT_EQ(clamped.GetWrappedTime(), 1.0f);
}

TEST_F(AnimationStateClock, AOnceThroughStateStopsAtItsEndInEitherDirection)
{
    State& once = Playing(kTwoSecondClip, State::kWrapOnce);
    EXPECT_FALSE(Advance(once, 1.9));
    EXPECT_TRUE(Advance(once, 0.2));  // 1.9 -> 2.1: stopped in this advance
    EXPECT_FALSE(once.IsEnabled());
    EXPECT_EQ(once.GetTime(), 0.0);
    once.PrepareStoppedFrame();  // the frame it stopped at is shown once
    EXPECT_EQ(once.GetWrappedTime(), 2.0f);
    EXPECT_TRUE(once.IsEnabled());
    once.RestoreStoppedFrame();
    EXPECT_FALSE(once.IsEnabled());

    State& backwards = Playing(kTwoSecondClip, State::kWrapOnce);
    backwards.SetTime(1.0f);
    backwards.SetSpeed(-1.0f);
    EXPECT_FALSE(Advance(backwards, 0.5));
    EXPECT_TRUE(Advance(backwards, 0.6));  // below the range start
}

TEST_F(AnimationStateClock, AnUnknownWrapModeAdvancesWithoutEnding)
{
    State& state = Playing(kOneSecondClip, 3);
    EXPECT_FALSE(Advance(state, 1.5));
    EXPECT_NEAR(state.GetWrappedTime(), 1.5f, 1e-5f);
    EXPECT_TRUE(state.IsEnabled());
}

TEST_F(AnimationStateClock, FadesMoveByTheirSpeedAndNeverOvershoot)
{
    State& state = Playing(kOneSecondClip, State::kWrapLoop);
    state.SetWeightImmediate(0.0f, false);
    state.Fade(1.0f, 0.5f, false);
    for (float expected : {0.2f, 0.4f, 0.6f, 0.8f})
    {
        Advance(state, 0.1);
        EXPECT_NEAR(state.GetWeight(), expected, 1e-4f);
    }
    Advance(state, 0.15);  // would pass 1
    EXPECT_EQ(state.GetWeight(), 1.0f);
    EXPECT_FALSE(state.IsFading());

    // A fade towards the weight it has ends on the next step.
    state.Fade(1.0f, 2.0f, false);
    EXPECT_TRUE(state.IsFading());
    Advance(state, 0.01);
    EXPECT_FALSE(state.IsFading());
    EXPECT_EQ(state.GetWeight(), 1.0f);

    // A fade out that stops the state when done.
    state.Fade(0.0f, 0.2f, true);
    EXPECT_FALSE(Advance(state, 0.1));
    EXPECT_TRUE(Advance(state, 0.15));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetWeight(), 0.0f);
}

TEST_F(AnimationStateClock, TheFasterOfTwoFadesInIsKept)
{
    State& state = Playing(kOneSecondClip, State::kWrapLoop);
    state.SetWeightImmediate(0.0f, false);
    state.Fade(1.0f, 0.25f, false);
    state.Fade(1.0f, 1.0f, false);
    EXPECT_NEAR(state.GetFadeSpeed(), 4.0f, 1e-4f);
}

TEST_F(AnimationStateClock, ATimeOrSpeedThatIsNotFiniteIsRefused)
{
    State& state = Playing(kOneSecondClip, State::kWrapLoop);
    state.SetTime(0.5f);
    state.SetTime(std::numeric_limits<float>::quiet_NaN());
    state.SetSpeed(std::numeric_limits<float>::infinity());
    EXPECT_EQ(state.GetTime(), 0.5);
    EXPECT_EQ(state.GetSpeed(), 1.0f);
}

TEST_F(AnimationStateClock, TheLengthIsTheRangeStop)
{
    State& state = Playing("name Late\nposition -\nkey 0.5 0 0 0\nkey 2 1 0 0\n", State::kWrapOnce);
    EXPECT_EQ(state.GetLength(), 2.0f);
}
} // namespace
