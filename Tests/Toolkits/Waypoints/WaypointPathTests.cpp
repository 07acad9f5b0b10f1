#include <gtest/gtest.h>

#include "Platform/Managed/String.h"
#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/Waypoints/WaypointRegistry.h"
#include "Toolkits/Waypoints/WaypointTexts.h"

namespace waypointtest
{
using managed::Ref;
using OrvelEngine::Vector3;
using WaypointKit::WaypointPath;
using WaypointKit::WaypointRegistry;

namespace
{
Ref<OrvelEngine::GameObject> PathObject(const Ref<WaypointPath>& path)
{
    return path->get_gameObject();
}
} // namespace

TEST_F(WaypointTest, TheRegistryKeepsTheFirstPathOfANameAndWarnsAboutTheRest)
{
    Ref<OrvelEngine::GameObject> registryObject = NewObject("Paths");
    Ref<WaypointPath> first = NewPath("Loop", {{0, 0, 0}, {1, 0, 0}});
    Ref<WaypointPath> second = NewPath("Loop", {{5, 0, 0}, {6, 0, 0}});
    Ref<WaypointPath> cloned = NewPath("Spiral(Clone)", {{0, 0, 0}, {0, 1, 0}});
    Ref<OrvelEngine::GameObject> bare = NewObject("Bare");
    for (Ref<OrvelEngine::GameObject> child : {PathObject(first), PathObject(second), PathObject(cloned), bare})
        child->get_transform()->SetParent(registryObject->get_transform().Get());

    registryObject->AddComponent<WaypointRegistry>();

    WaypointRegistry::PathTable* table = WaypointRegistry::Paths();
    EXPECT_EQ(table->get_Count(), 2);
    EXPECT_EQ(table->get_Item(managed::InternLiteral("Loop")).Get(), first.Get());
    EXPECT_EQ(table->get_Item(managed::InternLiteral("Spiral")).Get(), cloned.Get());
    EXPECT_TRUE(PathObject(cloned)->get_name()->EqualsUtf8("Spiral"));
    EXPECT_EQ(log.Count("A waypoint path named 'Loop' is already registered; the first one stays."), 1u);
    EXPECT_EQ(log.Count("The object 'Bare' has no WaypointPath component; nothing registered."), 1u);
    // The layer is up at once, with its driver kept across level loads.
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(HOTweenKit::HOTween::driver.Get()));
    EXPECT_TRUE(HOTweenKit::HOTween::Manager().Overwrite());
    EXPECT_TRUE(HOTweenKit::HOTween::showPathGizmos);

    WaypointRegistry::AddPath(nullptr);
    EXPECT_EQ(table->get_Count(), 2);
}

TEST_F(WaypointTest, PathsExistBeforeOtherScriptsStart)
{
    Ref<OrvelEngine::GameObject> registryObject = NewObject("Paths");
    Ref<WaypointPath> path = NewPath("Early", {{0, 0, 0}, {1, 0, 0}});
    PathObject(path)->get_transform()->SetParent(registryObject->get_transform().Get());
    registryObject->AddComponent<WaypointRegistry>();
    // Registered at wake: the table holds it before any frame ran a Start.
    EXPECT_TRUE(WaypointRegistry::Paths()->ContainsKey(managed::InternLiteral("Early")));
}

TEST_F(WaypointTest, GizmosDrawMarkersByChildNameAndTheDoubledEndCurve)
{
    struct Case
    {
        std::vector<Vector3> points;
        std::vector<const char*> names;
        size_t spheres;
        size_t cubes;
        size_t lines;  // straight lines plus curve segments
    };
    const Case cases[] = {
        {{{0, 0, 0}}, {"Waypoint"}, 1, 0, 0},
        {{{0, 0, 0}, {10, 0, 0}}, {"WaypointStart", "WaypointEnd"}, 0, 2, 1 + 40},
        {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, {"Waypoint", "Rock", "WaypointEnd"}, 1, 1, 2 + 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.points.size());
        GizmoCalls().clear();
        Ref<WaypointPath> path = NewPath("Drawn", c.points, c.names);
        path->OnDrawGizmos();
        EXPECT_EQ(CountGizmos("sphere"), c.spheres);
        EXPECT_EQ(CountGizmos("cube"), c.cubes);
        EXPECT_EQ(CountGizmos("line"), c.lines);
    }

    // Two waypoints: the curve is the segment itself.
    GizmoCalls().clear();
    Ref<WaypointPath> straight = NewPath("Straight", {{0, 0, 0}, {10, 0, 0}});
    straight->drawStraightLines = false;
    straight->OnDrawGizmos();
    for (const GizmoCall& call : GizmoCalls())
        if (call.kind == "line")
        {
            EXPECT_NEAR(call.a.y, 0.0f, 1e-5f);
            EXPECT_GE(call.b.x, call.a.x);
        }

    // A marked child outside the waypoint list still gets its marker.
    GizmoCalls().clear();
    Ref<WaypointPath> marked = NewPath("Marked", {{0, 0, 0}, {1, 0, 0}}, {"Rock", "Rock"});
    Ref<OrvelEngine::GameObject> extra = NewObject("Waypoint");
    extra->get_transform()->SetParent(marked->get_transform().Get());
    marked->drawCurve = false;
    marked->OnDrawGizmos();
    EXPECT_EQ(CountGizmos("sphere"), 1u);
    EXPECT_EQ(CountGizmos("line"), 1u);
}

