// Pose writes leave the broadphase box behind until the scene's next query or step: every query must still see
// the poses as they stand, and an actor gone before that query must not be touched.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

using namespace physicstest;
using physics::Vec3;

namespace movedbounds
{
const Vec3 kStraightDown{0.0f, -1.0f, 0.0f};

class CollectShapes : public physics::RaycastReport
{
public:
    bool onHit(const physics::RaycastHit& hit) override
    {
        shapes.push_back(hit.shape);
        return true;
    }
    std::vector<physics::Shape*> shapes;
};

// Whether the scene finds something at (x, z), straight down from above, by one kind of query.
using Probe = std::function<bool(physics::Scene&, float x, float z)>;

const std::vector<std::pair<std::string, Probe>>& Probes()
{
    static const std::vector<std::pair<std::string, Probe>> probes = {
        {"any hit", [](physics::Scene& s, float x, float z) {
             return s.raycastAnyShape(Vec3{x, 10.0f, z}, kStraightDown, 0xFFFFFFFFu, 100.0f);
         }},
        {"closest hit", [](physics::Scene& s, float x, float z) {
             physics::RaycastHit hit;
             return s.raycastClosestShape(Vec3{x, 10.0f, z}, kStraightDown, 0xFFFFFFFFu, hit, 100.0f) != nullptr;
         }},
        {"all hits", [](physics::Scene& s, float x, float z) {
             CollectShapes all;
             s.raycastAllShapes(Vec3{x, 10.0f, z}, kStraightDown, all, 0xFFFFFFFFu, 100.0f);
             return !all.shapes.empty();
         }},
        {"box overlap", [](physics::Scene& s, float x, float z) {
             physics::Shape* found[4];
             return s.overlapAABBShapes(Vec3{x - 0.1f, -0.1f, z - 0.1f}, Vec3{x + 0.1f, 0.1f, z + 0.1f}, false,
                                        0xFFFFFFFFu, found, 4) > 0;
         }},
    };
    return probes;
}
} // namespace movedbounds

using namespace movedbounds;

TEST_F(PhysicsLayerTest, EveryQueryRightAfterAMoveSeesTheNewPose)
{
    for (const auto& [name, probe] : Probes())
    {
        SCOPED_TRACE(name);
        physics::Actor* still = Static(Box(0.5f, 0.5f, 0.5f), At(0.0f, 0.0f, 0.0f));
        physics::Actor* body = Dynamic(Box(0.5f, 0.5f, 0.5f), At(0.0f, 0.0f, 20.0f));
        ASSERT_NE(still, nullptr);
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(probe(*scene, 0.0f, 0.0f));
        // A static collider follows its Transform through its shape's pose, a body through the actor's.
        still->getShapes()[0]->setGlobalPose(At(8.0f, 0.0f, 0.0f));
        body->setGlobalPose(At(-8.0f, 0.0f, 0.0f));
        EXPECT_TRUE(probe(*scene, 8.0f, 0.0f));
        EXPECT_TRUE(probe(*scene, -8.0f, 0.0f));
        EXPECT_FALSE(probe(*scene, 0.0f, 0.0f));
        EXPECT_FALSE(probe(*scene, 0.0f, 20.0f));
        scene->releaseActor(*still);
        scene->releaseActor(*body);
    }
    EXPECT_TRUE(errors.errors.empty());
}

