// Script rectangles, boxes, rays, planes and colours: edges, degenerate shapes and the byte
// conversion of colours (NaN included, under the undefined-behaviour sanitizer).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "Tests/ScriptAPI/Math/MathTestSupport.h"

namespace shapetests
{
using OrvelEngine::Bounds;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Plane;
using OrvelEngine::Ray;
using OrvelEngine::Rect;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

TEST(ScriptRectTest, ContainsTheLeftAndBottomEdgesOnly)
{
    const Rect r(1.0f, 2.0f, 3.0f, 4.0f);
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{1.0f, 2.0f}, true},   {{4.0f, 2.0f}, false}, {{1.0f, 6.0f}, false},
        {{3.9f, 5.9f}, true},   {{0.9f, 3.0f}, false}, {{std::nanf(""), 3.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(r.Contains(Vector3(1.0f, 2.0f, 99.0f)));  // z ignored
    // A negative width contains nothing.
    const Rect flipped(4.0f, 2.0f, -3.0f, 4.0f);
    EXPECT_FALSE(flipped.Contains(Vector2(2.0f, 3.0f)));
    EXPECT_FALSE(flipped.Contains(Vector2(4.0f, 3.0f)));
}

TEST(ScriptRectTest, EdgeSettersAndExactEquality)
{
    Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    r.set_xMin(5.0f);
    mathtest::ExpectComponents(r, {5.0f, 0.0f, 5.0f, 10.0f});
    r = Rect(0.0f, 0.0f, 10.0f, 10.0f);
    r.set_xMax(5.0f);
    mathtest::ExpectComponents(r, {0.0f, 0.0f, 5.0f, 10.0f});
    r.set_yMin(4.0f);
    mathtest::ExpectComponents(r, {0.0f, 4.0f, 5.0f, 6.0f});
    mathtest::ExpectComponents(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 8.0f), {1.0f, 2.0f, 3.0f, 6.0f});
    mathtest::ExpectComponents(r.get_center(), {2.5f, 7.0f});

    EXPECT_FALSE(Rect(1.0f, 0.0f, 1.0f, 1.0f) == Rect(1.0000001f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Rect(1.0f, 0.0f, 1.0f, 1.0f) != Rect(1.0000001f, 0.0f, 1.0f, 1.0f));
    const Rect withNaN(std::nanf(""), 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN.Equals(managed::Box(withNaN).Get()));
    EXPECT_EQ(Rect(1.0f, 2.0f, 3.0f, 4.0f).ToString()->ToUtf8(), "Rect(x 1.00, y 2.00, width 3.00, height 4.00)");
}

TEST(ScriptBoundsTest, EncapsulateExpandAndIntersect)
{
    Bounds box(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    box.Encapsulate(Vector3(5.0f, 0.0f, 0.0f));
    mathtest::ExpectComponents(box.get_center(), {2.0f, 0.0f, 0.0f});
    mathtest::ExpectComponents(box.get_extents(), {3.0f, 1.0f, 1.0f});
    box.Expand(2.0f);
    mathtest::ExpectComponents(box.get_extents(), {4.0f, 2.0f, 2.0f});
    box.set_min(Vector3(0.0f, 0.0f, 0.0f));
    mathtest::ExpectComponents(box.get_max(), {6.0f, 2.0f, 2.0f});
    mathtest::ExpectComponents(box.get_size(), {6.0f, 2.0f, 2.0f});

    const Bounds left(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    const Bounds touching(Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    const Bounds apart(Vector3(2.1f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(left.Intersects(touching));
    EXPECT_FALSE(left.Intersects(apart));

    Bounds joined = left;
    joined.Encapsulate(apart);
    mathtest::ExpectComponents(joined.get_min(), {-1.0f, -1.0f, -1.0f});
    mathtest::ExpectComponents(joined.get_max(), {3.1f, 1.0f, 1.0f}, 1e-6f);
    EXPECT_TRUE(left == Bounds(Vector3(3e-6f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f)));
    EXPECT_FALSE(left.Equals(managed::Box(Bounds(Vector3(3e-6f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))).Get()));
    EXPECT_TRUE(left.Equals(managed::Box(left).Get()));
}

TEST(ScriptBoundsTest, EngineQueriesContainDistanceAndRays)
{
    const Bounds box(Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(box.Contains(Vector3(1.0f, 1.0f, 1.0f)));  // a corner is inside
    EXPECT_FALSE(box.Contains(Vector3(1.1f, 0.0f, 0.0f)));
    EXPECT_EQ(box.SqrDistance(Vector3(3.0f, 0.0f, 3.0f)), 8.0f);
    EXPECT_EQ(box.SqrDistance(Vector3(0.5f, 0.0f, 0.0f)), 0.0f);

    float distance = 42.0f;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)), distance));
    EXPECT_LT(distance, 0.0f);  // from inside
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(-5.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    distance = 42.0f;
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(-5.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)), distance));
    EXPECT_EQ(distance, 42.0f);  // untouched on a miss
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(-5.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f))));
}

