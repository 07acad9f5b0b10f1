// Colour fades through the tween runner on a behaviour's coroutines: the mode's channels, an inactive host,
// a restarted fade, a zero duration, the time scale and a runner without a host.
#include <vector>

#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/UI/UiColorTween.h"
#include "ScriptAPI/UI/UiTweenRunner.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::UI::UiColorTween;
using OrvelEngine::UI::UiColorTweenMode;
using Runner = OrvelEngine::UI::UiTweenRunner<UiColorTween>;

std::vector<Color>& Heard()
{
    static std::vector<Color> heard;
    return heard;
}

void Hear(Color colour)
{
    Heard().push_back(colour);
}

class UiColorTweenTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        Heard().clear();
    }
    static UiColorTween Fade(Color from, Color to, float duration, UiColorTweenMode mode = UiColorTweenMode::All)
    {
        UiColorTween tween{};
        tween.set_startColor(from);
        tween.set_targetColor(to);
        tween.set_duration(duration);
        tween.set_mode(mode);
        Ref<OrvelEngine::Events::EngineAction<Color>> listener = OrvelEngine::Events::EngineAction<Color>::Create<&Hear>();
        tween.AddListener(listener.Get());
        return tween;
    }
    Ref<Runner> RunnerOn(bool active)
    {
        Orvel::MonoBehaviour* host = AddScript(uitest::UiTestClickHandler::Class(), "Host", active);
        Ref<Runner> runner = managed::New<Runner>();
        runner->Init(reinterpret_cast<OrvelEngine::MonoBehaviour*>(ScriptingWrapperFor(host)));
        return runner;
    }
    static void ExpectColour(const Color& c, float r, float g, float b, float a)
    {
        EXPECT_NEAR(c.r, r, 1e-5f);
        EXPECT_NEAR(c.g, g, 1e-5f);
        EXPECT_NEAR(c.b, b, 1e-5f);
        EXPECT_NEAR(c.a, a, 1e-5f);
    }
};

TEST_F(UiColorTweenTest, TheModeSaysWhichChannelsMove)
{
    const Color red(1.0f, 0.0f, 0.0f, 0.5f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    UiColorTween rgb = Fade(red, blue, 1.0f, UiColorTweenMode::RGB);
    rgb.ApplyProgress(0.5f);
    UiColorTween alpha = Fade(red, blue, 1.0f, UiColorTweenMode::Alpha);
    alpha.ApplyProgress(0.5f);
    UiColorTween all = Fade(red, blue, 1.0f);
    all.ApplyProgress(2.0f);  // clamped to the end
    ASSERT_EQ(Heard().size(), 3u);
    ExpectColour(Heard()[0], 0.5f, 0.0f, 0.5f, 0.5f);
    ExpectColour(Heard()[1], 1.0f, 0.0f, 0.0f, 0.75f);
    ExpectColour(Heard()[2], 0.0f, 0.0f, 1.0f, 1.0f);

    UiColorTween silent{};
    EXPECT_FALSE(silent.HasTarget());
    silent.ApplyProgress(1.0f);  // nothing to apply to
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(UiColorTweenTest, AnInactiveHostGetsTheTargetAtOnce)
{
    Ref<Runner> runner = RunnerOn(false);
    runner->StartTween(Fade(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.1f));
    ASSERT_EQ(Heard().size(), 1u);
    ExpectColour(Heard()[0], 0, 0, 1, 1);
    EXPECT_EQ(runner->running, nullptr);
}

TEST_F(UiColorTweenTest, AFadeAdvancesByFrameTimeAndASecondOneStartsFromItsOwnStart)
{
    Ref<Runner> runner = RunnerOn(true);
    RunFrame(0.02);
    runner->StartTween(Fade(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 1.0f));
    ASSERT_EQ(Heard().size(), 1u);  // the first step runs at once, advanced by this frame's time
    ExpectColour(Heard()[0], 0.98f, 0, 0.02f, 1);
    RunFrame(0.02);
    ASSERT_EQ(Heard().size(), 2u);
    ExpectColour(Heard()[1], 0.96f, 0, 0.04f, 1);

    Heard().clear();
    runner->StartTween(Fade(Color(0, 1, 0, 1), Color(0, 0, 0, 1), 1.0f));
    ExpectColour(Heard().at(0), 0, 0.98f, 0, 1);
    RunFrame(0.02);
    ASSERT_EQ(Heard().size(), 2u);  // the first fade stopped: only the second speaks
    ExpectColour(Heard()[1], 0, 0.96f, 0, 1);
}

TEST_F(UiColorTweenTest, AZeroDurationAppliesTheTargetInsideStartTween)
{
    Ref<Runner> runner = RunnerOn(true);
    runner->StartTween(Fade(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.0f));
    ASSERT_EQ(Heard().size(), 1u);
    ExpectColour(Heard()[0], 0, 0, 1, 1);
}

TEST_F(UiColorTweenTest, ATimeScaleOfZeroStallsTheFadeUnlessItIgnoresTheScale)
{
    Ref<Runner> runner = RunnerOn(true);
    time->SetTimeScale(0.0f);
    RunFrame(0.02);
    runner->StartTween(Fade(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.1f));
    for (int i = 0; i < 10; ++i)
        RunFrame(0.02);
    ASSERT_FALSE(Heard().empty());
    ExpectColour(Heard().back(), 1, 0, 0, 1);

    Heard().clear();
    UiColorTween unscaled = Fade(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.1f);
    unscaled.set_ignoreTimeScale(true);
    runner->StartTween(unscaled);
    for (int i = 0; i < 10; ++i)
        RunFrame(0.02);
    ExpectColour(Heard().back(), 0, 0, 1, 1);
    time->SetTimeScale(1.0f);
}

TEST_F(UiColorTweenTest, ARunnerWithoutAHostOnlyWarns)
{
    Ref<Runner> runner = managed::New<Runner>();
    runner->StartTween(Fade(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 0.0f));
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(log.Count("The tween runner's coroutine container is not configured: call Init with its host first."), 1u);
}
} // namespace