// Twenty boxes moved three times each between queries answer as the same boxes do in a scene that takes every
// move into its broadphase at once.
TEST_F(PhysicsLayerTest, ManyMovesBeforeOneQueryAnswerAsAQueryAfterEachMove)
{
    physics::SceneDesc desc;
    physics::Scene* eager = sdk->createScene(desc);
    ASSERT_NE(eager, nullptr);
    std::vector<physics::Actor*> lazyBoxes, eagerBoxes;
    for (int i = 0; i < 20; i++)
    {
        const physics::Pose start = At(float(i % 5) * 2.0f, 0.0f, float(i / 5) * 2.0f);
        lazyBoxes.push_back(Static(Box(0.6f, 0.6f, 0.6f), start));
        physics::ShapeDesc shape = Box(0.6f, 0.6f, 0.6f);
        physics::ActorDesc actor;
        actor.globalPose = start;
        actor.shapes = &shape;
        actor.shapeCount = 1;
        eagerBoxes.push_back(eager->createActor(actor));
    }
    for (int frame = 0; frame < 6; frame++)
    {
        for (int write = 0; write < 3; write++)
            for (int i = 0; i < 20; i++)
            {
                const float step = float(frame * 3 + write + 1);
                const physics::Pose pose =
                    At(float(i % 5) * 2.0f + 0.37f * step * float(i % 3), 0.0f, float(i / 5) * 2.0f - 0.21f * step,
                       AxisAngle(0.0f, 1.0f, 0.0f, 0.3f * step));
                lazyBoxes[size_t(i)]->getShapes()[0]->setGlobalPose(pose);
                eagerBoxes[size_t(i)]->getShapes()[0]->setGlobalPose(pose);
                eager->GetBulletWorld(); // brings the box into the broadphase now
            }
        for (float x = -2.0f; x <= 16.0f; x += 0.5f)
            for (float z = -8.0f; z <= 8.0f; z += 0.5f)
            {
                CollectShapes lazy, early;
                scene->raycastAllShapes(Vec3{x, 10.0f, z}, kStraightDown, lazy, 0xFFFFFFFFu, 100.0f);
                eager->raycastAllShapes(Vec3{x, 10.0f, z}, kStraightDown, early, 0xFFFFFFFFu, 100.0f);
                std::vector<int> lazyIndices, eagerIndices;
                for (physics::Shape* shape : lazy.shapes)
                    lazyIndices.push_back(int(std::find_if(lazyBoxes.begin(), lazyBoxes.end(), [&](auto* a) {
                                                  return a->getShapes()[0] == shape;
                                              }) - lazyBoxes.begin()));
                for (physics::Shape* shape : early.shapes)
                    eagerIndices.push_back(int(std::find_if(eagerBoxes.begin(), eagerBoxes.end(), [&](auto* a) {
                                                   return a->getShapes()[0] == shape;
                                               }) - eagerBoxes.begin()));
                std::sort(lazyIndices.begin(), lazyIndices.end());
                std::sort(eagerIndices.begin(), eagerIndices.end());
                ASSERT_EQ(lazyIndices, eagerIndices) << "frame " << frame << " at " << x << ", " << z;
            }
        scene->simulate(0.02f);
        eager->simulate(0.02f);
    }
    sdk->releaseScene(*eager);
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(PhysicsLayerTest, AnActorGoneOrOutOfTheWorldAfterAMoveIsSkipped)
{
    physics::Actor* released = Static(Box(0.5f, 0.5f, 0.5f), At(0.0f, 0.0f, 0.0f));
    physics::Actor* emptied = Dynamic(Box(0.5f, 0.5f, 0.5f), At(3.0f, 0.0f, 0.0f));
    physics::Actor* kept = Static(Box(0.5f, 0.5f, 0.5f), At(6.0f, 0.0f, 0.0f));
    released->getShapes()[0]->setGlobalPose(At(0.0f, 0.0f, 4.0f));
    emptied->setGlobalPose(At(3.0f, 0.0f, 4.0f));
    kept->getShapes()[0]->setGlobalPose(At(6.0f, 0.0f, 4.0f));
    scene->releaseActor(*released);
    emptied->releaseShape(*emptied->getShapes()[0]); // a body without shapes leaves the broadphase
    EXPECT_FALSE(scene->raycastAnyShape(Vec3{0.0f, 10.0f, 4.0f}, kStraightDown, 0xFFFFFFFFu, 100.0f));
    EXPECT_FALSE(scene->raycastAnyShape(Vec3{3.0f, 10.0f, 4.0f}, kStraightDown, 0xFFFFFFFFu, 100.0f));
    EXPECT_TRUE(scene->raycastAnyShape(Vec3{6.0f, 10.0f, 4.0f}, kStraightDown, 0xFFFFFFFFu, 100.0f));
    // Moved again and stepped: the body left without shapes is still skipped, the kept box still follows.
    emptied->setGlobalPose(At(3.0f, 0.0f, 8.0f));
    kept->getShapes()[0]->setGlobalPose(At(6.0f, 0.0f, 8.0f));
    scene->simulate(0.02f);
    EXPECT_TRUE(scene->raycastAnyShape(Vec3{6.0f, 10.0f, 8.0f}, kStraightDown, 0xFFFFFFFFu, 100.0f));
    EXPECT_TRUE(errors.errors.empty());
}

// A body dropped onto a static box moved beneath it, with no query between the move and the steps.
TEST_F(PhysicsLayerTest, AStepRightAfterAMoveMeetsTheNewPose)
{
    physics::Actor* floor = Static(Box(2.0f, 0.5f, 2.0f), At(0.0f, 0.0f, 0.0f));
    physics::Actor* body = Dynamic(Box(0.5f, 0.5f, 0.5f), At(10.0f, 2.0f, 0.0f));
    floor->getShapes()[0]->setGlobalPose(At(10.0f, 0.0f, 0.0f));
    Run(1.0f);
    EXPECT_NEAR(body->getGlobalPose().p.y, 1.0f, 0.1f);
}
