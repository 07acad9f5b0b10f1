// The UI demonstrations' window routines: a recorded pose per window, the show and hide animations on the UI
// clock (also with the game paused), and every timed routine ending exactly on its target.
#include <gtest/gtest.h>

#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/Skrimkit/Demos/UIDemoTestSupport.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"

namespace uidemoroutinestest
{
using managed::Ref;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using Skrimkit::skrimUIDemoBase;
using Skrimkit::skrimUIDemoWindowState;
using skrimtest::VectorNear;

// How far apart two rotations are: 0 when equal.
float Apart(Quaternion a, Quaternion b)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return 1.0f - (dot < 0 ? -dot : dot);
}

class UIDemoRoutinesTest : public uidemotest::UIDemoTest
{
protected:
    void SetUp() override
    {
        UIDemoTest::SetUp();
        demo = NewDemo<skrimUIDemoBase>();
        window = NewTransform("Window");
    }
    void TearDown() override
    {
        demo = nullptr;
        window = nullptr;
        UIDemoTest::TearDown();
    }
    bool Shown() { return window->get_gameObject()->get_activeSelf(); }
    Ref<skrimUIDemoBase> demo;
    Ref<Transform> window;
};

TEST_F(UIDemoRoutinesTest, AFirstHideRecordsTheWrappedPoseAndHidesAtOnce)
{
    window->set_position(Vector3(3.5f, -2.25f, 1));
    window->set_localScale(Vector3(2, 2, 2));
    demo->HideWindow(window.Get());
    EXPECT_FALSE(Shown());
    Ref<skrimUIDemoWindowState> state = demo->savedWindowStates->get_Item(window);
    // The remainder keeps the dividend's sign: 3.5 rem 2 = 1.5, -2.25 rem 1 = -0.25.
    EXPECT_TRUE(VectorNear(state->position, Vector3(1.5f, -0.25f, 1)));
    EXPECT_TRUE(VectorNear(state->scale, Vector3(2, 2, 2)));
    Frames(10, 0.05f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(VectorNear(window->get_localScale(), Vector3(0, 0, 0)));
}

TEST_F(UIDemoRoutinesTest, AShowRunsOnTheUIClockWhileTheGameIsPausedAndEndsOnTheRecordedPose)
{
    window->set_position(Vector3(3.5f, -2.25f, 1));
    window->set_eulerAngles(Vector3(0, 0, 30));
    time->SetTimeScale(0.0f);
    demo->ShowWindow(window.Get());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(VectorNear(window->get_localPosition(), Vector3(-5, 0, 0)));
    EXPECT_TRUE(VectorNear(window->get_localScale(), Vector3(0, 0, 0)));
    EXPECT_NEAR(window->get_localEulerAngles().z, 10.0f, 1e-3f);
    Frames(1, 0.1f);
    // A third of the way: sin(pi / 6) = 0.5 of the distance.
    EXPECT_TRUE(VectorNear(window->get_localPosition(), Vector3(-1.75f, -0.125f, 0.5f), 1e-3f));
    Frames(3, 0.1f);
    EXPECT_EQ(window->get_localPosition(), Vector3(1.5f, -0.25f, 1));
    EXPECT_EQ(window->get_localScale(), Vector3(1, 1, 1));
    EXPECT_NEAR(window->get_localEulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(UIDemoRoutinesTest, ARotationFromALocalXOf300StartsFromMinus60)
{
    window->set_localEulerAngles(Vector3(300, 0, 0));
    demo->StartCoroutine(skrimUIDemoBase::RotateXRoutine(window, 0.0f, 1.0f));
    Frames(2, 0.25f);
    // Half way from -60 to 0 is -30 (read back as 330); from 300 it would be 150.
    EXPECT_NEAR(window->get_localEulerAngles().x, 330.0f, 1e-2f);
    Frames(2, 0.25f);
    EXPECT_NEAR(window->get_localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(UIDemoRoutinesTest, AShakeWithoutTranslationWeightsOnlyTurnsAndEndsOnItsStartPose)
{
    window->set_position(Vector3(1, 2, 3));
    Quaternion start = window->get_rotation();
    demo->StartCoroutine(skrimUIDemoBase::ShakeRoutine(window, Vector3(0, 0, 0), Vector3(1, 1, 1), 0.5f));
    bool turned = false;
    for (int i = 0; i < 4; ++i)
    {
        Frames(1, 0.1f);
        EXPECT_EQ(window->get_position(), Vector3(1, 2, 3));
        turned = turned || Apart(window->get_rotation(), start) > 1e-7f;
    }
    EXPECT_TRUE(turned);
    Frames(2, 0.1f);
    EXPECT_EQ(window->get_position(), Vector3(1, 2, 3));
    EXPECT_LT(Apart(window->get_rotation(), start), 1e-6f);
}

TEST_F(UIDemoRoutinesTest, EveryRoutineEndsExactlyOnItsTargetWhenTheLastFrameOvershoots)
{
    Ref<Skrimkit::skrimUILayout> layout = NewDemo<Skrimkit::skrimUILayout>("Layout");
    Ref<Transform> mover = NewTransform("Mover"), turner = NewTransform("Turner"), animated = NewTransform("Animated");
    mover->set_position(Vector3(0.3f, 0.7f, 0.1f));
    animated->set_localEulerAngles(Vector3(10, 20, 5));
    const Vector3 minCorner(-0.9f, -0.7f, 0), maxCorner(0.35f, 0.65f, 0);
    // 0.25 s routines over 0.1 s frames: the third frame overshoots by 0.05 s.
    demo->StartCoroutine(skrimUIDemoBase::MoveToRoutine(mover, Vector3(1.1f, -2.3f, 0.7f), 0.25f));
    demo->StartCoroutine(skrimUIDemoBase::RotateXRoutine(turner, -66.0f, 0.25f));
    demo->StartCoroutine(skrimUIDemoBase::AnimateTransformRoutine(animated, 0.25f, Vector3(4, 5, 6), Vector3(0.5f, 0.25f, 2), 33.0f));
    demo->StartCoroutine(skrimUIDemoBase::TweenLayoutRoutine(layout, minCorner, maxCorner, 0.25f));
    Frames(3, 0.1f);
    EXPECT_EQ(mover->get_position(), Vector3(1.1f, -2.3f, 0.7f));
    EXPECT_NEAR(turner->get_localEulerAngles().x, 294.0f, 1e-3f);
    EXPECT_EQ(animated->get_localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(animated->get_localScale(), Vector3(0.5f, 0.25f, 2));
    EXPECT_TRUE(VectorNear(animated->get_localEulerAngles(), Vector3(10, 20, 33), 1e-3f));
    EXPECT_TRUE(VectorNear(layout->GetMinBounds(), minCorner));
    EXPECT_TRUE(VectorNear(layout->GetMaxBounds(), maxCorner));
}

TEST_F(UIDemoRoutinesTest, ARoutineWithoutADurationAppliesItsEndPoseAtOnce)
{
    demo->StartCoroutine(skrimUIDemoBase::MoveToRoutine(window, Vector3(7, 8, 9), 0.0f));
    EXPECT_EQ(window->get_position(), Vector3(7, 8, 9));
}
} // namespace uidemoroutinestest
