#pragma once
// A physics SDK on the plain heap with one scene, and helpers to put boxes and capsules into it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"

namespace physicstest
{
class HeapAllocator : public physics::Allocator
{
public:
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void free(void* memory) override { std::free(memory); }
};

class ErrorCollector : public physics::OutputStream
{
public:
    void reportError(int32_t, const char* message, const char*, int32_t) override { errors.push_back(message); }
    bool reportAssertViolation(const char* message, const char*, int32_t) override
    {
        errors.push_back(message);
        return true;
    }
    void print(const char*) override {}
    std::vector<std::string> errors;
};

inline physics::Quat AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return physics::Quat{x * s, y * s, z * s, std::cos(angle * 0.5f)};
}

// v rotated by the unit quaternion q.
inline physics::Vec3 Rotate(const physics::Quat& q, const physics::Vec3& v)
{
    const float tx = 2.0f * (q.y * v.z - q.z * v.y), ty = 2.0f * (q.z * v.x - q.x * v.z),
                tz = 2.0f * (q.x * v.y - q.y * v.x);
    return physics::Vec3{v.x + q.w * tx + (q.y * tz - q.z * ty), v.y + q.w * ty + (q.z * tx - q.x * tz),
                         v.z + q.w * tz + (q.x * ty - q.y * tx)};
}

class PhysicsLayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Bullet keeps the first allocator for the whole process: one that lives as long.
        static HeapAllocator allocator;
        sdk = physics::SDK::Create(&allocator, &errors);
        ASSERT_NE(sdk, nullptr);
        physics::SceneDesc desc;
        desc.gravity = physics::Vec3{0.0f, -9.81f, 0.0f};
        scene = sdk->createScene(desc);
    }
    void TearDown() override
    {
        sdk->releaseScene(*scene);
        sdk->release();
    }

    physics::ShapeDesc Box(float hx, float hy, float hz)
    {
        physics::ShapeDesc shape;
        shape.type = physics::kBoxShape;
        shape.dimensions = physics::Vec3{hx, hy, hz};
        return shape;
    }
    physics::ShapeDesc Capsule(float radius, float height)
    {
        physics::ShapeDesc shape;
        shape.type = physics::kCapsuleShape;
        shape.radius = radius;
        shape.height = height;
        return shape;
    }
    physics::Actor* Static(const physics::ShapeDesc& shape, const physics::Pose& pose)
    {
        physics::ActorDesc desc;
        desc.globalPose = pose;
        desc.shapes = &shape;
        desc.shapeCount = 1;
        return scene->createActor(desc);
    }
    physics::Actor* Dynamic(const physics::ShapeDesc& shape, const physics::Pose& pose, float mass = 1.0f)
    {
        physics::BodyDesc body;
        body.mass = mass;
        body.massSpaceInertia = physics::Vec3{1.0f, 1.0f, 1.0f};
        physics::ActorDesc desc;
        desc.globalPose = pose;
        desc.body = &body;
        desc.shapes = &shape;
        desc.shapeCount = 1;
        physics::Actor* actor = scene->createActor(desc);
        actor->updateMassFromShapes(0.0f, mass);
        return actor;
    }
    static physics::Pose At(float x, float y, float z, physics::Quat q = physics::Quat{})
    {
        return physics::Pose{q, physics::Vec3{x, y, z}};
    }
    void Run(float seconds, float step = 0.02f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            scene->simulate(step);
    }

    ErrorCollector errors;
    physics::SDK* sdk = nullptr;
    physics::Scene* scene = nullptr;
};
} // namespace physicstest
