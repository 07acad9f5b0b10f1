// Tweens: progress, loop modes, easing and the finish with its handler list, then the tweeners' writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTable.h"
#include "Toolkits/UI/PexaTweenColor.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/PexaTweenNumbers.h"
#include "Toolkits/UI/PexaTweenSizes.h"
#include "Toolkits/UI/PexaTweenTransform.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexatweentest
{
// A tweener that records what it is asked to write.
class TweenProbe : public PexaTweenBase
{
    ORVEL_CLASS(TweenProbe)
public:
    ORVEL_DECLARE_FIELD(lastFactor, float);
    ORVEL_DECLARE_FIELD(lastFinished, bool);
    ORVEL_DECLARE_FIELD(applied, int32_t);
    void Ctor()
    {
        PexaTweenBase::Ctor();
        lastFactor = -1.0f;
    }
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
};
ORVEL_DEFINE_CLASS(TweenProbe, PexaTweenBase, "Assembly-CSharp.dll", "", "TweenProbe") {}

void TweenProbe::ApplyProgress_Impl(float factor, bool isFinished)
{
    lastFactor = factor;
    lastFinished = isFinished;
    ++applied;
}

// Finished handlers that log their calls; one adds another handler, one raises, one destroys its object.
class TweenListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TweenListener)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(First, void());
    ORVEL_DECLARE_METHOD(Second, void());
    ORVEL_DECLARE_METHOD(AddSecond, void());
    ORVEL_DECLARE_METHOD(Raise, void());
    ORVEL_DECLARE_METHOD(DestroyTweened, void());
};
ORVEL_DEFINE_CLASS(TweenListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TweenListener") {}

void TweenListener::First()
{
    scripttest::ScriptCalls().push_back("First");
}
void TweenListener::Second()
{
    scripttest::ScriptCalls().push_back("Second");
}
void TweenListener::AddSecond()
{
    scripttest::ScriptCalls().push_back("AddSecond");
    managed::Ref<PexaTweenBase> tween = PexaTweenBase::current;
    tween->AddFinishedHandler(EventDelegate::Callback::Create<&TweenListener::Second>(this).Borrow());
}
void TweenListener::Raise()
{
    scripttest::ScriptCalls().push_back("Raise");
    managed::RaiseInvalidOperation("handler failed");
}
void TweenListener::DestroyTweened()
{
    managed::Ref<PexaTweenBase> tween = PexaTweenBase::current;
    managed::Ref<OrvelEngine::GameObject> go = tween->get_gameObject();
    OrvelEngine::Object::DestroyImmediate(go.Get());
}
} // namespace pexatweentest

namespace pexatweencases
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using pexatweentest::TweenListener;
using pexatweentest::TweenProbe;

class PexaTweenTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        PexaTweenBase::current = nullptr;
    }
    void TearDown() override
    {
        UIDrawCall::DestroyAll();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;

    static Ref<GameObject> Object(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New(name));
        if (parent != nullptr)
        {
            Ref<Transform> t = go->get_transform();
            t->set_parent(parent);
        }
        return go;
    }
    // A probe on game time, so that frames of the fake clock drive it exactly.
    static Ref<TweenProbe> Probe(float duration)
    {
        Ref<GameObject> go = Object("Tweened");
        Ref<TweenProbe> probe = go->AddComponent<TweenProbe>();
        probe->useRealTime = false;
        probe->duration = duration;
        probe->shapeCurve = nullptr;
        return probe;
    }
    static Ref<EventDelegate> Handler(TweenListener* listener, const char* method)
    {
        Ref<System::String> name = System::String::New(method);
        return managed::New<EventDelegate>(listener, name.Get());
    }
    // The first frame of a tween records its start; steady frames follow.
    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
            RunFrame(seconds);
    }
};

TEST_F(PexaTweenTest, FirstUpdateAdvancesByTheFrameAndADelayHoldsIt)
{
    Ref<TweenProbe> plain = Probe(1.0f);
    Ref<TweenProbe> delayed = Probe(1.0f);
    delayed->startDelay = 0.5f;
    RunFrame(0.1);
    EXPECT_NEAR(plain->progress, 0.1f, 1e-5f);
    EXPECT_NEAR(plain->lastFactor, 0.1f, 1e-5f);
    EXPECT_EQ(delayed->applied, 0);
    Frames(4, 0.1);
    EXPECT_EQ(delayed->applied, 0) << "0.4 s after the first update is still inside the delay";
    Frames(2, 0.1);
    EXPECT_GE(delayed->applied, 1);
}

