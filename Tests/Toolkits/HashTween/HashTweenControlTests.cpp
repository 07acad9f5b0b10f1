#include <gtest/gtest.h>

#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;

using HashTweenControlTest = HashTweenTest;

TEST_F(HashTweenControlTest, StoppingAnObjectEmptiesTheRegistryAtOnceAndTheObjectAtTheFrameEnd)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<OrvelEngine::GameObject> other = NewObject("Other");
    HashTween::MoveTo(cube, Vector3(1, 0, 0), 1.0f);
    HashTween::ScaleTo(cube, Vector3(2, 2, 2), 1.0f);
    HashTween::MoveBy(cube, Vector3(0, 1, 0), 1.0f);
    HashTween::MoveTo(other, Vector3(1, 0, 0), 1.0f);
    RunFrame(0.02);
    HashTween::Stop(cube);
    EXPECT_EQ(HashTween::Count(cube), 3);
    EXPECT_EQ(HashTween::Count(), 1);
    RunFrame(0.02);
    EXPECT_EQ(HashTween::Count(cube), 0);
    HashTween::Stop();
    EXPECT_EQ(HashTween::Count(), 0);
}

TEST_F(HashTweenControlTest, KindsMatchTheStartOfTypeAndMethodIgnoringCase)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    HashTween::MoveTo(cube, Vector3(1, 0, 0), 1.0f);
    HashTween::ScaleTo(cube, Vector3(2, 2, 2), 1.0f);
    RunFrame(0.02);
    Ref<System::String> move = managed::InternLiteral("MOVE");
    Ref<System::String> moveTo = managed::InternLiteral("moveto");
    Ref<System::String> tooLong = managed::InternLiteral("movetox");
    EXPECT_EQ(HashTween::Count(move), 1);
    EXPECT_EQ(HashTween::Count(cube, moveTo), 1);
    EXPECT_EQ(HashTween::Count(cube, System::String::Empty()), 2);
    HashTween::Stop(cube, tooLong);
    EXPECT_EQ(HashTween::Count(), 2);
    HashTween::Stop(cube, move);
    EXPECT_EQ(HashTween::Count(), 1);
    EXPECT_EQ(HashTween::Count(managed::InternLiteral("scale")), 1);
}

TEST_F(HashTweenControlTest, NamesMatchExactly)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    MoveTo(cube, {{texts::kPosition, Boxed(Vector3(1, 0, 0))}, {texts::kName, Text("Slide")}});
    RunFrame(0.02);
    HashTween::StopByName(managed::InternLiteral("slide"));
    EXPECT_EQ(HashTween::Count(), 1);
    HashTween::StopByName(managed::InternLiteral("Slide"));
    EXPECT_EQ(HashTween::Count(), 0);
}
} // namespace tweentest

namespace tweentest
{
TEST_F(HashTweenControlTest, APauseInsideTheDelayKeepsWhatIsLeftOfIt)
{
    Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
    Ref<OrvelEngine::Transform> transform = cube->get_transform();
    Ref<HashTween::Hashtable> table = Table({{texts::kPosition, Boxed(Vector3(10, 0, 0))},
                                             {texts::kDelay, Boxed(1.0f)},
                                             {texts::kEasing, Boxed(HashTweenKit::EaseType::Linear)}});
    HashTween::MoveTo(cube, table);
    for (int frame = 0; frame < 15; ++frame)
        RunFrame(0.02);  // 0.3 s into the delay
    HashTween::Pause(cube);
    Ref<HashTween> tween = (*TweensOf(cube))[0];
    EXPECT_NEAR(tween->delay, 0.7f, 0.021f);
    for (int frame = 0; frame < 100; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(transform->get_position(), Vector3(0, 0, 0));
    HashTween::Resume(cube);
    int started = -1;
    for (int frame = 0; frame < 60 && started < 0; ++frame)
    {
        RunFrame(0.02);
        if (tween->running)
            started = frame;
    }
    EXPECT_NEAR(started * 0.02, 0.7, 0.05);
    // Paused while running, it stays put and then goes on from there.
    RunFrame(0.02);
    RunFrame(0.02);
    HashTween::Pause(cube);
    Vector3 held = transform->get_position();
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(transform->get_position(), held);
    HashTween::Resume(cube);
    RunFrame(0.02);
    RunFrame(0.02);
    EXPECT_GT(transform->get_position().x, held.x);
    EXPECT_LT(transform->get_position().x, held.x + 1.0f);
}

TEST_F(HashTweenControlTest, WithChildrenReachesEveryDescendantAndNamesMatchExactly)
{
    Ref<OrvelEngine::GameObject> root = NewObject("Root");
    Ref<OrvelEngine::GameObject> child = NewObject("Child");
    Ref<OrvelEngine::GameObject> grandchild = NewObject("Grandchild");
    Ref<OrvelEngine::Transform> rootTransform = root->get_transform();
    Ref<OrvelEngine::Transform> childTransform = child->get_transform();
    child->get_transform()->set_parent(rootTransform);
    grandchild->get_transform()->set_parent(childTransform);
    for (Ref<OrvelEngine::GameObject> object : {root, child, grandchild})
    {
        Ref<HashTween::Hashtable> table = Table({{texts::kAmount, Boxed(Vector3(1, 0, 0))}, {texts::kName, Text("slide")}});
        HashTween::MoveBy(object, table);
    }
    RunFrame(0.02);
    HashTween::Pause(root, true);
    for (Ref<OrvelEngine::GameObject> object : {root, child, grandchild})
        EXPECT_FALSE((*TweensOf(object))[0]->get_enabled());
    HashTween::Resume(root, true);
    for (Ref<OrvelEngine::GameObject> object : {root, child, grandchild})
        EXPECT_TRUE((*TweensOf(object))[0]->get_enabled());
    HashTween::StopByName(root, managed::InternLiteral("Slide"), true);
    EXPECT_EQ(HashTween::Count(), 3);
    HashTween::StopByName(child, managed::InternLiteral("slide"), true);
    EXPECT_EQ(HashTween::Count(), 1);
    HashTween::Stop(managed::InternLiteral("move"));
    EXPECT_EQ(HashTween::Count(), 0);
}
} // namespace tweentest

#include "Runtime/Mono/ScriptingMethods.h"

namespace tweentest
{
TEST(HashTweenClassRecord, EveryMethodCalledByNameIsInTheClassRecord)
{
    for (const char* name :
         {"Awake", "Start", "Update", "FixedUpdate", "LateUpdate", "OnEnable", "WaitDelay", "RestartAfterDelay"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(ScriptingClassFindMethod(HashTween::Class(), name, 0, 8), nullptr);
    }
    EXPECT_EQ(std::string(HashTweenTexts::kWaitDelayCoroutine), "WaitDelay");
    EXPECT_EQ(std::string(HashTweenTexts::kRestartCoroutine), "RestartAfterDelay");
}
} // namespace tweentest
