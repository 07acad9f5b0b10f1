// The batch segment query's pattern on four threads at once, as particle jobs run it: each finds the shapes near
// its segments through the scene's box overlap without a lock, then casts every segment against those shapes one
// at a time under a shared lock. Every thread finds what one thread alone finds, and the sanitizer sees no sharing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"

namespace
{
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

std::mutex s_RayLock;

// Segments straight down over a 32 x 32 area; the hits on the shapes near them.
int CastSegments(const physics::Scene& scene, int first, int count)
{
    physics::Shape* shapes[256];
    const uint32_t found = scene.overlapAABBShapes(physics::Vec3{-1.0f, -1.0f, -1.0f}, physics::Vec3{33.0f, 2.0f, 33.0f},
                                                   true, ~0u, shapes, 256);
    int hits = 0;
    for (int i = first; i < first + count; i++)
    {
        const physics::Vec3 origin{float((i * 37) % 320) * 0.1f, 1.5f, float((i * 91) % 320) * 0.1f};
        const physics::Vec3 down{0.0f, -1.0f, 0.0f};
        bool hit = false;
        for (uint32_t s = 0; s < found && !hit; s++)
        {
            physics::RaycastHit result;
            std::lock_guard<std::mutex> hold(s_RayLock);
            hit = shapes[s]->raycast(origin, down, 1.2f, result);
        }
        hits += hit ? 1 : 0;
    }
    return hits;
}
} // namespace

TEST(BatchQueryThreads, FourThreadsOverlapAndCastAsOneThreadDoes)
{
    static HeapAllocator allocator; // Bullet keeps the first allocator for the whole process
    QuietStream stream;
    physics::SDK* sdk = physics::SDK::Create(&allocator, &stream);
    ASSERT_NE(sdk, nullptr);
    physics::SceneDesc sceneDesc;
    physics::Scene* scene = sdk->createScene(sceneDesc);
    std::vector<physics::Actor*> boxes;
    for (int i = 0; i < 256; i++)
    {
        physics::ShapeDesc box;
        box.type = physics::kBoxShape;
        box.dimensions = physics::Vec3{0.5f, 0.5f, 0.5f};
        physics::ActorDesc actor;
        actor.globalPose.p = physics::Vec3{float(i % 16) * 2.0f, 0.0f, float(i / 16) * 2.0f};
        actor.shapes = &box;
        actor.shapeCount = 1;
        boxes.push_back(scene->createActor(actor));
        ASSERT_NE(boxes.back(), nullptr);
    }
    auto castOnFourThreads = [&] {
        std::vector<int> results(4, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; t++)
            threads.emplace_back([&, t] { results[size_t(t)] = CastSegments(*scene, 0, 2000); });
        for (std::thread& thread : threads)
            thread.join();
        return results;
    };
    const int alone = CastSegments(*scene, 0, 2000);
    EXPECT_GT(alone, 200) << "a quarter of the area is boxes";
    for (int result : castOnFourThreads())
        EXPECT_EQ(result, alone);

    // Every box moved and no query since: the four threads' first overlaps find the broadphase behind the poses,
    // and all of them must still see the boxes where they now are.
    for (physics::Actor* actor : boxes)
    {
        physics::Pose pose = actor->getShapes()[0]->getGlobalPose();
        pose.p.x += 0.7f;
        actor->getShapes()[0]->setGlobalPose(pose);
    }
    const std::vector<int> moved = castOnFourThreads();
    const int movedAlone = CastSegments(*scene, 0, 2000);
    for (int result : moved)
        EXPECT_EQ(result, movedAlone);
    sdk->releaseScene(*scene);
    sdk->release();
}