TEST_F(PexaTweenTest, ZeroAndNonFiniteLengthsFinishAtOnceInEitherDirection)
{
    struct Case
    {
        float duration;
        float delay;
        bool forward;
        float end;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{0.0f, 0.0f, true, 1.0f}, Case{0.0f, 0.0f, false, 0.0f}, Case{nan, 0.0f, true, 1.0f},
                          Case{inf, 0.0f, true, 1.0f}, Case{-inf, nan, true, 1.0f}})
    {
        Ref<TweenProbe> probe = Probe(c.duration);
        probe->startDelay = c.delay;
        if (!c.forward)
        {
            probe->rate = -1000.0f;
            probe->cachedDuration = c.duration;
        }
        RunFrame(0.02);
        EXPECT_EQ(probe->lastFactor, c.end) << c.duration;
        EXPECT_TRUE(probe->lastFinished);
        EXPECT_FALSE(probe->get_enabled()) << "finished tweens stop";
        EXPECT_TRUE(std::isfinite(probe->get_rate()));
    }
}

TEST_F(PexaTweenTest, BeginRestartsAndEndsAtOnceOnlyWithoutALength)
{
    Ref<GameObject> go = Object("Begun");
    Ref<TweenProbe> now = PexaTweenBase::Begin<TweenProbe>(go.Get(), 0.0f);
    EXPECT_FALSE(now->get_enabled());
    EXPECT_EQ(now->lastFactor, 1.0f);
    EXPECT_TRUE(now->lastFinished);

    Ref<TweenProbe> again = PexaTweenBase::Begin<TweenProbe>(go.Get(), 2.0f);
    EXPECT_EQ(again.Get(), now.Get()) << "the tweener on the object is reused";
    EXPECT_TRUE(again->get_enabled());
    EXPECT_EQ(again->progress, 0.0f);
    EXPECT_EQ(again->applied, 1) << "a positive length evaluates nothing yet";
}

TEST_F(PexaTweenTest, LoopModesWrapReflectAndDirectionChanges)
{
    struct Case
    {
        PexaLoopMode mode;
        float progress;
        float expected;
        int32_t direction;
    };
    for (const Case& c : {Case{PexaLoopMode::Repeat, 0.95f, 0.05f, 1}, Case{PexaLoopMode::BackAndForth, 0.95f, 0.95f, -1}})
    {
        Ref<TweenProbe> probe = Probe(1.0f);
        probe->loopMode = c.mode;
        RunFrame(0.1);
        probe->progress = c.progress;
        RunFrame(0.1);
        EXPECT_NEAR(probe->progress, c.expected, 1e-5f);
        EXPECT_EQ(probe->get_PlayDirection(), c.direction);
        EXPECT_TRUE(probe->get_enabled()) << "looping tweens never finish";
    }

    Ref<TweenProbe> reversed = Probe(1.0f);
    reversed->progress = 0.5f;
    reversed->PlayReverse();
    EXPECT_EQ(reversed->get_PlayDirection(), -1);
    reversed->duration = 2.0f;
    const float before = reversed->progress;
    RunFrame(0.1);
    EXPECT_GT(reversed->progress, before) << "a new length recomputes a positive rate";

    Ref<TweenProbe> rewound = Probe(1.0f);
    rewound->progress = 0.3f;
    rewound->PlayReverse();
    rewound->Rewind();
    EXPECT_EQ(rewound->progress, 1.0f);
    EXPECT_EQ(rewound->lastFactor, 1.0f);

    Ref<TweenProbe> flipped = Probe(1.0f);
    flipped->rate = -1.0f;
    flipped->cachedDuration = 1.0f;
    flipped->FlipDirection();
    EXPECT_EQ(flipped->get_PlayDirection(), 1) << "at 0 it always plays forward";
    flipped->progress = 1.0f;
    flipped->FlipDirection();
    EXPECT_EQ(flipped->get_PlayDirection(), -1);
}

