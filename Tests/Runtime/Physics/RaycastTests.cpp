#include <cmath>
#include <vector>

#include "Runtime/Math/Ray.h"
#include "Runtime/Physics/BoxCollider.h"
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
