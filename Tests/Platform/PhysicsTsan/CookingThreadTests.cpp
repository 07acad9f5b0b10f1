// Cooking from several threads at once, as meshes cook on the loading thread while the main thread cooks
// others: every thread's stream comes out as a lone cook's, and the thread sanitizer sees no shared scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "Platform/Physics/PhysicsCooking.h"

namespace
{
class VectorStream : public physics::Stream
{
public:
    uint8_t readByte() const override { return 0; }
    uint16_t readWord() const override { return 0; }
    uint32_t readDword() const override { return 0; }
    float readFloat() const override { return 0.0f; }
    double readDouble() const override { return 0.0; }
    void readBuffer(void*, uint32_t) const override {}
    physics::Stream& storeByte(uint8_t value) override { return storeBuffer(&value, 1); }
    physics::Stream& storeWord(uint16_t value) override { return storeBuffer(&value, 2); }
    physics::Stream& storeDword(uint32_t value) override { return storeBuffer(&value, 4); }
    physics::Stream& storeFloat(float value) override { return storeBuffer(&value, 4); }
    physics::Stream& storeDouble(double value) override { return storeBuffer(&value, 8); }
    physics::Stream& storeBuffer(const void* buffer, uint32_t size) override
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
        data.insert(data.end(), bytes, bytes + size);
        return *this;
    }
    uint64_t bytesLeft() const override { return 0; }

    std::vector<uint8_t> data;
};

class QuietStream : public physics::OutputStream
{
public:
    void reportError(int32_t, const char*, const char*, int32_t) override {}
    bool reportAssertViolation(const char*, const char*, int32_t) override { return true; }
    void print(const char*) override {}
};

// A sphere-like cloud of points and a strip of triangles over it.
void Points(std::vector<float>& points, std::vector<uint16_t>& triangles)
{
    for (int i = 0; i < 200; i++)
    {
        const float a = float(i) * 0.37f, b = float(i) * 0.11f;
        points.insert(points.end(), {std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)});
    }
    for (uint16_t i = 0; i + 2 < 200; i++)
        triangles.insert(triangles.end(), {i, uint16_t(i + 1), uint16_t(i + 2)});
}

std::vector<uint8_t> Cook(bool convex, const std::vector<float>& points, const std::vector<uint16_t>& triangles)
{
    VectorStream stream;
    if (convex)
    {
        physics::ConvexMeshDesc desc;
        desc.numVertices = uint32_t(points.size() / 3);
        desc.points = points.data();
        desc.flags = physics::kComputeConvex;
        physics::Cooking::CookConvexMesh(desc, stream);
    }
    else
    {
        physics::TriangleMeshDesc desc;
        desc.numVertices = uint32_t(points.size() / 3);
        desc.numTriangles = uint32_t(triangles.size() / 3);
        desc.points = points.data();
        desc.triangles = triangles.data();
        desc.flags = physics::k16BitIndices | physics::kFlipNormals;
        physics::Cooking::CookTriangleMesh(desc, stream);
    }
    return stream.data;
}
} // namespace

TEST(PhysicsCookingThreads, ConvexAndTriangleCooksOnFourThreadsMatchALoneCook)
{
    QuietStream quiet;
    ASSERT_TRUE(physics::Cooking::InitCooking(&quiet));
    std::vector<float> points;
    std::vector<uint16_t> triangles;
    Points(points, triangles);
    const std::vector<uint8_t> convex = Cook(true, points, triangles);
    const std::vector<uint8_t> mesh = Cook(false, points, triangles);
    ASSERT_FALSE(convex.empty());
    ASSERT_FALSE(mesh.empty());
    std::vector<std::vector<uint8_t>> results(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 2; round++)
                results[size_t(t * 2 + round)] = Cook((t + round) % 2 == 0, points, triangles);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; t++)
        for (int round = 0; round < 2; round++)
            EXPECT_EQ(results[size_t(t * 2 + round)], (t + round) % 2 == 0 ? convex : mesh) << t << " " << round;
    physics::Cooking::CloseCooking();
}