TEST_F(PexaTweenTest, EasingCurvesAndShapeCurve)
{
    struct Case
    {
        PexaEasing easing;
        bool sharper;
        float t;
        float v;
    };
    for (const Case& c : {Case{PexaEasing::SlowBoth, true, 0.5f, 0.5f}, Case{PexaEasing::BounceEnd, false, 0.0f, 0.0f},
                          Case{PexaEasing::BounceEnd, false, 1.0f, 1.0f}, Case{PexaEasing::BounceStart, false, 0.5f, 0.234375f},
                          Case{PexaEasing::SlowStart, false, 0.5f, 1.0f - std::sin(0.78539819f)},
                          Case{PexaEasing::SlowEnd, true, 1.0f, 1.0f}, Case{static_cast<PexaEasing>(9), false, 0.3f, 0.3f}})
        EXPECT_NEAR(PexaTweenBase::Ease(c.easing, c.sharper, c.t), c.v, 1e-5f) << static_cast<int>(c.easing);

    Ref<TweenProbe> probe = Probe(1.0f);
    probe->shapeCurve = PexaTweenBase::DefaultShapeCurve();
    probe->Evaluate(0.25f, false);
    EXPECT_NEAR(probe->lastFactor, 0.25f, 1e-5f) << "the default curve is the identity";
    Ref<OrvelEngine::AnimationCurve::Keys> keys = OrvelEngine::AnimationCurve::Keys::New(2);
    (*keys)[0] = OrvelEngine::Keyframe(0.0f, 0.0f);
    (*keys)[1] = OrvelEngine::Keyframe(1.0f, 1.2f);
    probe->shapeCurve = managed::New<OrvelEngine::AnimationCurve>(keys);
    probe->Evaluate(3.0f, false);
    EXPECT_NEAR(probe->lastFactor, 1.2f, 1e-5f) << "the factor is clamped, the curve is not";
}

TEST_F(PexaTweenTest, HandlersAddedDuringAFinishRunNextBeforeTheReAddedOnes)
{
    Ref<GameObject> host = Object("Listener");
    Ref<TweenListener> listener = host->AddComponent<TweenListener>();
    Ref<TweenProbe> probe = Probe(0.1f);
    probe->finishedHandlers->Add(Handler(listener.Get(), "First"));
    probe->finishedHandlers->Add(Handler(listener.Get(), "AddSecond"));
    Frames(3, 0.1);
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"First", "AddSecond"}));
    EXPECT_EQ(PexaTweenBase::current.Get(), nullptr);
    ASSERT_EQ(probe->finishedHandlers->get_Count(), 3);

    scripttest::ScriptCalls().clear();
    PexaTweenBase::Begin<TweenProbe>(probe->get_gameObject().Borrow(), 0.1f);
    Frames(3, 0.1);
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"Second", "First", "AddSecond"}));
    EXPECT_EQ(probe->finishedHandlers->get_Count(), 3) << "never doubled";
}

TEST_F(PexaTweenTest, ARaisingHandlerKeepsTheListAndClearsCurrent)
{
    Ref<GameObject> host = Object("Listener");
    Ref<TweenListener> listener = host->AddComponent<TweenListener>();
    Ref<TweenProbe> probe = Probe(0.0f);
    probe->finishedHandlers->Add(Handler(listener.Get(), "First"));
    probe->finishedHandlers->Add(Handler(listener.Get(), "Raise"));
    EXPECT_THROW(probe->PlayForward(), managed::ManagedException) << "the error still goes on to the caller";
    EXPECT_EQ(scripttest::ScriptCalls(), (std::vector<std::string>{"First", "Raise"}));
    EXPECT_EQ(PexaTweenBase::current.Get(), nullptr);
    EXPECT_EQ(probe->pendingHandlers.Get(), nullptr);
    EXPECT_EQ(probe->finishedHandlers->get_Count(), 2) << "the handlers are not lost";

    // A handler destroying the tween's own object: the finish completes on the kept tween.
    Ref<TweenProbe> doomed = Probe(0.0f);
    doomed->finishedHandlers->Add(Handler(listener.Get(), "DestroyTweened"));
    RunFrame(0.02);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(doomed.Get()));
    EXPECT_EQ(PexaTweenBase::current.Get(), nullptr);
}