TEST_F(WaypointTest, DrawLineJoinsTransformPositionsInTheGivenColour)
{
    Ref<WaypointPath> path = NewPath("Line", {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}, {0, 0, 0}});
    HashTweenKit::HashTween::DrawLine(path->waypoints.Get(), OrvelEngine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(CountGizmos("line"), 4u);
    EXPECT_EQ(GizmoCalls().front().kind, "color");
    EXPECT_EQ(GizmoCalls().back().color.g, 1.0f);
    EXPECT_EQ(GizmoCalls()[3].a.y, 2.0f);
    EXPECT_EQ(GizmoCalls()[3].b.z, 3.0f);

    GizmoCalls().clear();
    HashTweenKit::HashTween::DrawLine(managed::Array<OrvelEngine::Transform>::New(0).Get());
    EXPECT_TRUE(GizmoCalls().empty()) << "an empty path sets no colour";
    HashTweenKit::HashTween::DrawLine(path->waypoints.Get());
    EXPECT_EQ(GizmoCalls().front().color.r, 1.0f) << "white without a colour";

    GizmoCalls().clear();
    Ref<managed::Array<OrvelEngine::Transform>> holed = managed::Array<OrvelEngine::Transform>::New(2);
    (*holed)[0] = (*path->waypoints)[0];
    EXPECT_ANY_THROW(HashTweenKit::HashTween::DrawLine(holed.Get()));
    EXPECT_ANY_THROW(HashTweenKit::HashTween::DrawLine(static_cast<HashTweenKit::HashTween::Transforms*>(nullptr)));
    EXPECT_TRUE(GizmoCalls().empty());
}

TEST_F(WaypointTest, PathDrawingTracesLinesOrTheCurveAndHandlesOnlyReport)
{
    using HashTweenKit::HashTween;
    namespace tweenTexts = HashTweenTexts;
    Ref<HashTween::Points> five = HashTween::Points::New(5);
    for (int32_t i = 0; i < 5; ++i)
        (*five)[i] = OrvelEngine::Vector3(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
    Ref<HashTween::Points> three = HashTween::Points::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*three)[i] = (*five)[i];
    HashTween::DrawLineAsGizmo(five);
    EXPECT_EQ(CountGizmos("line"), 4u);
    GizmoCalls().clear();
    HashTween::DrawPath(three, OrvelEngine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_EQ(CountGizmos("line"), 60u);
    EXPECT_EQ(GizmoCalls().back().color.b, 1.0f);
    EXPECT_EQ(GizmoCalls()[1].b, (*three)[0]);  // the first sample line ends where the curve starts
    EXPECT_EQ(GizmoCalls().back().a, (*three)[2]);

    GizmoCalls().clear();
    HashTween::DrawLineAsHandle(five);
    HashTween::DrawPathAsHandle(three);
    EXPECT_EQ(CountGizmos("line"), 0u);
    EXPECT_EQ(log.Count(std::string(tweenTexts::kLineHandleDrawingError)), 4u);
    EXPECT_EQ(log.Count(std::string(tweenTexts::kPathHandleDrawingError)), 60u);

    // Empty paths: nothing drawn, no colour, nothing logged.
    GizmoCalls().clear();
    const size_t logged = log.messages.size();
    Ref<HashTween::Points> none = HashTween::Points::New(0);
    HashTween::DrawPathAsHandle(none);
    HashTween::DrawLineAsHandle(none);
    HashTween::DrawPathAsGizmo(none);
    EXPECT_TRUE(GizmoCalls().empty());
    EXPECT_EQ(log.messages.size(), logged);
}
} // namespace waypointtest
