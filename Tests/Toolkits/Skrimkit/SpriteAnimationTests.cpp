// Frame-by-frame animation: which frame each wrap mode shows as the clip time grows, the frame events and
// completion, and the calls the game makes (play by name, stop). The animator here records the sprite
// switches instead of driving a sprite.
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"

namespace skrimtest
{
class RecordingAnimator : public Skrimkit::skrimSpriteAnimator
{
    ORVEL_CLASS(RecordingAnimator)
public:
    ORVEL_OVERRIDE(SetSprite, void(Skrimkit::skrimSpriteCollectionData* collection, int32_t id));
    ORVEL_OVERRIDE(get_TargetSprite, managed::Ref<Skrimkit::skrimBaseSprite>());
    static std::vector<int32_t>& Shown()
    {
        static std::vector<int32_t> shown;
        return shown;
    }
};

ORVEL_DEFINE_CLASS(RecordingAnimator, Skrimkit::skrimSpriteAnimator, "Assembly-CSharp.dll", "", "RecordingAnimator") {}

void RecordingAnimator::SetSprite_Impl(Skrimkit::skrimSpriteCollectionData*, int32_t id)
{
    Shown().push_back(id);
}

managed::Ref<Skrimkit::skrimBaseSprite> RecordingAnimator::get_TargetSprite_Impl()
{
    return nullptr;
}
} // namespace skrimtest

