#pragma once
// A small standing humanoid built in memory for the humanoid runtime's tests: a root, the hips, a spine
// (with or without chest and neck), a head with or without eyes, arms (with or without shoulders) out
// along x and legs down y, every bone with axes of one type. Poses of its skeleton to work on.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/HumanDescription.h"

namespace humanoidtest
{
using Torsade::float4;
using Torsade::xform;

struct HumanoidOptions
{
    bool chest = true;
    bool neck = true;
    bool shoulders = true;
    bool eyes = true;
    uint32_t axesType = 1;
    float limit = 1.0f;
};

// A pose of any node count, owning its transforms.
class TestPose
{
public:
    explicit TestPose(size_t count) : m_X(count)
    {
        pose.m_X.size = uint32_t(count);
        pose.m_X.data.Set(m_X.data());
    }
    TestPose(const TestPose&) = delete;
    TestPose& operator=(const TestPose&) = delete;
    xform& operator[](size_t node) { return m_X[node]; }
    Torsade::SkeletonPose pose;

private:
    std::vector<xform> m_X;
};

class TestHumanoid
{
public:
    explicit TestHumanoid(const HumanoidOptions& options = HumanoidOptions());
    TestHumanoid(const TestHumanoid&) = delete;
    TestHumanoid& operator=(const TestHumanoid&) = delete;

    int32_t NodeOf(int32_t bone) const { return human.m_HumanBoneIndex[bone]; }
    int32_t NodeNamed(const std::string& name) const;
    size_t NodeCount() const { return m_Nodes.size(); }
    std::unique_ptr<TestPose> NewPose() const;
    // The reference pose copied into a new pose.
    std::unique_ptr<TestPose> ReferencePose() const;
    Torsade::Axes& AxesOf(int32_t node) { return m_Axes[size_t(m_Nodes[size_t(node)].m_AxesId)]; }

    Torsade::Skeleton skeleton;
    Torsade::Human human;

private:
    std::vector<Torsade::Node> m_Nodes;
    std::vector<uint32_t> m_IDs;
    std::vector<Torsade::Axes> m_Axes;
    std::vector<std::string> m_Names;
    TestPose m_Reference;
};

// A chain of count nodes, each the child of the one before; every axesEvery-th node after the root has
// default axes (none when axesEvery is 0).
class TestChain
{
public:
    explicit TestChain(size_t count, int32_t axesEvery = 0);
    TestChain(const TestChain&) = delete;
    TestChain& operator=(const TestChain&) = delete;
    Torsade::Skeleton skeleton;

private:
    std::vector<Torsade::Node> m_Nodes;
    std::vector<uint32_t> m_IDs;
    std::vector<Torsade::Axes> m_Axes;
};

inline float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {x * s, y * s, z * s, std::cos(angle * 0.5f)};
}
float Distance(const float4& a, const float4& b);
// The angle between two rotations, insensitive to the sign of either.
float AngleBetween(const float4& a, const float4& b);
// Printable "(x, y, z)".
std::string Text(const float4& v);
} // namespace humanoidtest