TEST_F(PexaTweenTest, AlphaReachesItsEndThenStops)
{
    Ref<GameObject> go = Object("Faded");
    Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
    sprite->set_alpha(0.0f);
    Ref<PexaTweenAlpha> tween = PexaTweenAlpha::Begin(go.Get(), 0.15f, 1.0f);
    tween->useRealTime = false;
    RunFrame(0.05);
    EXPECT_NEAR(sprite->get_alpha(), 1.0f / 3.0f, 1e-4f);
    Frames(3, 0.05);
    EXPECT_NEAR(sprite->get_alpha(), 1.0f, 1e-6f);
    EXPECT_FALSE(tween->get_enabled());

    PexaTweenAlpha::Begin(go.Get(), 0.0f, 0.25f);
    EXPECT_NEAR(sprite->get_alpha(), 0.25f, 1e-6f) << "no length: the end at once";
}

TEST_F(PexaTweenTest, OvershootReachesUnclampedPropertiesOnly)
{
    Ref<GameObject> go = Object("Overshot");
    Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
    Ref<OrvelEngine::Camera> cam = go->AddComponent<OrvelEngine::Camera>();
    Ref<PexaTweenPosition> position = go->AddComponent<PexaTweenPosition>();
    position->to = Vector3(10.0f, 0.0f, 0.0f);
    Ref<PexaTweenScale> scale = go->AddComponent<PexaTweenScale>();
    scale->to = Vector3(2.0f, 2.0f, 2.0f);
    Ref<PexaTweenWidth> width = go->AddComponent<PexaTweenWidth>();
    width->to = 200;
    Ref<PexaTweenHeight> height = go->AddComponent<PexaTweenHeight>();
    height->to = 200;
    Ref<PexaTweenFieldOfView> fov = go->AddComponent<PexaTweenFieldOfView>();
    fov->from = 40.0f;
    fov->to = 60.0f;
    Ref<PexaTweenOrthoSize> ortho = go->AddComponent<PexaTweenOrthoSize>();
    ortho->to = 2.0f;
    Ref<PexaTweenAlpha> alpha = go->AddComponent<PexaTweenAlpha>();
    alpha->from = 0.0f;
    Ref<PexaTweenColor> colour = go->AddComponent<PexaTweenColor>();
    colour->from = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Ref<PexaTweenRotation> rotation = go->AddComponent<PexaTweenRotation>();
    rotation->to = Vector3(0.0f, 0.0f, 10.0f);
    Ref<Transform> t = go->get_transform();

    position->ApplyProgress(1.2f, false);
    EXPECT_NEAR(t->get_localPosition().x, 12.0f, 1e-4f);
    scale->ApplyProgress(1.2f, false);
    EXPECT_NEAR(t->get_localScale().x, 2.2f, 1e-4f);
    width->ApplyProgress(1.2f, false);
    EXPECT_EQ(sprite->get_width(), 220);
    height->ApplyProgress(1.2f, false);
    EXPECT_EQ(sprite->get_height(), 220);
    fov->ApplyProgress(1.2f, false);
    EXPECT_NEAR(cam->get_fieldOfView(), 64.0f, 1e-3f);
    ortho->ApplyProgress(1.2f, false);
    EXPECT_NEAR(cam->get_orthographicSize(), 2.2f, 1e-4f);
    alpha->ApplyProgress(1.2f, false);
    EXPECT_EQ(sprite->get_alpha(), 1.0f);
    colour->ApplyProgress(1.2f, false);
    EXPECT_EQ(sprite->get_color().r, 1.0f);
    rotation->ApplyProgress(1.2f, false);
    EXPECT_NEAR(t->get_localRotation().get_eulerAngles().z, 10.0f, 1e-3f);

    // Whole units, halves to the even neighbour.
    height->from = 100;
    height->to = 101;
    height->ApplyProgress(0.5f, false);
    EXPECT_EQ(sprite->get_height(), 100);
    height->ApplyProgress(0.51f, false);
    EXPECT_EQ(sprite->get_height(), 101);
}

