// The cloth scene pool: its size, the smoothed frame time, the choice of a scene for a new cloth, the
// release of emptied scenes and the scaled gravity and accelerations of a pool step.
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;

namespace
{
class ClothPoolTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        for (physics::Scene* scene : GetPhysicsKit().clothScenes)
            while (scene != nullptr && scene->getNbCloths() > 0)
                scene->releaseCloth(*scene->getCloths()[0]);
        for (physics::ClothMesh* mesh : meshes)
            GetPhysicsSDK()->releaseClothMesh(*mesh);
        PhysicsTest::TearDown();
    }
    // A flat n x n cloth in the scene.
    physics::Cloth* AddCloth(physics::Scene& scene, int n, std::vector<float>* positions = nullptr)
    {
        std::vector<float> points;
        std::vector<uint16_t> triangles;
        for (int z = 0; z < n; z++)
            for (int x = 0; x < n; x++)
                points.insert(points.end(), {float(x) * 0.1f, 0.0f, float(z) * 0.1f});
        for (int z = 0; z + 1 < n; z++)
            for (int x = 0; x + 1 < n; x++)
            {
                const uint16_t a = uint16_t(z * n + x), b = uint16_t(a + 1), c = uint16_t(a + n), d = uint16_t(c + 1);
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        physics::ClothMeshDesc meshDesc;
        meshDesc.numVertices = uint32_t(n * n);
        meshDesc.numTriangles = uint32_t(triangles.size() / 3);
        meshDesc.points = points.data();
        meshDesc.triangles = triangles.data();
        meshDesc.flags = physics::k16BitIndices;
        MemoryStream stream;
        EXPECT_TRUE(physics::Cooking::CookClothMesh(meshDesc, stream));
        physics::ClothMesh* mesh = GetPhysicsSDK()->createClothMesh(stream);
        meshes.push_back(mesh);
        physics::ClothDesc desc;
        desc.clothMesh = mesh;
        desc.flags |= physics::kClothBending;
        desc.globalPose.p = physics::Vec3{0.0f, float(n), 0.0f};
        if (positions != nullptr)
        {
            positions->assign(size_t(3 * n * n), 0.0f);
            desc.meshData.positions = positions->data();
            desc.meshData.maxVertices = uint32_t(n * n);
        }
        return scene.createCloth(desc);
    }
    // One rendered frame of the given length through the fake clock; the frame's delta time.
    float Frame(double seconds)
    {
        FakeNow() += seconds;
        time->Update();
        return time->GetDeltaTime();
    }

    std::vector<physics::ClothMesh*> meshes;
};
} // namespace

