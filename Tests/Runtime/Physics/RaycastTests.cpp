#include <cmath>
#include <vector>

#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

TEST_F(PhysicsTest, RaysOfInfiniteLengthHitAtAnyRangeAndMasksSelectLayers)
{
    GameObject* far = NewObject("Far", Vector3f(0.0f, 0.0f, 1.0e6f));
    far->SetLayer(7);
    Add<BoxCollider>(*far);
    const Ray ray(Vector3f::zero, Vector3f(0.0f, 0.0f, 1.0f));
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(ray, hit, INFINITY, -1));
    EXPECT_FLOAT_EQ(hit.distance, 1.0e6f - 0.5f);
    EXPECT_FALSE(manager->Raycast(ray, hit, 1000.0f, -1));
    EXPECT_FALSE(manager->RaycastTest(ray, INFINITY, 0));
    EXPECT_FALSE(manager->RaycastTest(ray, INFINITY, ~(1 << 7)));
    EXPECT_TRUE(manager->RaycastTest(ray, INFINITY, 1 << 7));
    EXPECT_FALSE(manager->RaycastTest(ray, 0.0f, -1));
}

TEST_F(PhysicsTest, AllHitsOfTheNextQueryReplaceTheBufferNotACopy)
{
    for (int i = 0; i < 3; i++)
        Add<BoxCollider>(*NewObject("Step", Vector3f(0.0f, 2.0f * i, 0.0f)));
    const Ray down(Vector3f(0.0f, 20.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    const std::vector<RaycastHit>& first = manager->RaycastAll(down, INFINITY, -1);
    ASSERT_EQ(first.size(), 3u);
    const std::vector<RaycastHit> copy = first;
    const Ray side(Vector3f(-20.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    const std::vector<RaycastHit>& second = manager->RaycastAll(side, INFINITY, -1);
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0].distance, 19.5f, 1e-4f);
    EXPECT_EQ(copy.size(), 3u);
    for (const RaycastHit& hit : copy)
        EXPECT_NE(hit.collider, nullptr);
}

// The batch segment query: each segment's nearest solid hit among the shapes near it. A trigger in front of a solid
// box gives the box; a static hit names the collider twice; a zero-length segment never hits; static only leaves
// bodies out; the hit names its segment.
TEST_F(PhysicsTest, TheBatchSegmentQueryFindsEachSegmentsNearestSolidHit)
{
    BoxCollider* wall = Add<BoxCollider>(*NewObject("Wall", Vector3f(0.0f, 0.0f, 5.0f)));
    BoxCollider* trigger = Add<BoxCollider>(*NewObject("Trigger", Vector3f(0.0f, 0.0f, 3.0f)));
    trigger->SetIsTrigger(true);
    GameObject* ball = NewObject("Body", Vector3f(4.0f, 0.0f, 5.0f));
    BoxCollider* bodyBox = Add<BoxCollider>(*ball);
    Rigidbody* body = Add<Rigidbody>(*ball);
    body->SetIsKinematic(true);
    IRaycast* raycast = GetIRaycast();
    ASSERT_NE(raycast, nullptr);
    const RaycastSegment segments[] = {
        {7, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}}, // through the trigger onto the wall
        {8, {2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}},  // no length
        {9, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 10.0f}}, // onto the body
        {10, {9.0f, 9.0f, 0.0f}, {9.0f, 9.0f, 1.0f}}, // beside everything
    };
    RaycastSegmentHit hits[4];
    ASSERT_EQ(raycast->BatchIntersect(segments, 4, hits, -1, false), 2);
    EXPECT_EQ(hits[0].index, 7u);
    EXPECT_NEAR(hits[0].hit.point[2], 4.5f, 1e-4f) << "the wall's near face, not the trigger";
    EXPECT_EQ(hits[0].hit.colliderInstanceID, wall->GetInstanceID());
    EXPECT_EQ(hits[0].hit.bodyInstanceID, wall->GetInstanceID()) << "static: the collider twice";
    EXPECT_EQ(hits[1].index, 9u);
    EXPECT_EQ(hits[1].hit.colliderInstanceID, bodyBox->GetInstanceID());
    EXPECT_EQ(hits[1].hit.bodyInstanceID, body->GetInstanceID());
    ASSERT_EQ(raycast->BatchIntersect(segments, 4, hits, -1, true), 1) << "static only";
    EXPECT_EQ(hits[0].index, 7u);
    EXPECT_EQ(raycast->BatchIntersect(segments, 4, hits, 0, false), 0) << "no layer";
}

// Past 256 shapes near the segments the query keeps the first 256 it finds: of 300 boxes, each under a segment of
// its own, 256 are hit.
TEST_F(PhysicsTest, TheBatchSegmentQueryCastsAgainstAtMostTheFirst256ShapesNearIt)
{
    std::vector<RaycastSegment> segments;
    for (uint32_t i = 0; i < 300; ++i)
    {
        const float x = 2.0f * float(i);
        Add<BoxCollider>(*NewObject("Row Box", Vector3f(x, 0.0f, 0.0f)));
        segments.push_back({i, {x, 2.0f, 0.0f}, {x, -2.0f, 0.0f}});
    }
    std::vector<RaycastSegmentHit> hits(segments.size());
    const int32_t written = GetIRaycast()->BatchIntersect(segments.data(), int32_t(segments.size()), hits.data(), -1, false);
    EXPECT_EQ(written, 256);
    for (int32_t i = 0; i < written; ++i)
        EXPECT_NEAR(hits[size_t(i)].hit.point[1], 0.5f, 1e-4f);
}
