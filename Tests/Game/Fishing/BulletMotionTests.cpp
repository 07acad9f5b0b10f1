// A bullet's own motion: the bounces at the play area's edges (one axis a frame, y dropped), its facing, and
// the steering of a locked bullet (a gun-4 bullet waits a moment; a fish that leaves the table frees it).
#include <cmath>

#include "Game/Data/GameState.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

struct BounceCase
{
    const char* what;
    float x, z, dirX, dirY, dirZ;
    Vector3 first;   // the direction after one update
    Vector3 second;  // after a second update where it stands
};

TEST_F(BulletTest, BouncesOffOneEdgeAFrame)
{
    const BounceCase cases[] = {
        {"on the x edge: inside", 53.34f, 0.0f, 1.0f, 0.0f, 0.0f, {1, 0, 0}, {1, 0, 0}},
        {"past it moving out", 53.35f, 0.0f, 1.0f, 0.0f, 0.0f, {-1, 0, 0}, {-1, 0, 0}},
        {"past it moving in", 53.35f, 0.0f, -1.0f, 0.0f, 0.0f, {-1, 0, 0}, {-1, 0, 0}},
        {"past the far x edge", -53.35f, 0.0f, -0.6f, 0.0f, 0.8f, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
        {"past the z edge", 0.0f, 30.01f, 0.6f, 0.0f, 0.8f, {0.6f, 0, -0.8f}, {0.6f, 0, -0.8f}},
        {"in a corner: x, then z", 53.35f, -30.5f, 0.6f, 0.0f, -0.8f, {-0.6f, 0, -0.8f}, {-0.6f, 0, 0.8f}},
        {"a bounce drops y", 53.35f, 0.0f, 0.8f, 0.6f, 0.0f, {-0.8f, 0, 0}, {-0.8f, 0, 0}},
    };
    for (const BounceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Ref<Bullet> bullet = FireBullet(c.x, c.z, 0);
        bullet->direction = Vector3(c.dirX, c.dirY, c.dirZ);
        bullet->Update();  // speed 0: the bullet stays where it is
        EXPECT_NEAR(bullet->direction.x, c.first.x, 1e-6f);
        EXPECT_NEAR(bullet->direction.y, c.first.y, 1e-6f);
        EXPECT_NEAR(bullet->direction.z, c.first.z, 1e-6f);
        bullet->Update();
        EXPECT_NEAR(bullet->direction.x, c.second.x, 1e-6f);
        EXPECT_NEAR(bullet->direction.z, c.second.z, 1e-6f);
    }
}

TEST_F(BulletTest, FacesItsDirectionAndKeepsItsFacingStraightDown)
{
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0);
    struct FaceCase
    {
        float x, z;
        float expectedZ;  // local Euler z, 0..360
    };
    const FaceCase cases[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 315.0f}, {-1.0f, 1.0f, 45.0f},
                              {0.0f, -1.0f, 180.0f}, {1.0f, 0.0f, 270.0f}, {0.0f, 0.0f, 270.0f}};
    for (const FaceCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " z " << c.z);
        bullet->FaceDirection(c.x, 5.0f, c.z);
        // Lying flat (x 90) the Euler angles read back differently: compare the rotations.
        const OrvelEngine::Quaternion expected = OrvelEngine::Quaternion::Euler(90.0f, 0.0f, c.expectedZ);
        const float alignment = std::fabs(OrvelEngine::Quaternion::Dot(bullet->get_transform()->get_localRotation(), expected));
        EXPECT_NEAR(alignment, 1.0f, 1e-5f);
    }
}

TEST_F(BulletTest, MovesAlongItsDirectionAtItsSpeed)
{
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 0, 0, false, -1, 0.6f, 0.8f, 10.0f);
    RunFrame(0.25);
    RunFrame(0.25);
    const Vector3 p = bullet->get_transform()->get_position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.z, 4.0f, 1e-3f);
    EXPECT_NEAR(p.y, 100.0f, 1e-3f);
}

TEST_F(BulletTest, ALockedGunFourBulletFliesStraightATenthOfASecondThenSteers)
{
    Ref<Fish> fish = AddFish(3, 8, 20.0f, 0.0f);
    Ref<Bullet> bullet = FireBullet(0.0f, 0.0f, 4, 0, true, 3, 0.0f, 1.0f, 1.0f);
    ASSERT_TRUE(bullet->locked);
    EXPECT_EQ(fish->LockingBullets->get_Count(), 1);
    RunFrame(0.05);
    EXPECT_NEAR(bullet->direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(bullet->direction.z, 1.0f, 1e-6f);
    RunFrame(0.06);  // the routine raises steering on this frame's wait check
    RunFrame(0.02);
    EXPECT_GT(bullet->direction.x, 0.0f);
    EXPECT_NEAR(bullet->direction.get_magnitude(), 1.0f, 1e-4f);

    // Other guns steer at once.
    Ref<Bullet> other = FireBullet(0.0f, 5.0f, 1, 0, true, 3, 0.0f, 1.0f, 1.0f);
    other->Update();
    EXPECT_GT(other->direction.x, 0.0f);
}

TEST_F(BulletTest, ALockOnAnUntrackedFishIsDroppedAndAFishOffTheTableFreesItsBullets)
{
    Ref<Bullet> stray = FireBullet(0.0f, 0.0f, 0, 0, true, 99);
    EXPECT_FALSE(stray->locked);

    Ref<Fish> fish = AddFish(4, 8, 70.0f, 0.0f);  // its centre is off the table
    Ref<Bullet> first = FireBullet(0.0f, 0.0f, 1, 0, true, 4, 0.0f, 1.0f, 1.0f);
    Ref<Bullet> second = FireBullet(0.0f, 3.0f, 1, 0, true, 4, 0.0f, 1.0f, 1.0f);
    first->Update();
    EXPECT_FALSE(first->locked);
    EXPECT_FALSE(second->locked);
    EXPECT_EQ(fish->LockingBullets->get_Count(), 0);
    EXPECT_NEAR(first->direction.z, 1.0f, 1e-6f);  // flies straight on
}
} // namespace
} // namespace bullettest
