// The legacy Animation component: plays and cross-fades by layer and mode, queued plays behind the states
// of a layer, the lookups, and its place in the manager's lists.
#include <cmath>
#include <limits>
#include <utility>

#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"

namespace
{
using legacytest::LegacyAnimationFixture;

class AnimationComponentTest : public LegacyAnimationFixture
{
public:
    // Run and walk on layer 0, wave on layer 1, all looping.
    Animation& ThreeStates()
    {
        Animation& animation =
            Animate(Make("Dancer", "Animation"), {MoveClip("run", 1), MoveClip("walk", 2), MoveClip("wave", 3)});
        animation.GetState("wave")->SetLayer(1);
        return animation;
    }
    static bool Enabled(Animation& animation, const char* name) { return animation.GetState(name)->IsEnabled(); }
    static float Weight(Animation& animation, const char* name) { return animation.GetState(name)->GetWeight(); }
    // One update, the given seconds after the last.
    void Update(Animation& animation, double seconds)
    {
        m_Time += seconds;
        animation.UpdateAnimation(m_Time);
    }
    double m_Time = LegacyAnimationCurrentTime();
};

TEST_F(AnimationComponentTest, AModeZeroPlayStopsItsLayerAndModeFourStopsEveryLayer)
{
    Animation& animation = ThreeStates();
    ASSERT_TRUE(animation.Play("walk", Animation::kStopSameLayer));
    ASSERT_TRUE(animation.Play("wave", Animation::kStopSameLayer));
    EXPECT_TRUE(animation.Play("run", Animation::kStopSameLayer));
    EXPECT_TRUE(Enabled(animation, "run"));
    EXPECT_EQ(Weight(animation, "run"), 1.0f);
    EXPECT_FALSE(Enabled(animation, "walk"));
    EXPECT_EQ(Weight(animation, "walk"), 0.0f);
    EXPECT_TRUE(Enabled(animation, "wave"));

    EXPECT_TRUE(animation.Play("run", Animation::kStopAll));
    EXPECT_FALSE(Enabled(animation, "wave"));
}

TEST_F(AnimationComponentTest, AFadeOfAThousandthIsAPlayAndLongerOnesFade)
{
    Animation& animation = ThreeStates();
    animation.CrossFade("walk", 0.001f, Animation::kStopSameLayer);
    EXPECT_FALSE(animation.GetState("walk")->IsFading());
    EXPECT_EQ(Weight(animation, "walk"), 1.0f);
    animation.CrossFade("run", 0.5f, Animation::kStopSameLayer);
    EXPECT_TRUE(animation.GetState("run")->IsFading());
    EXPECT_TRUE(animation.GetState("walk")->IsFading());
    EXPECT_TRUE(Enabled(animation, "walk"));  // until its fade out ends
    Update(animation, 0.6);
    EXPECT_FALSE(Enabled(animation, "walk"));
    EXPECT_EQ(Weight(animation, "run"), 1.0f);
}

TEST_F(AnimationComponentTest, PlayingAnEnabledStateGoesOnAndAStoppedOneRestarts)
{
    Animation& animation = ThreeStates();
    animation.Play("walk", Animation::kStopSameLayer);
    Update(animation, 0.25);
    Update(animation, 0.25);
    animation.Play("walk", Animation::kStopSameLayer);
    EXPECT_NEAR(animation.GetState("walk")->GetTime(), 0.5, 1e-6);
    animation.Play("run", Animation::kStopSameLayer);
    animation.Play("walk", Animation::kStopSameLayer);
    EXPECT_EQ(animation.GetState("walk")->GetTime(), 0.0);
}

TEST_F(AnimationComponentTest, AQueuedPlayWaitsForTheOnceThroughStateOfItsLayer)
{
    Animation& animation = Animate(Make("Queuer", "Animation"), {MoveClip("walk", 1, "-", 1), MoveClip("run", 2)});
    animation.Play("walk", Animation::kStopSameLayer);
    ASSERT_EQ(animation.GetStateCount(), 2);
    EXPECT_TRUE(animation.Play("run", Animation::kQueueAfterSameLayer));
    ASSERT_EQ(animation.GetStateCount(), 3);
    AnimationState* clone = animation.GetStateAtIndex(2);
    EXPECT_EQ(clone->GetName(), "run - Queued Clone");
    EXPECT_TRUE(clone->IsClone());
    EXPECT_FALSE(animation.IsPlaying("run"));
    Update(animation, 0.5);
    EXPECT_FALSE(animation.IsPlaying("run"));
    Update(animation, 0.6);  // walk ends: the clone starts in the same update
    EXPECT_FALSE(Enabled(animation, "walk"));
    EXPECT_TRUE(animation.IsPlaying("run"));
    EXPECT_EQ(clone->GetWeight(), 1.0f);
}

TEST_F(AnimationComponentTest, AQueuedPlayNeverStartsBehindALoopAndAPlayOfItsLayerDropsIt)
{
    Animation& animation = ThreeStates();
    animation.Play("walk", Animation::kStopSameLayer);
    ASSERT_NE(animation.PlayQueued("run", Animation::kStopSameLayer, 0.0f), nullptr);
    for (int i = 0; i < 10; ++i)
        Update(animation, 0.5);
    EXPECT_FALSE(animation.IsPlaying("run"));
    EXPECT_EQ(animation.GetStateCount(), 4);
    animation.Play("walk", Animation::kStopSameLayer);  // drops the waiting entry
    Update(animation, 0.1);
    EXPECT_EQ(animation.GetStateCount(), 3);  // the clone has left the list
    for (int i = 0; i < 4; ++i)
        Update(animation, 0.5);
    EXPECT_FALSE(animation.IsPlaying("run"));
}

TEST_F(AnimationComponentTest, LookupsFindTheFirstStateAndIsPlayingAnyBuildsNothing)
{
    AnimationClip* twice = MoveClip("twice", 1);
    Animation& animation = Animate(Make("Doubled", "Animation"), {twice, twice});
    EXPECT_FALSE(animation.IsPlayingAny());
    EXPECT_TRUE(animation.GetStates().empty());
    EXPECT_EQ(animation.GetStateCount(), 2);
    EXPECT_EQ(animation.GetState("twice"), animation.GetStateAtIndex(0));
    animation.Play("twice", Animation::kStopSameLayer);
    EXPECT_TRUE(animation.GetStateAtIndex(0)->IsEnabled());
    EXPECT_FALSE(animation.GetStateAtIndex(1)->IsEnabled());
    EXPECT_TRUE(animation.IsPlayingAny());
}

TEST_F(AnimationComponentTest, AnUnknownNameIsReportedAndPlaysNothing)
{
    Animation& animation = ThreeStates();
    animtest::LogRecorder log;
    EXPECT_FALSE(animation.Play("swim", Animation::kStopSameLayer));
    animation.CrossFade("swim", 0.2f, Animation::kStopSameLayer);
    EXPECT_EQ(log.Count("The animation state swim could not be played because it couldn't be found!\nPlease attach an "
                        "animation clip with the name 'swim' or call this function only for existing animations."),
              2u);
    EXPECT_FALSE(animation.IsPlayingAny());
}

TEST_F(AnimationComponentTest, ANonLegacyClipGetsNoState)
{
    AnimationClip* generic = Clip("name Muscle\ntype 2\nrange 0 1\n");
    animtest::LogRecorder log;
    Animation& animation = Animate(Make("Mixed", "Animation"), {generic, MoveClip("plain", 1)});
    EXPECT_EQ(animation.GetStateCount(), 1);
    EXPECT_EQ(log.Count("The AnimationClip 'Muscle' used by the Animation component 'Mixed' must be marked as Legacy."), 1u);
}

TEST_F(AnimationComponentTest, ACulledComponentWithoutVisibleRenderersIsInNoList)
{
    Animation& culled = Animate(Make("Culled", "Animation"), {MoveClip("sway", 1)});
    culled.SetCullingType(Animation::kCullByRenderers);
    culled.Play("sway", Animation::kStopSameLayer);
    EXPECT_EQ(culled.GetCullingRendererCount(), 0u);
    EXPECT_FALSE(culled.GetManagerNode().IsLinked());
    Animation& always = Animate(Make("Always", "Animation"), {MoveClip("sway", 1)});
    always.Play("sway", Animation::kStopSameLayer);
    EXPECT_TRUE(always.GetManagerNode().IsLinked());
    always.SetEnabled(false);
    EXPECT_FALSE(always.GetManagerNode().IsLinked());
}

// A renderer of a culled component coming into view: the component joins its list and is posed at once.
TEST_F(AnimationComponentTest, ACulledComponentWhoseRendererComesIntoViewIsPosedAtOnce)
{
    Orvel::GameObject& root = Make("Seen", "Animation");
    std::string error;
    Object* renderer = Orvel::AddComponent(root, 23, nullptr, &error);
    ASSERT_NE(renderer, nullptr) << error;
    Animation& animation = Animate(root, {MoveClip("sway", 5)});
    animation.SetCullingType(Animation::kCullByRenderers);
    animation.Play("sway", Animation::kStopSameLayer);
    EXPECT_EQ(animation.GetCullingRendererCount(), 1u);
    EXPECT_FALSE(animation.GetManagerNode().IsLinked());
    EXPECT_EQ(Position(root).x, 0.0f);
    Animation::OnRendererEvent(&animation, renderer, 0);
    EXPECT_TRUE(animation.GetManagerNode().IsLinked());
    EXPECT_NEAR(Position(root).x, 5.0f, 1e-5f);
    Animation::OnRendererEvent(&animation, renderer, 2);  // destroyed: it leaves the list, none is seen
    EXPECT_EQ(animation.GetCullingRendererCount(), 0u);
    EXPECT_FALSE(animation.GetManagerNode().IsLinked());
}

TEST_F(AnimationComponentTest, AFadeLengthThatIsNotFiniteIsRefused)
{
    Animation& animation = ThreeStates();
    animation.Play("walk", Animation::kStopSameLayer);
    animation.CrossFade("run", std::numeric_limits<float>::infinity(), Animation::kStopSameLayer);
    EXPECT_EQ(animation.PlayQueued("run", Animation::kStopSameLayer, std::nanf("")), nullptr);
    EXPECT_TRUE(Enabled(animation, "walk"));
    EXPECT_FALSE(Enabled(animation, "run"));
    EXPECT_EQ(animation.GetStateCount(), 3);
}

// The player loop's clock, moved by the test.
double s_PhysicsFrameNow = 0.0;
double PhysicsFrameNow() { return s_PhysicsFrameNow; }

TEST_F(AnimationComponentTest, OnThePhysicsListTheStatesAdvanceOnlyInTheFixedSteps)
{
    auto* time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(time, nullptr);
    time->SetClock(&PhysicsFrameNow);
    time->ResetClocks();
    time->SetFixedDeltaTime(0.02f);
    time->SetMaximumDeltaTime(1.0f);
    SetGlobalManager(kTimeManager, time);
    // Two frames after a reset do not follow the clock; the fixed steps catch up with it.
    for (int frame = 0; frame < 4; ++frame)
    {
        s_PhysicsFrameNow += 0.05;
        time->Update();
        while (time->AdvanceFixedStep())
        {
        }
    }
    Orvel::GameObject& root = Make("Drifter", "Animation");
    AnimationClip* clip = Clip("name drift\nwrap 8\nposition -\nkey 0 0 0 0\nkey 10 10 0 0\n");
    Animation& animation = Animate(root, {clip});
    animation.SetAnimatePhysics(true);
    ASSERT_TRUE(animation.Play("drift", Animation::kStopAll));
    AnimationState& drift = *animation.GetState("drift");
    ASSERT_EQ(AnimationManager::Get()->GetCount(true), 1u);
    ASSERT_EQ(AnimationManager::Get()->GetCount(false), 0u);

    void (*hook)() = GetPlayerLoopHooks().legacyAnimationUpdate;
    ASSERT_NE(hook, nullptr);
    for (int frame = 0; frame < 10; ++frame)
    {
        const double before = drift.GetTime();
        s_PhysicsFrameNow += 0.05;
        time->Update();
        int frameSteps = 0;
        while (time->AdvanceFixedStep())
        {
            hook();
            ++frameSteps;
        }
        const double afterFixed = drift.GetTime();
        hook();  // the frame's own call, after the scripts' update
        EXPECT_TRUE(frameSteps == 2 || frameSteps == 3) << frame << ": " << frameSteps;
        if (frame > 0)  // the first frame's steps start from the time of the play
            EXPECT_NEAR(afterFixed - before, frameSteps * 0.02, 1e-5) << frame;
        EXPECT_EQ(drift.GetTime(), afterFixed) << frame;
        EXPECT_NEAR(Position(root).x, clip->GetPositionCurves()[0].curve.Evaluate(float(drift.GetTime())).x, 1e-5f)
            << frame;
    }
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(time);
}

TEST_F(AnimationComponentTest, TheFieldsFormerNamesAreRegistered)
{
    const std::pair<const char*, const char*> renames[] = {{"m_AnimatePhysics", "m_PlayFixedFrameRate"},
                                                           {"m_AnimateOnlyIfVisible", "m_AnimateIfVisible"}};
    for (const auto& [field, former] : renames)
    {
        const OldFieldNames* formers = GetFieldRenames("Animation", field);
        EXPECT_TRUE(formers != nullptr && formers->count(former) == 1u) << field << " from " << former;
    }
}
} // namespace