TEST_F(PexaTweenTest, SizeTweensAskTheirTableOnceAndMissingTargetsStop)
{
    Ref<GameObject> lone = Object("Lone");
    lone->AddComponent<PexaSprite>();
    Ref<PexaTweenHeight> loose = lone->AddComponent<PexaTweenHeight>();
    loose->refreshTable = true;
    loose->ApplyProgress(0.5f, false);
    EXPECT_FALSE(loose->refreshTable) << "no table: the search is not repeated";

    Ref<GameObject> tableObject = Object("Table");
    Ref<PexaTable> table = tableObject->AddComponent<PexaTable>();
    table->set_enabled(false);
    Ref<Transform> tableTransform = tableObject->get_transform();
    Ref<GameObject> cell = Object("Cell", tableTransform.Get());
    cell->AddComponent<PexaSprite>();
    Ref<PexaTweenWidth> grown = cell->AddComponent<PexaTweenWidth>();
    grown->refreshTable = true;
    grown->ApplyProgress(0.5f, false);
    EXPECT_TRUE(table->get_enabled());
    EXPECT_TRUE(table->arrangePending);
    EXPECT_EQ(grown->table.Get(), table.Get());

    Ref<GameObject> bare = Object("Bare");
    Ref<PexaTweenFieldOfView> fov = bare->AddComponent<PexaTweenFieldOfView>();
    Ref<PexaTweenWidth> width = bare->AddComponent<PexaTweenWidth>();
    fov->ApplyProgress(0.5f, false);
    fov->ApplyProgress(0.6f, false);
    width->ApplyProgress(0.5f, false);
    EXPECT_FALSE(fov->get_enabled());
    EXPECT_FALSE(width->get_enabled());
    EXPECT_EQ(log.Count("PexaTweenFieldOfView on 'Bare' has no camera"), 1u) << "one error, then quiet";
    EXPECT_EQ(log.Count("PexaTweenWidth on 'Bare' has no widget"), 1u);
}

TEST_F(PexaTweenTest, ColourVolumeAndTransformTargets)
{
    Ref<GameObject> go = Object("Lit");
    Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
    Ref<OrvelEngine::Light> light = go->AddComponent<OrvelEngine::Light>();
    Ref<PexaTweenColor> colour = go->AddComponent<PexaTweenColor>();
    colour->set_value(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(sprite->get_color().g, 0.0f);
    EXPECT_EQ(light->get_color().g, 0.0f);
    sprite->set_color(Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(colour->get_value().b, 1.0f) << "the widget's colour is read first";
    colour->set_value(Color(0.0f, 0.0f, 0.005f, 1.0f));
    EXPECT_FALSE(light->get_enabled()) << "a dark colour turns the light off";

    Ref<GameObject> speaker = Object("Speaker");
    Ref<OrvelEngine::AudioSource> source = speaker->AddComponent<OrvelEngine::AudioSource>();
    Ref<PexaTweenVolume> volume = speaker->AddComponent<PexaTweenVolume>();
    volume->from = 0.0f;
    volume->to = 1.0f;
    volume->ApplyProgress(0.005f, false);
    EXPECT_FALSE(source->get_enabled());
    volume->ApplyProgress(0.5f, false);
    EXPECT_TRUE(source->get_enabled());
    Ref<GameObject> mute = Object("Mute");
    Ref<PexaTweenVolume> orphan = mute->AddComponent<PexaTweenVolume>();
    EXPECT_EQ(orphan->get_value(), 0.0f);
    EXPECT_FALSE(orphan->get_enabled());

    Ref<GameObject> mover = Object("Mover");
    Ref<GameObject> goal = Object("Goal");
    Ref<Transform> goalTransform = goal->get_transform();
    goalTransform->set_position(Vector3(10.0f, 0.0f, 0.0f));
    Ref<Transform> moverTransform = mover->get_transform();
    moverTransform->set_position(Vector3(2.0f, 0.0f, 0.0f));
    Ref<PexaTweenTransform> travel = PexaTweenTransform::Begin(mover.Get(), 1.0f, goalTransform.Get());
    travel->ApplyProgress(0.5f, false);
    EXPECT_NEAR(moverTransform->get_position().x, 6.0f, 1e-4f);
    moverTransform->set_position(Vector3(-50.0f, 0.0f, 0.0f));
    PexaTweenTransform::Begin(mover.Get(), 1.0f, goalTransform.Get());
    travel->ApplyProgress(0.0f, false);
    EXPECT_NEAR(moverTransform->get_position().x, 2.0f, 1e-4f) << "the first start pose is kept";
}
} // namespace pexatweencases
