// UI sounds, the tween item and the UI sprite animator: one-shots for a click's four events on the loopback
// device at the listener's volume, one audio manager per scene, the press tween on the UI's real-time clock
// (also while the game is paused), the pop of a button that cannot be held, an early release finishing within
// the first tween, and an animator that plays through a zero time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/LoopbackAudio.h"
#include "Tests/Toolkits/Skrimkit/UI/SkrimUITestFixture.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimation.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/UI/skrimUIAudioManager.h"
#include "Toolkits/Skrimkit/UI/skrimUISoundItem.h"
#include "Toolkits/Skrimkit/UI/skrimUISpriteAnimator.h"
#include "Toolkits/Skrimkit/UI/skrimUITweenItem.h"

// A UI animator that records the sprites it switches to instead of driving a sprite.
class RecordingUIAnimator : public Skrimkit::skrimUISpriteAnimator
{
    ORVEL_CLASS(RecordingUIAnimator)
public:
    ORVEL_OVERRIDE(SetSprite, void(Skrimkit::skrimSpriteCollectionData* collection, int32_t id));
    static inline int32_t s_Shown = -1;
};

ORVEL_DEFINE_CLASS(RecordingUIAnimator, Skrimkit::skrimUISpriteAnimator, "Assembly-CSharp.dll", "", "RecordingUIAnimator") {}

void RecordingUIAnimator::SetSprite_Impl(Skrimkit::skrimSpriteCollectionData*, int32_t id)
{
    s_Shown = id;
}

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIAudioManager;
using Skrimkit::skrimUIItem;
using Skrimkit::skrimUITweenItem;

template <class T>
Ref<T> AddSoundControl(skrimUIItem* item)
{
    Ref<GameObject> owner = item->get_gameObject();
    owner->SetActive(false);
    Ref<T> control = owner->AddComponent<T>();
    control->uiItem = Ref<skrimUIItem>(item);
    owner->SetActive(true);
    return control;
}

class UISoundTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        audio.Start();
        manager = audio.manager;
        skrimUIAudioManager::instance = nullptr;
        NewCamera("Eye", 0, -1, -10);
    }
    void TearDown() override
    {
        skrimUIAudioManager::instance = nullptr;
        SkrimUITest::TearDown();
        audio.Stop();
    }
    Ref<OrvelEngine::AudioClip> Level(float level, float seconds = 0.5f) { return audio.Level(level, seconds); }
    float Sound(int32_t frames = 2400) { return audio.Sound(frames); }
    ::AudioSource* NativeSource() { return ScriptingObjectToNative<::AudioSource>(reinterpret_cast<ScriptingObjectPtr>(skrimUIAudioManager::get_Instance()->audioSrc.Get())); }

    LoopbackAudio audio;
    AudioManager* manager = nullptr;
};

TEST_F(UISoundTest, AClickPlaysDownAtThePressThenUpClickAndReleaseTogether)
{
    Ref<skrimUIItem> item = NewItem("Button", 0, 0);
    auto sounds = AddSoundControl<Skrimkit::skrimUISoundItem>(item.Get());
    sounds->downButtonSound = Level(0.01f);
    sounds->upButtonSound = Level(0.02f);
    sounds->clickButtonSound = Level(0.04f);
    sounds->releaseButtonSound = Level(0.08f);
    item->get_gameObject()->SetActive(false);
    item->get_gameObject()->SetActive(true);
    Mouse(100, 100, true);
    EXPECT_EQ(NativeSource()->GetOneShotCount(), 1u);
    // The centred source's pan scales every level alike.
    const float down = Sound();
    ASSERT_GT(down, 0.005f);
    Mouse(100, 100, false);
    EXPECT_EQ(NativeSource()->GetOneShotCount(), 4u);
    EXPECT_NEAR(Sound() / down, 15.0f, 0.05f);
}

TEST_F(UISoundTest, OneShotsFollowTheListenerVolumeAndASecondManagerLeaves)
{
    Ref<GameObject> first = managed::New<GameObject>(System::String::New("UI Audio"));
    Ref<skrimUIAudioManager> kept = first->AddComponent<skrimUIAudioManager>();
    ASSERT_EQ(skrimUIAudioManager::get_Instance().Get(), kept.Get());
    Ref<GameObject> second = managed::New<GameObject>(System::String::New("UI Audio Again"));
    second->AddComponent<skrimUIAudioManager>();
    TouchFrame();
    TouchFrame();
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(second->GetComponent<skrimUIAudioManager>().Get()));
    EXPECT_EQ(skrimUIAudioManager::get_Instance().Get(), kept.Get());

    Ref<OrvelEngine::AudioClip> clip = Level(0.2f);
    kept->Play(clip.Get());
    const float full = Sound();
    manager->m_Volume = 0.5f;
    manager->FinishLoad(0);
    kept->audioSrc->Stop();
    Sound();
    kept->Play(clip.Get());
    // Half from the scale the manager passes, half again from the listener itself.
    EXPECT_NEAR(Sound(), full * 0.25f, 1e-3f);
    manager->m_Volume = 1.0f;
    manager->FinishLoad(0);
}