namespace
{
using managed::Array;
using managed::Ref;
using Skrimkit::skrimAnimationClip;
using Skrimkit::skrimAnimationFrame;
using Skrimkit::skrimClipWrapMode;
using Skrimkit::skrimSpriteAnimation;
using Skrimkit::skrimSpriteAnimator;
using skrimtest::RecordingAnimator;
using skrimtest::Text;

std::vector<int32_t> g_AnimationEvents;
int g_AnimationCompletions = 0;
void RecordFrameEvent(skrimSpriteAnimator*, skrimAnimationClip*, int32_t frame)
{
    g_AnimationEvents.push_back(frame);
}
void RecordCompletion(skrimSpriteAnimator*, skrimAnimationClip*)
{
    ++g_AnimationCompletions;
}

class SpriteAnimationTest : public skrimtest::SkrimkitTest
{
public:
    void SetUp() override
    {
        SkrimkitTest::SetUp();
        RecordingAnimator::Shown().clear();
        g_AnimationEvents.clear();
        g_AnimationCompletions = 0;
        skrimSpriteAnimator::set_GloballyPaused(false);
    }
    void TearDown() override
    {
        skrimSpriteAnimator::set_GloballyPaused(false);
        SkrimkitTest::TearDown();
    }
    // Frame i shows sprite i; the listed frames raise events.
    static Ref<skrimAnimationClip> Clip(const char* name, int frames, skrimClipWrapMode mode, float fps = 10.0f,
                                        std::initializer_list<int> eventFrames = {})
    {
        Ref<skrimAnimationClip> clip = managed::New<skrimAnimationClip>();
        clip->name = Text(name);
        clip->fps = fps;
        clip->wrapMode = mode;
        clip->frames = Array<skrimAnimationFrame>::New(frames);
        for (int i = 0; i < frames; ++i)
        {
            Ref<skrimAnimationFrame> frame = managed::New<skrimAnimationFrame>();
            frame->spriteId = i;
            (*clip->frames)[i] = frame;
        }
        for (int i : eventFrames)
            (*clip->frames)[i]->raisesEvent = true;
        return clip;
    }
    Ref<RecordingAnimator> Animator(std::initializer_list<Ref<skrimAnimationClip>> clips)
    {
        Orvel::MonoBehaviour* libraryBehaviour = AddScript(skrimSpriteAnimation::Class(), "Library");
        Ref<skrimSpriteAnimation> library(static_cast<skrimSpriteAnimation*>(libraryBehaviour->GetInstance()));
        library->clips = Array<skrimAnimationClip>::New(static_cast<int32_t>(clips.size()));
        int32_t i = 0;
        for (const Ref<skrimAnimationClip>& clip : clips)
            (*library->clips)[i++] = clip;
        Orvel::MonoBehaviour* behaviour = AddScript(RecordingAnimator::Class(), "Animated");
        Ref<RecordingAnimator> animator(static_cast<RecordingAnimator*>(behaviour->GetInstance()));
        animator->library = library;
        animator->onFrameEvent += skrimSpriteAnimator::FrameEventHandler::Create<&RecordFrameEvent>();
        animator->onClipCompleted += skrimSpriteAnimator::ClipCompletedHandler::Create<&RecordCompletion>();
        RecordingAnimator::Shown().clear();
        return animator;
    }
    static int32_t LastShown() { return RecordingAnimator::Shown().empty() ? -1 : RecordingAnimator::Shown().back(); }
};

TEST_F(SpriteAnimationTest, TheGamePlaysByNameAndStopsKeepingTheFrame)
{
    Ref<RecordingAnimator> animator = Animator({Clip("swim", 4, skrimClipWrapMode::Loop)});
    animator->Play(Text("swim").Get());
    EXPECT_EQ(LastShown(), 0);
    EXPECT_TRUE(animator->get_Playing());
    animator->UpdateAnimation(0.15f);
    EXPECT_EQ(LastShown(), 1);

    animator->Stop();
    const size_t switches = RecordingAnimator::Shown().size();
    animator->UpdateAnimation(0.5f);
    EXPECT_FALSE(animator->get_Playing());
    EXPECT_EQ(RecordingAnimator::Shown().size(), switches);  // the sprite keeps its frame

    animator->Play(Text("bite").Get());  // missing: logged, completion raised, stopped
    EXPECT_GE(log.Count("bite"), 1u);
    EXPECT_EQ(g_AnimationCompletions, 1);
    EXPECT_FALSE(animator->get_Playing());
}

TEST_F(SpriteAnimationTest, ALoopRaisesTheEventsOfTheFramesItPassesInOrder)
{
    Ref<skrimAnimationClip> clip = Clip("loop", 4, skrimClipWrapMode::Loop, 10.0f, {0, 3});
    Ref<RecordingAnimator> animator = Animator({clip});
    animator->Play(clip.Get());
    g_AnimationEvents.clear();  // frame 0's own event is raised by the start
    animator->UpdateAnimation(0.25f);
    EXPECT_EQ(LastShown(), 2);
    animator->UpdateAnimation(0.2f);  // 2.5 -> 4.5 frames: wraps to 0
    EXPECT_EQ(LastShown(), 0);
    EXPECT_EQ(g_AnimationEvents, (std::vector<int32_t>{3, 0}));

    // Playing the running clip again from 0 only changes the rate.
    const size_t switches = RecordingAnimator::Shown().size();
    animator->Play(clip.Get(), 0.0f, 20.0f);
    EXPECT_EQ(RecordingAnimator::Shown().size(), switches);
    EXPECT_FLOAT_EQ(animator->get_ClipFps(), 20.0f);
    EXPECT_NEAR(animator->get_ClipTimeSeconds(), 4.5f / 20.0f, 1e-5f);
}

TEST_F(SpriteAnimationTest, WrapModesShowTheirFrameSequences)
{
    struct Case
    {
        skrimClipWrapMode mode;
        int frames;
        int loopStart;
        std::vector<int32_t> expected;  // frame 0 at the start, then one per update of one frame
    };
    const Case cases[] = {
        {skrimClipWrapMode::PingPong, 4, 0, {0, 1, 2, 3, 2, 1, 0, 1}},
        {skrimClipWrapMode::PingPong, 1, 0, {0, 0, 0}},
        {skrimClipWrapMode::LoopSection, 5, 2, {0, 1, 2, 3, 4, 2, 3, 4, 2}},
        {skrimClipWrapMode::Loop, 3, 0, {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases)
    {
        Ref<skrimAnimationClip> clip = Clip("clip", c.frames, c.mode);
        clip->loopStart = c.loopStart;
        Ref<RecordingAnimator> animator = Animator({clip});
        animator->Play(clip.Get());
        std::vector<int32_t> seen{LastShown()};
        for (size_t i = 1; i < c.expected.size(); ++i)
        {
            animator->UpdateAnimation(0.1f);
            seen.push_back(animator->get_CurrentFrame());
        }
        EXPECT_EQ(seen, c.expected) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(SpriteAnimationTest, OnceClipsCompleteAtTheirEndAndShortOnesStopAtOnce)
{
    Ref<skrimAnimationClip> four = Clip("four", 4, skrimClipWrapMode::Once);
    Ref<skrimAnimationClip> two = Clip("two", 2, skrimClipWrapMode::Once);
    Ref<RecordingAnimator> animator = Animator({four, two});
    animator->Play(four.Get(), 0.5f);  // clip time 5: frame 5 mod 4
    EXPECT_EQ(LastShown(), 1);
    EXPECT_TRUE(animator->get_Playing());
    animator->UpdateAnimation(0.0f);
    EXPECT_EQ(LastShown(), 3);
    EXPECT_EQ(g_AnimationCompletions, 1);
    EXPECT_FALSE(animator->get_Playing());

    animator->Play(two.Get(), 3.0f);
    EXPECT_EQ(LastShown(), 1);
    EXPECT_FALSE(animator->get_Playing());
    EXPECT_EQ(g_AnimationCompletions, 1);
}

TEST_F(SpriteAnimationTest, RandomFramesStopAndAGlobalPauseFreezesWithoutStopping)
{
    Ref<skrimAnimationClip> random = Clip("random", 3, skrimClipWrapMode::RandomFrame);
    Ref<skrimAnimationClip> loop = Clip("loop", 4, skrimClipWrapMode::Loop);
    Ref<RecordingAnimator> animator = Animator({random, loop});
    animator->Play(random.Get());
    EXPECT_EQ(RecordingAnimator::Shown().size(), 1u);
    EXPECT_GE(LastShown(), 0);
    EXPECT_LT(LastShown(), 3);
    EXPECT_FALSE(animator->get_Playing());

    animator->Play(loop.Get());
    skrimSpriteAnimator::set_GloballyPaused(true);
    animator->UpdateAnimation(0.25f);
    EXPECT_EQ(LastShown(), 0);
    EXPECT_TRUE(animator->get_Playing());
    skrimSpriteAnimator::set_GloballyPaused(false);
    animator->UpdateAnimation(0.25f);
    EXPECT_EQ(LastShown(), 2);
}

TEST_F(SpriteAnimationTest, AClipWithoutFramesOrWithAnEmptySectionRaisesTheManagedDivideError)
{
    Ref<skrimAnimationClip> empty = Clip("empty", 0, skrimClipWrapMode::Loop);
    Ref<skrimAnimationClip> section = Clip("section", 3, skrimClipWrapMode::LoopSection);
    section->loopStart = 3;
    Ref<RecordingAnimator> animator = Animator({empty, section});
    EXPECT_THROW(animator->Play(empty.Get()), managed::ManagedException);
    animator->Play(section.Get());
    EXPECT_THROW(animator->UpdateAnimation(0.5f), managed::ManagedException);
}
} // namespace
