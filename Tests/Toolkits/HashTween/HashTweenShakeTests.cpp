#include <gtest/gtest.h>

#include <cmath>

#include "ScriptAPI/Math/Quaternion.h"
#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;

// Shake and punch tweens.
class HashTweenShakeTest : public HashTweenTest
{
public:
    static Ref<OrvelEngine::GameObject> Cube(Vector3 position)
    {
        Ref<OrvelEngine::GameObject> cube = NewObject("Cube");
        Ref<Transform> transform = cube->get_transform();
        transform->set_localScale(Vector3(1, 1, 1));
        transform->set_position(position);
        return cube;
    }
    // Frames until the object has no tween left.
    template <typename Each>
    void RunOut(OrvelEngine::GameObject* object, Each each)
    {
        RunFrame(0.02);
        for (int frame = 0; frame < 200 && TweensOf(object)->get_Length() > 0; ++frame)
        {
            each();
            RunFrame(0.02);
        }
    }
};

TEST_F(HashTweenShakeTest, ThePunchCurveDecaysThroughItsKnownValues)
{
    struct Case
    {
        float v, value, tolerance;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.0f},        {1.0f, 0.0f, 0.0f},        {0.05f, 0.6124f, 1e-4f},
                          {0.075f, 0.5946f, 1e-4f},  {0.1f, 0.4330f, 1e-4f},    {0.225f, -0.2102f, 1e-4f},
                          {0.5f, -0.0271f, 1e-4f},   {0.99f, 0.000995f, 2e-6f}, {0.15f, 0.0f, 1e-7f},
                          {0.3f, 0.0f, 1e-7f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(HashTween::PunchCurve(1.0f, c.v), c.value, c.tolerance);
        EXPECT_EQ(HashTween::PunchCurve(2.0f, c.v), 2.0f * HashTween::PunchCurve(1.0f, c.v));
        EXPECT_EQ(HashTween::PunchCurve(-2.0f, c.v), -HashTween::PunchCurve(2.0f, c.v));
    }
}

TEST_F(HashTweenShakeTest, APunchFollowsTheCurveFrameByFrameAndReturnsToItsStart)
{
    Ref<OrvelEngine::GameObject> cube = Cube(Vector3(2, 3, 4));
    HashTween::PunchPosition(cube, Vector3(0, 1, 0), 1.0f);
    RunFrame(0.02);
    for (int k = 1; k < 50; ++k)
    {
        RunFrame(0.02);
        double v = k * 0.02;
        double curve = std::pow(2.0, -10.0 * v) * std::sin(v * 2.0 * 3.14159265358979323846 / 0.3);
        SCOPED_TRACE(k);
        EXPECT_NEAR(cube->get_transform()->get_position().y - 3.0f, curve, 1e-6);
        EXPECT_EQ(cube->get_transform()->get_position().x, 2.0f);
    }
    for (int frame = 0; frame < 3; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(TweensOf(cube)->get_Length(), 0);
    EXPECT_NEAR(cube->get_transform()->get_position().y, 3.0f, 1e-6f);

    // A punch scale of x 1 on a unit cube peaks near 1.63 wide and ends exactly 1 wide.
    Ref<OrvelEngine::GameObject> wide = Cube(Vector3(0, 0, 0));
    Ref<HashTween::Hashtable> table = Table({{texts::kX, Boxed(1.0f)}, {texts::kDuration, Boxed(1.0f)}});
    HashTween::PunchScale(wide, table);
    float widest = 0.0f;
    RunOut(wide, [&] { widest = std::max(widest, wide->get_transform()->get_localScale().x); });
    EXPECT_GT(widest, 1.6f);
    EXPECT_LE(widest, 1.6276f);
    EXPECT_EQ(wide->get_transform()->get_localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(wide->get_transform()->get_localScale().x, 1.0f);
}

TEST_F(HashTweenShakeTest, AShakeStaysInsideItsShrinkingBoundAndEndsOnTheCentre)
{
    Ref<OrvelEngine::GameObject> cube = Cube(Vector3(1, 2, 3));
    HashTween::ShakePosition(cube, Vector3(1, 0, 0), 0.5f);
    RunFrame(0.02);
    for (int frame = 0; frame < 100 && TweensOf(cube)->get_Length() > 0; ++frame)
    {
        // The frame's step draws within the bound of the percentage it starts with.
        float bound = 1.0f - (*TweensOf(cube))[0]->percentage;
        RunFrame(0.02);
        Vector3 at = cube->get_transform()->get_position();
        EXPECT_EQ(at.y, 2.0f);
        EXPECT_EQ(at.z, 3.0f);
        EXPECT_LE(std::fabs(at.x - 1.0f), bound + 1e-6f);
    }
    EXPECT_EQ(TweensOf(cube)->get_Length(), 0);
    EXPECT_EQ(cube->get_transform()->get_position().x, 1.0f);

    // A local shake on a child moves around its local position.
    Ref<OrvelEngine::GameObject> parent = Cube(Vector3(5, 0, 0));
    Ref<OrvelEngine::GameObject> child = Cube(Vector3(0, 0, 0));
    Ref<Transform> childTransform = child->get_transform();
    childTransform->set_parent(parent->get_transform().Get());
    childTransform->set_localPosition(Vector3(1, 0, 0));
    Ref<HashTween::Hashtable> local = Table(
        {{texts::kAmount, Boxed(Vector3(0, 1, 0))}, {texts::kUseLocal, Boxed(true)}, {texts::kDuration, Boxed(0.2f)}});
    HashTween::ShakePosition(child, local);
    RunOut(child, [&] {
        EXPECT_EQ(childTransform->get_localPosition().x, 1.0f);
        EXPECT_NEAR(childTransform->get_position().x, 6.0f, 1e-5f);
    });
    EXPECT_EQ(childTransform->get_localPosition(), Vector3(1, 0, 0));
}

TEST_F(HashTweenShakeTest, AShakeRotationInSelfSpaceTurnsAboutTheObjectsOwnAxes)
{
    Ref<OrvelEngine::GameObject> cube = Cube(Vector3(0, 0, 0));
    Ref<Transform> transform = cube->get_transform();
    transform->set_eulerAngles(Vector3(0, 90, 0));
    Quaternion centre = transform->get_rotation();
    HashTween::ShakeRotation(cube, Vector3(0, 0, 20), 0.3f);
    RunOut(cube, [&] {
        Ref<HashTween> tween = (*TweensOf(cube))[0];
        Quaternion expected = centre * Quaternion::Euler((*tween->vector3Values)[2]);
        EXPECT_NEAR(std::fabs(Quaternion::Dot(transform->get_rotation(), expected)), 1.0f, 1e-5f);
    });
    EXPECT_NEAR(std::fabs(Quaternion::Dot(transform->get_rotation(), centre)), 1.0f, 1e-5f);
}

} // namespace tweentest
