// NavMeshObstacle components on the sample floor in the started engine: their clamps and shapes, the move
// threshold of carving, and switching between carving and the crowd.
#include <gtest/gtest.h>

#include "Runtime/Navigation/CarveObstacleSet.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Runtime/Navigation/Asset/NavSampleFloorScene.h"

namespace
{
class NavMeshObstacleTest : public NavSampleFloorScene
{
protected:
    NavMeshObstacle* obstacleAt(float x, float y, float z, bool carve, float threshold = 0)
    {
        NavMeshObstacle* obstacle = spawn("Obstacle", "NavMeshObstacle", x, y, z)->QueryComponent<NavMeshObstacle>();
        obstacle->m_Carve = carve;
        obstacle->m_MoveThreshold = threshold;
        obstacle->UpdateCarveRegistration();
        return obstacle;
    }
    // The polygon count of the south-east tile, the one the obstacles here stand on.
    int southEastPolygons() const
    {
        const dtNavMesh* mesh = asset->runtimeMesh();
        for (int slot = 0; slot < mesh->slotCount(); ++slot)
            if (const dtMeshHeader* h = mesh->tileAtSlot(slot)->header; h && h->x == 1 && h->y == 0)
                return h->polyCount;
        return -1;
    }
    bool carve() { return UpdateCarving(*manager->GetCarveSet(), asset); }
};
} // namespace

TEST_F(NavMeshObstacleTest, ClampsDefaultsAndTheScaledCylinder)
{
    NavMeshObstacle* obstacle = obstacleAt(14, 0, 3, false);
    ASSERT_NE(obstacle, nullptr);
    obstacle->m_Radius = 0;
    obstacle->m_MoveThreshold = -2;
    obstacle->CheckConsistency();
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 1e-5f);
    EXPECT_FLOAT_EQ(obstacle->m_MoveThreshold, 0);
    // No renderer or mesh: the default size.
    obstacle->SmartReset();
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(obstacle->m_Height, 2);
    objects.back()->GetTransform()->SetLocalScale(Vector3f(2, 3, 4));
    float radius = 0, height = 0;
    obstacle->GetScaledShape(radius, height);
    EXPECT_FLOAT_EQ(radius, 4 * 0.5f);
    EXPECT_FLOAT_EQ(height, 3 * 2.0f);
    // An avoidance obstacle takes a crowd slot.
    EXPECT_GE(obstacle->CrowdSlot(), 0);
    EXPECT_LT(obstacle->CarveIndex(), 0);
}

TEST_F(NavMeshObstacleTest, MovesAddUpAgainstTheCarvedPoseUntilThePassingTheThreshold)
{
    NavMeshObstacle* obstacle = obstacleAt(15, 1, 3, true, 0.5f);
    // A carving obstacle has a carve entry and no crowd slot.
    EXPECT_GE(obstacle->CarveIndex(), 0);
    EXPECT_LT(obstacle->CrowdSlot(), 0);
    ASSERT_TRUE(carve());
    EXPECT_GT(southEastPolygons(), 1);
    Orvel::Transform* transform = objects.back()->GetTransform();
    transform->SetPosition(Vector3f(15.25f, 1, 3));
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
    // Exactly the threshold from the carved place: not yet.
    transform->SetPosition(Vector3f(15.5f, 1, 3));
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());
    EXPECT_FALSE(carve());
    transform->SetPosition(Vector3f(15.75f, 1, 3));
    EXPECT_TRUE(obstacle->NeedsCarveUpdate());
    EXPECT_TRUE(carve());
    EXPECT_FALSE(obstacle->NeedsCarveUpdate());

    obstacle->m_MoveThreshold = 0;
    transform->SetPosition(Vector3f(15.76f, 1, 3));
    EXPECT_TRUE(obstacle->NeedsCarveUpdate());
}

TEST_F(NavMeshObstacleTest, CarvingOffRestoresTheTileAndReturnsTheObstacleToTheCrowd)
{
    const int baked = southEastPolygons();
    NavMeshObstacle* obstacle = obstacleAt(15, 1, 3, true);
    ASSERT_TRUE(carve());
    EXPECT_GT(southEastPolygons(), baked);
    obstacle->m_Carve = false;
    obstacle->UpdateCarveRegistration();
    EXPECT_LT(obstacle->CarveIndex(), 0);
    EXPECT_GE(obstacle->CrowdSlot(), 0);
    ASSERT_TRUE(carve());
    EXPECT_EQ(southEastPolygons(), baked);
    // Nothing moved and nothing left: the next pass has no work.
    EXPECT_FALSE(carve());
}

TEST_F(NavMeshObstacleTest, AnObstacleFloatingAboveTheTileOrOffItCarvesNothing)
{
    const int baked = southEastPolygons();
    // The tile box reaches the walkable radius above the floor; this box starts higher.
    obstacleAt(15, 3, 3, true);
    carve();
    EXPECT_EQ(southEastPolygons(), baked);
    obstacleAt(-5, 1, 3, true);
    carve();
    EXPECT_EQ(southEastPolygons(), baked);
}

TEST(CarveEntryOrder, ClipsByXThenZThenYAndTheLargerBoxFirstOnOnePlace)
{
    struct Case
    {
        float a[4], b[4]; // translation x, y, z and half extent
        bool aFirst;
    };
    const Case cases[] = {
        {{1, 9, 9, 1}, {2, 0, 0, 1}, true},  // smaller x
        {{1, 0, 3, 1}, {1, 9, 2, 1}, false}, // equal x: smaller z
        {{1, 1, 2, 1}, {1, 0, 2, 1}, false}, // equal x and z: smaller y
        {{1, 1, 2, 1}, {1, 1, 2, 2}, false}, // one place: the larger first
    };
    for (const Case& c : cases)
    {
        CarveObstacleShape a = {}, b = {};
        for (int k = 0; k < 3; ++k)
        {
            a.matrix[12 + k] = c.a[k];
            b.matrix[12 + k] = c.b[k];
            a.halfExtents[k] = c.a[3];
            b.halfExtents[k] = c.b[3];
        }
        EXPECT_EQ(CarveEntryLess(a, b), c.aFirst);
        EXPECT_EQ(CarveEntryLess(b, a), !c.aFirst);
    }
}