class UITweenItemTest : public skrimuitest::SkrimUITest
{
protected:
    void SetUp() override
    {
        SkrimUITest::SetUp();
        NewCamera("Eye", 0, -1, -10);
        item = NewItem("Button", 0, 0);
    }
    void TearDown() override
    {
        time->SetTimeScale(1.0f);
        item = nullptr;
        tween = nullptr;
        SkrimUITest::TearDown();
    }
    void AddTween(float duration, bool holdable)
    {
        Ref<GameObject> owner = item->get_gameObject();
        owner->SetActive(false);
        tween = owner->AddComponent<skrimUITweenItem>();
        tween->uiItem = item;
        tween->tweenDuration = duration;
        tween->canButtonBeHeldDown = holdable;
        owner->SetActive(true);
        Manager();
        TouchFrame();
    }
    float Scale() { return item->get_transform()->get_localScale().x; }
    // Frames of the given real time with the mouse over the item, pressed or not.
    void Frames(int count, bool down, double seconds = 0.02)
    {
        for (int i = 0; i < count; ++i)
        {
            input->SetMousePosition(Vector2f(100, 100));
            input->SetKeyState(kMouseButtonKeyBase, down);
            UpdateTouchesForFrame();
            RunFrame(seconds);
            input->ClearFrameInput();
        }
    }

    Ref<skrimUIItem> item;
    Ref<skrimUITweenItem> tween;
};

TEST_F(UITweenItemTest, WithoutADurationThePressAndReleaseRescaleAtOnce)
{
    AddTween(0.0f, true);
    Frames(1, true);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    Frames(1, false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UITweenItemTest, ThePressTweenRunsOnRealTimeWhileTheGameIsPaused)
{
    AddTween(0.1f, true);
    time->SetTimeScale(0.0f);
    Frames(1, true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(2, true);
    EXPECT_NEAR(Scale(), 0.96f, 1e-4f);
    Frames(4, true);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_FALSE(tween->internalTweenInProgress);
    Frames(10, true);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
}

TEST_F(UITweenItemTest, AButtonThatCannotBeHeldShrinksAndGrowsWhileStillPressed)
{
    AddTween(0.1f, false);
    Frames(1, true);
    Frames(6, true);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_TRUE(tween->internalTweenInProgress);
    Frames(8, true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(tween->internalTweenInProgress);
}

TEST_F(UITweenItemTest, AnEarlyReleaseGrowsFromWhereItWasAndEndsATenthAfterThePress)
{
    AddTween(0.1f, true);
    Frames(1, true, 0.01);
    Frames(3, true, 0.01);
    const float reached = Scale();
    EXPECT_NEAR(reached, 0.97f, 1e-4f);
    Frames(1, false, 0.01);  // 0.04 s after the press
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_GT(Scale(), reached);
    Frames(4, false, 0.01);  // 0.08 s
    EXPECT_LT(Scale(), 1.0f);
    Frames(3, false, 0.01);  // 0.11 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

class UISpriteAnimatorTest : public skrimuitest::SkrimUITest
{
protected:
    void TearDown() override
    {
        time->SetTimeScale(1.0f);
        SkrimUITest::TearDown();
    }
};

TEST_F(UISpriteAnimatorTest, TheUIAnimatorPlaysWhileTheTimeScaleIsZero)
{
    NewCamera("Eye", 0, -1, -10);
    Manager();
    Ref<GameObject> owner = managed::New<GameObject>(System::String::New("Animated"));
    Ref<Skrimkit::skrimSpriteAnimation> library = owner->AddComponent<Skrimkit::skrimSpriteAnimation>();
    Ref<Skrimkit::skrimAnimationClip> clip = managed::New<Skrimkit::skrimAnimationClip>();
    clip->name = System::String::New("spin");
    clip->fps = 10.0f;
    clip->wrapMode = Skrimkit::skrimClipWrapMode::Loop;
    clip->frames = managed::Array<Skrimkit::skrimAnimationFrame>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        (*clip->frames)[i] = managed::New<Skrimkit::skrimAnimationFrame>();
        (*clip->frames)[i]->spriteId = i;
    }
    library->clips = managed::Array<Skrimkit::skrimAnimationClip>::New(1);
    (*library->clips)[0] = clip;
    // A sprite for the animator to drive (it switches itself off without one); the recording stands in for it.
    owner->AddComponent<Skrimkit::skrimSprite>();
    Ref<RecordingUIAnimator> animator = owner->AddComponent<RecordingUIAnimator>();
    animator->library = library;
    animator->Play(clip.Get());
    EXPECT_EQ(RecordingUIAnimator::s_Shown, 0);
    time->SetTimeScale(0.0f);
    for (int i = 0; i < 12; ++i)
        RunFrame(0.02);
    // 0.24 s of real time at 10 frames a second.
    EXPECT_NEAR(animator->get_ClipTimeSeconds(), 0.24f, 0.021f);
    EXPECT_EQ(RecordingUIAnimator::s_Shown, 2);
}
} // namespace
