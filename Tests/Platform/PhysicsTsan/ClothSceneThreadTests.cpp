// Cloth scenes stepped in parallel jobs, one job per scene, while the main thread waits for the group: each
// scene's cloth, free or held by constraints set on the main thread, ends where the same steps run one after another
// put it, and the sanitizer sees no sharing. The same holds when each job, after its scene's steps, writes its
// cloth back into a skinned vertex buffer the main thread prepared, as skinned cloth does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Physics/SkinnedClothWriteBack.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Platform/Physics/PhysicsByteStream.h"

namespace
{
using physicstest::ByteStream;

class HeapAllocator : public physics::Allocator
{
public:
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void free(void* memory) override { std::free(memory); }
};

class QuietStream : public physics::OutputStream
{
public:
    void reportError(int32_t, const char*, const char*, int32_t) override {}
    bool reportAssertViolation(const char*, const char*, int32_t) override { return true; }
    void print(const char*) override {}
};

// A scene holding one n x n cloth over a box, writing its positions into out.
struct ClothScene
{
    physics::Scene* scene = nullptr;
    std::vector<float> positions;
};

constexpr float kReach = 0.2f; // how far a constrained particle may leave its rest place

ClothScene MakeClothScene(physics::SDK& sdk, physics::ClothMesh& mesh, int n, bool constrained)
{
    ClothScene result;
    physics::SceneDesc sceneDesc;
    sceneDesc.gravity = physics::Vec3{0.0f, -9.81f, 0.0f};
    result.scene = sdk.createScene(sceneDesc);
    physics::ShapeDesc box;
    box.type = physics::kBoxShape;
    box.dimensions = physics::Vec3{0.3f, 0.3f, 0.3f};
    physics::ActorDesc actor;
    actor.shapes = &box;
    actor.shapeCount = 1;
    result.scene->createActor(actor);
    result.positions.assign(size_t(3 * n * n), 0.0f);
    physics::ClothDesc desc;
    desc.clothMesh = &mesh;
    desc.globalPose.p = physics::Vec3{-0.5f, 1.0f, -0.5f};
    desc.flags = physics::kClothGravity | physics::kClothBending;
    desc.meshData.positions = result.positions.data();
    desc.meshData.maxVertices = uint32_t(n * n);
    physics::Cloth* cloth = result.scene->createCloth(desc);
    cloth->setExternalAcceleration(physics::Vec3{0.5f, 0.0f, 0.0f});
    if (constrained)
    {
        // Each particle within kReach of where it starts, the first row pinned.
        std::vector<physics::Vec3> rest(size_t(n * n)), up(size_t(n * n), physics::Vec3{0.0f, 1.0f, 0.0f});
        std::vector<physics::ClothConstrainCoefficients> coefficients(size_t(n * n));
        for (int i = 0; i < n * n; i++)
        {
            rest[size_t(i)] = physics::Vec3{-0.5f + mesh.getVertices()[3 * i], 1.0f, -0.5f + mesh.getVertices()[3 * i + 2]};
            coefficients[size_t(i)] = physics::ClothConstrainCoefficients{i < n ? 0.0f : kReach, 0.0f, 0.0f, 0.0f};
        }
        cloth->setConstrainPositions(rest.data(), sizeof(physics::Vec3));
        cloth->setConstrainNormals(up.data(), sizeof(physics::Vec3));
        cloth->setConstrainCoefficients(coefficients.data(), sizeof(physics::ClothConstrainCoefficients));
    }
    return result;
}

void* StepScene(void* userData)
{
    physics::Scene* scene = static_cast<physics::Scene*>(userData);
    for (int i = 0; i < 30; i++)
        scene->simulate(0.02f);
    return nullptr;
}

// Four scenes stepped on four workers against four stepped one after another.
void CompareParallelWithSerial(physics::SDK& sdk, physics::ClothMesh& mesh, int n, bool constrained)
{
    std::vector<ClothScene> parallel, serial;
    for (int i = 0; i < 4; i++)
    {
        parallel.push_back(MakeClothScene(sdk, mesh, n, constrained));
        serial.push_back(MakeClothScene(sdk, mesh, n, constrained));
    }
    JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
    const int group = scheduler.BeginGroup(4);
    ASSERT_GE(group, 0);
    for (ClothScene& entry : parallel)
        ASSERT_TRUE(scheduler.SubmitJob(group, &StepScene, entry.scene, nullptr));
    scheduler.WaitForGroup(group);
    for (ClothScene& entry : serial)
        StepScene(entry.scene);
    for (int i = 0; i < 4; i++)
    {
        const std::vector<float>& positions = parallel[size_t(i)].positions;
        if (constrained)
            for (int k = 0; k < n * n; k++)
                EXPECT_GE(positions[size_t(3 * k + 1)], 1.0f - (k < n ? 0.0f : kReach) - 1e-4f) << "held within reach";
        else
            EXPECT_LT(positions[1], 0.9f) << "the cloth fell";
        for (size_t k = 0; k < serial[size_t(i)].positions.size(); k++)
            EXPECT_NEAR(positions[k], serial[size_t(i)].positions[k], 1e-5f);
    }
    for (ClothScene& entry : parallel)
        sdk.releaseScene(*entry.scene);
    for (ClothScene& entry : serial)
        sdk.releaseScene(*entry.scene);
}

// A scene's job with its write-back: the cloth's simulated positions, turned a quarter about Y, into an interleaved
// skinned buffer (position, normal, tangent) in reverse vertex order; the tangents turned in place.
struct SkinnedScene
{
    ClothScene cloth;
    std::vector<uint16_t> remap;
    std::vector<Vector3f> normals;
    std::vector<uint8_t> skinned;
    Matrix3x3f rotation;
};
constexpr size_t kSkinnedStride = 40;

void* StepSceneAndWriteBack(void* userData)
{
    SkinnedScene& entry = *static_cast<SkinnedScene*>(userData);
    StepScene(entry.cloth.scene);
    Orvel::SkinnedClothWriteBack job;
    job.remap = entry.remap.data();
    job.count = entry.remap.size();
    job.positions = reinterpret_cast<const Vector3f*>(entry.cloth.positions.data());
    job.normals = entry.normals.data();
    job.simulatedCount = entry.normals.size();
    job.rotation = &entry.rotation;
    job.skinnedPositions = entry.skinned.data();
    job.skinnedNormals = entry.skinned.data() + 12;
    job.skinnedTangents = entry.skinned.data() + 24;
    job.stride = kSkinnedStride;
    Orvel::WriteSkinnedClothBack(job);
    return nullptr;
}

std::vector<SkinnedScene> MakeSkinnedScenes(physics::SDK& sdk, physics::ClothMesh& mesh, int n)
{
    std::vector<SkinnedScene> scenes(4);
    for (SkinnedScene& entry : scenes)
    {
        entry.cloth = MakeClothScene(sdk, mesh, n, true);
        for (int i = n * n - 1; i >= 0; i--)
            entry.remap.push_back(uint16_t(i));
        entry.normals.assign(size_t(n * n), Vector3f(0.0f, 1.0f, 0.0f));
        entry.skinned.assign(size_t(n * n) * kSkinnedStride, 0);
        for (size_t k = 0; k < size_t(n * n); k++)
        {
            const float tangent[4] = {1.0f, 0.0f, 0.0f, 1.0f};
            std::memcpy(entry.skinned.data() + k * kSkinnedStride + 24, tangent, sizeof(tangent));
        }
        const float quarter[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
        std::memcpy(entry.rotation.m_Data, quarter, sizeof(quarter));
    }
    return scenes;
}

// An n x n grid over the unit square, cooked into a cloth mesh of the SDK; null when cooking fails.
physics::ClothMesh* CookGrid(physics::SDK& sdk, int n)
{
    std::vector<float> points;
    std::vector<uint16_t> triangles;
    for (int z = 0; z < n; z++)
        for (int x = 0; x < n; x++)
            points.insert(points.end(), {float(x) / float(n - 1), 0.0f, float(z) / float(n - 1)});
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
    ByteStream cooked;
    if (!physics::Cooking::CookClothMesh(meshDesc, cooked))
        return nullptr;
    return sdk.createClothMesh(cooked);
}
} // namespace

TEST(ClothSceneThreads, ParallelSceneStepsMatchTheSameStepsRunOneAfterAnother)
{
    static HeapAllocator allocator; // Bullet keeps the first allocator for the whole process
    QuietStream stream;
    physics::SDK* sdk = physics::SDK::Create(&allocator, &stream);
    ASSERT_NE(sdk, nullptr);
    ASSERT_TRUE(physics::Cooking::InitCooking(&stream));
    const int n = 10;
    physics::ClothMesh* mesh = CookGrid(*sdk, n);
    ASSERT_NE(mesh, nullptr);

    for (bool constrained : {false, true})
    {
        SCOPED_TRACE(constrained ? "constrained" : "free");
        CompareParallelWithSerial(*sdk, *mesh, n, constrained);
    }
    physics::Cooking::CloseCooking();
    sdk->release();
}

TEST(ClothSceneThreads, WriteBacksOnTheSceneJobsMatchTheSameJobsRunOneAfterAnother)
{
    static HeapAllocator allocator;
    QuietStream stream;
    physics::SDK* sdk = physics::SDK::Create(&allocator, &stream);
    ASSERT_NE(sdk, nullptr);
    ASSERT_TRUE(physics::Cooking::InitCooking(&stream));
    const int n = 6;
    physics::ClothMesh* mesh = CookGrid(*sdk, n);
    ASSERT_NE(mesh, nullptr);

    std::vector<SkinnedScene> parallel = MakeSkinnedScenes(*sdk, *mesh, n), serial = MakeSkinnedScenes(*sdk, *mesh, n);
    {
        JobScheduler scheduler(4, JobScheduler::kDefaultGroupCount);
        const int group = scheduler.BeginGroup(4);
        ASSERT_GE(group, 0);
        for (SkinnedScene& entry : parallel)
            ASSERT_TRUE(scheduler.SubmitJob(group, &StepSceneAndWriteBack, &entry, nullptr));
        scheduler.WaitForGroup(group);
    }
    for (SkinnedScene& entry : serial)
        StepSceneAndWriteBack(&entry);
    for (int i = 0; i < 4; i++)
    {
        const SkinnedScene& entry = parallel[size_t(i)];
        // The last mesh vertex reads simulated vertex 0, turned: its x is the simulated z, its normal still up,
        // its tangent along -z.
        float last[10];
        std::memcpy(last, entry.skinned.data() + size_t(n * n - 1) * kSkinnedStride, sizeof(last));
        EXPECT_NEAR(last[0], entry.cloth.positions[2], 1e-5f);
        EXPECT_NEAR(last[4], 1.0f, 1e-6f);
        EXPECT_NEAR(last[8], -1.0f, 1e-6f);
        EXPECT_EQ(entry.skinned, serial[size_t(i)].skinned);
    }
    for (SkinnedScene& entry : parallel)
        sdk->releaseScene(*entry.cloth.scene);
    for (SkinnedScene& entry : serial)
        sdk->releaseScene(*entry.cloth.scene);
    physics::Cooking::CloseCooking();
    sdk->release();
}
