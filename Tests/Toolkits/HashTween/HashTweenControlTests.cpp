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