TEST(ClothScenePoolSize, FollowsTheProcessorCount)
{
    const int32_t cases[][2] = {{0, 1}, {1, 1}, {2, 8}, {4, 16}, {8, 32}, {16, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(ClothScenePoolSize(c[0]), c[1]) << c[0] << " processors";
}

TEST_F(ClothPoolTest, SmoothedFrameTimeStartsAtTheFirstDeltaThenMovesByOnePercent)
{
    EXPECT_EQ(GetPhysicsKit().clothScenes.size(), size_t(ClothScenePoolSize(GetProcessorCount())));
    float expected = 0.0f;
    for (double seconds : {0.05, 0.05, 0.01, 0.1, 0.02})
    {
        const float delta = Frame(seconds);
        expected = expected == 0.0f ? delta : 0.99f * expected + 0.01f * delta;
        manager->UpdateAndFinishCloth();
        EXPECT_FLOAT_EQ(manager->GetSmoothedClothFrameTime(), expected);
    }
    EXPECT_GT(expected, 0.0f);
}

TEST_F(ClothPoolTest, NewClothGoesToTheLeastLoadedSceneTheFirstOnTies)
{
    std::vector<physics::Scene*>& pool = GetPhysicsKit().clothScenes;
    physics::Scene* first = manager->GetClothScene();
    ASSERT_EQ(first, pool[0]);
    EXPECT_EQ(manager->GetClothScene(), first) << "an empty scene is handed out again";
    AddCloth(*first, 4); // 16 particles
    for (size_t i = 1; i < pool.size(); i++)
    {
        physics::Scene* next = manager->GetClothScene();
        ASSERT_EQ(next, pool[i]) << "made on demand, in order";
        AddCloth(*next, 3); // 9 particles
    }
    if (pool.size() > 1)
        EXPECT_EQ(manager->GetClothScene(), pool[1]) << "the lightest, the first of equals";
    else
        EXPECT_EQ(manager->GetClothScene(), pool[0]) << "one scene takes all cloth";
}

TEST_F(ClothPoolTest, EmptiedSceneIsReleasedAtTheNextHookAndMadeAgainOnDemand)
{
    physics::Scene* scene = manager->GetClothScene();
    physics::Cloth* cloth = AddCloth(*scene, 3);
    Frame(0.02);
    manager->UpdateAndFinishCloth();
    EXPECT_EQ(GetPhysicsKit().clothScenes[0], scene) << "a scene with cloth stays";
    scene->releaseCloth(*cloth);
    manager->UpdateAndFinishCloth();
    EXPECT_EQ(GetPhysicsKit().clothScenes[0], nullptr);
    EXPECT_NE(manager->GetClothScene(), nullptr);
    EXPECT_NE(GetPhysicsKit().clothScenes[0], nullptr);
}

TEST_F(ClothPoolTest, PoolStepScalesGravityAndAccelerationsByFixedStepOverSmoothedTime)
{
    time->SetFixedDeltaTime(0.02f);
    physics::Scene* scene = manager->GetClothScene();
    physics::Cloth* cloth = AddCloth(*scene, 3);
    cloth->setExternalAcceleration(physics::Vec3{2.0f, 0.0f, -4.0f});
    // The first frames after a load run still or at the default length; the hook has not run yet.
    float delta = 0.0f;
    for (int i = 0; i < 4 && std::fabs(delta - 0.04f) > 1e-6f; i++)
        delta = Frame(0.04);
    ASSERT_FLOAT_EQ(delta, 0.04f);
    manager->UpdateAndFinishCloth();
    ASSERT_FLOAT_EQ(manager->GetSmoothedClothFrameTime(), 0.04f);
    EXPECT_FLOAT_EQ(scene->getGravity().y, manager->GetGravity().y * 0.5f);
    EXPECT_FLOAT_EQ(cloth->getExternalAcceleration().x, 1.0f);
    EXPECT_FLOAT_EQ(cloth->getExternalAcceleration().z, -2.0f);
}

TEST_F(ClothPoolTest, RecreatingTheEmptySceneReleasesThePool)
{
    AddCloth(*manager->GetClothScene(), 3);
    PhysicsManager::RecreateEmptyScene();
    for (physics::Scene* scene : GetPhysicsKit().clothScenes)
        EXPECT_EQ(scene, nullptr);
}

TEST_F(ClothPoolTest, PoolJobsOnFourWorkersMatchTheSameStepsRunOneAfterAnother)
{
    const bool ownScheduler = GetJobScheduler() == nullptr;
    CreateJobScheduler(4);
    std::vector<physics::Scene*>& pool = GetPhysicsKit().clothScenes;
    const size_t count = pool.size() < 4 ? pool.size() : 4;
    std::vector<std::vector<float>> pooled(count), alone(count);
    std::vector<physics::Scene*> separate;
    physics::SceneDesc sceneDesc;
    sceneDesc.gravity = physics::Vec3{0.0f, -9.81f, 0.0f};
    for (size_t i = 0; i < count; i++)
    {
        physics::Scene* scene = manager->GetClothScene();
        ASSERT_EQ(scene, pool[i]);
        AddCloth(*scene, int(4 + i), &pooled[i])->setExternalAcceleration(physics::Vec3{1.0f, 0.0f, 0.0f});
        separate.push_back(GetPhysicsSDK()->createScene(sceneDesc));
        AddCloth(*separate.back(), int(4 + i), &alone[i])->setExternalAcceleration(physics::Vec3{1.0f, 0.0f, 0.0f});
    }
    for (int frame = 0; frame < 20; frame++)
    {
        Frame(0.02 + 0.01 * (frame % 3));
        manager->UpdateAndFinishCloth();
        for (physics::Scene* scene : separate)
            manager->SimulateClothSceneJob(*scene);
    }
    for (size_t i = 0; i < count; i++)
    {
        ASSERT_EQ(pooled[i].size(), alone[i].size());
        EXPECT_LT(pooled[i][1], float(4 + i)) << "the cloth fell";
        for (size_t k = 0; k < pooled[i].size(); k++)
            EXPECT_NEAR(pooled[i][k], alone[i][k], 1e-5f) << "cloth " << i << " value " << k;
    }
    for (physics::Scene* scene : separate)
        GetPhysicsSDK()->releaseScene(*scene);
    if (ownScheduler)
        DestroyJobScheduler();
}