TEST(ScriptRayAndPlaneTest, ConstructorsNormaliseAndRaycastHandlesParallelAndBehind)
{
    const Ray ray(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 5.0f));
    mathtest::ExpectComponents(ray.get_direction(), {0.0f, 0.0f, 1.0f});
    mathtest::ExpectComponents(ray.GetPoint(2.0f), {1.0f, 2.0f, 5.0f});
    mathtest::ExpectComponents(Ray(Vector3(0, 0, 0), Vector3(1e-6f, 0, 0)).get_direction(), {0.0f, 0.0f, 0.0f});

    const Plane throughPoint(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 3.0f, 0.0f));
    mathtest::ExpectComponents(throughPoint.get_normal(), {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(throughPoint.get_distance(), -3.0f);
    const Plane threePoints(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    mathtest::ExpectComponents(threePoints.get_normal(), {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(threePoints.get_distance(), -1.0f);
    const Plane collinear(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0));
    mathtest::ExpectComponents(collinear.get_normal(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(collinear.get_distance(), 0.0f);
    EXPECT_EQ(Plane(Vector3(0.0f, 0.0f, 4.0f), 7.0f).get_distance(), 7.0f);

    const Plane ground(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    float enter = -1.0f;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)), enter));
    EXPECT_EQ(enter, 5.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)), enter));  // parallel
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)), enter));  // behind
    EXPECT_EQ(enter, -5.0f);
}

TEST(ScriptColourTest, BytesFromFloatsClampTruncateAndMapNaNToZero)
{
    struct Case
    {
        float channel;
        uint8_t byte;
    };
    const Case cases[] = {
        {1.5f, 255}, {-0.2f, 0}, {0.5f, 127}, {1.0f, 255}, {0.999f, 254}, {0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 255},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases)
    {
        const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted.r, c.byte) << c.channel;
        EXPECT_EQ(converted.a, c.byte) << c.channel;
    }
    const Color32 mixed = Color(1.5f, -0.2f, 0.5f, 1.0f);
    EXPECT_EQ(mixed.r, 255);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_EQ(mixed.b, 127);
    EXPECT_EQ(mixed.a, 255);
    const Color back = Color32(255, 0, 51, 255);
    mathtest::ExpectComponents(back, {1.0f, 0.0f, 0.2f, 1.0f});
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString()->ToUtf8(), "Color32(1, 2, 3, 4)");
}

TEST(ScriptColourTest, ArithmeticComparisonAndConstants)
{
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f, 1.0f) != Color(0.500001f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1.0f) != Color(0.51f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    mathtest::ExpectComponents(Color::Lerp(Color::get_black(), Color::get_clear(), 2.0f), {0.0f, 0.0f, 0.0f, 0.0f});
    mathtest::ExpectComponents(Color::get_yellow(), {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f});
    mathtest::ExpectComponents(Color(1.0f, 2.0f, 3.0f, 4.0f) * 0.5f + Color::get_white(), {1.5f, 2.0f, 2.5f, 3.0f});
    const Color c(0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_EQ(c.GetHashCode(), OrvelEngine::Vector4(c).GetHashCode());
    EXPECT_FALSE(c.Equals(managed::Box(OrvelEngine::Vector4(c)).Get()));
    EXPECT_TRUE(c.Equals(managed::Box(c).Get()));
    EXPECT_EQ(c.ToString()->ToUtf8(), "Color(0.250, 0.500, 0.750, 1.000)");
}
TEST(ScriptMathTextTest, ToStringUsesTheFixedFormatsAlsoWhenBoxed)
{
    struct Case
    {
        managed::Ref<System::Object> boxed;
        const char* text;
    };
    const Case cases[] = {
        {managed::Box(OrvelEngine::Vector2(1.0f, -2.5f)), "(1.00, -2.50)"},
        {managed::Box(Vector3(1.0f, 2.0f, 3.125f)), "(1.00, 2.00, 3.13)"},
        {managed::Box(OrvelEngine::Vector4(0.0f, 0.5f, 1.0f, -1.0f)), "(0.00, 0.50, 1.00, -1.00)"},
        {managed::Box(Bounds(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f))),
         "Bounds(center (1.00, 2.00, 3.00), extents (1.00, 1.00, 1.00))"},
        {managed::Box(Ray(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f))),
         "Ray(origin (0.00, 1.00, 0.00), direction (0.00, 0.00, 1.00))"},
        {managed::Box(Color32(255, 0, 7, 128)), "Color32(255, 0, 7, 128)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.boxed->ToString()->ToUtf8(), c.text);
    EXPECT_EQ(Vector3(1.5f, 2.0f, -3.0f).ToString(System::String::New("F0").Borrow())->ToUtf8(), "(2, 2, -3)");
    EXPECT_EQ(Bounds(Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 2.0f, 2.0f)).ToString(System::String::New("F1").Borrow())->ToUtf8(),
              "Bounds(center (1.0, 2.0, 3.0), extents (1.0, 1.0, 1.0))");
}
} // namespace shapetests
