#include "Tests/Runtime/Animation/HumanoidFixture.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace humanoidtest
{
namespace
{
struct RigPart
{
    const char* name;
    const char* parent;
    float4 t;
    int32_t bone;
};

std::vector<RigPart> Parts(const HumanoidOptions& o)
{
    using namespace Torsade;
    const char* spineTop = o.chest ? "Chest" : "Spine";
    const char* headBase = o.neck ? "Neck" : spineTop;
    std::vector<RigPart> parts = {{"Root", nullptr, {}, -1}, {"Hips", "Root", {0, 1.0f, 0, 0}, kHips},
                                  {"Spine", "Hips", {0, 0.1f, 0, 0}, kSpine}};
    if (o.chest)
        parts.push_back({"Chest", "Spine", {0, 0.2f, 0, 0}, kChest});
    if (o.neck)
        parts.push_back({"Neck", spineTop, {0, 0.25f, 0, 0}, kNeck});
    parts.push_back({"Head", headBase, {0, o.neck ? 0.1f : 0.35f, 0, 0}, kHead});
    if (o.eyes)
    {
        parts.push_back({"LeftEye", "Head", {-0.03f, 0.08f, 0.08f, 0}, kLeftEye});
        parts.push_back({"RightEye", "Head", {0.03f, 0.08f, 0.08f, 0}, kRightEye});
    }
    for (int side = 0; side < 2; ++side)
    {
        const bool left = side == 0;
        const float x = left ? -1.0f : 1.0f;
        const char* shoulder = left ? "LeftShoulder" : "RightShoulder";
        if (o.shoulders)
            parts.push_back({shoulder, spineTop, {0.05f * x, 0.2f, 0, 0}, left ? kLeftShoulder : kRightShoulder});
        parts.push_back({left ? "LeftUpperArm" : "RightUpperArm", o.shoulders ? shoulder : spineTop,
                         {(o.shoulders ? 0.15f : 0.2f) * x, o.shoulders ? 0.0f : 0.2f, 0, 0},
                         left ? kLeftUpperArm : kRightUpperArm});
        parts.push_back({left ? "LeftLowerArm" : "RightLowerArm", left ? "LeftUpperArm" : "RightUpperArm",
                         {0.28f * x, 0, 0, 0}, left ? kLeftLowerArm : kRightLowerArm});
        parts.push_back({left ? "LeftHand" : "RightHand", left ? "LeftLowerArm" : "RightLowerArm",
                         {0.25f * x, 0, 0, 0}, left ? kLeftHand : kRightHand});
    }
    for (int side = 0; side < 2; ++side)
    {
        const bool left = side == 0;
        const float x = left ? -1.0f : 1.0f;
        parts.push_back({left ? "LeftUpperLeg" : "RightUpperLeg", "Hips", {0.1f * x, -0.05f, 0, 0},
                         left ? kLeftUpperLeg : kRightUpperLeg});
        parts.push_back({left ? "LeftLowerLeg" : "RightLowerLeg", left ? "LeftUpperLeg" : "RightUpperLeg",
                         {0, -0.42f, 0.02f, 0}, left ? kLeftLowerLeg : kRightLowerLeg});
        parts.push_back({left ? "LeftFoot" : "RightFoot", left ? "LeftLowerLeg" : "RightLowerLeg",
                         {0, -0.42f, -0.02f, 0}, left ? kLeftFoot : kRightFoot});
        parts.push_back({left ? "LeftToes" : "RightToes", left ? "LeftFoot" : "RightFoot", {0, -0.08f, 0.12f, 0},
                         left ? kLeftToes : kRightToes});
    }
    return parts;
}
} // namespace

TestHumanoid::TestHumanoid(const HumanoidOptions& options) : m_Reference(Parts(options).size())
{
    const std::vector<RigPart> parts = Parts(options);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        Torsade::Node node;
        node.m_ParentId = parts[i].parent == nullptr ? -1 : NodeNamed(parts[i].parent);
        if (parts[i].bone >= 0)
        {
            node.m_AxesId = int32_t(m_Axes.size());
            Torsade::Axes axes;
            axes.m_Type = options.axesType;
            axes.m_Limit.m_Min = float4(-options.limit, -options.limit, -options.limit, 0.0f);
            axes.m_Limit.m_Max = float4(options.limit, options.limit, options.limit, 0.0f);
            axes.m_Length = 0.1f;
            m_Axes.push_back(axes);
            human.m_HumanBoneIndex[parts[i].bone] = int32_t(i);
        }
        m_Nodes.push_back(node);
        m_Names.push_back(parts[i].name);
        m_IDs.push_back(CRC32::Hash(parts[i].name));
        m_Reference[i].t = parts[i].t;
    }
    skeleton.m_Count = uint32_t(m_Nodes.size());
    skeleton.m_Node.Set(m_Nodes.data());
    skeleton.m_ID.Set(m_IDs.data());
    skeleton.m_AxesArray.size = uint32_t(m_Axes.size());
    skeleton.m_AxesArray.data.Set(m_Axes.data());
    human.m_Skeleton.Set(&skeleton);
    human.m_SkeletonPose.Set(&m_Reference.pose);
}

int32_t TestHumanoid::NodeNamed(const std::string& name) const
{
    const auto found = std::find(m_Names.begin(), m_Names.end(), name);
    return found == m_Names.end() ? -1 : int32_t(found - m_Names.begin());
}

std::unique_ptr<TestPose> TestHumanoid::NewPose() const { return std::make_unique<TestPose>(m_Nodes.size()); }

std::unique_ptr<TestPose> TestHumanoid::ReferencePose() const
{
    std::unique_ptr<TestPose> pose = NewPose();
    for (size_t i = 0; i < m_Nodes.size(); ++i)
        (*pose)[i] = m_Reference.pose.m_X[i];
    return pose;
}

TestChain::TestChain(size_t count, int32_t axesEvery)
{
    for (size_t i = 0; i < count; ++i)
    {
        Torsade::Node node;
        node.m_ParentId = int32_t(i) - 1;
        if (axesEvery > 0 && i > 0 && int32_t(i) % axesEvery == 0)
        {
            node.m_AxesId = int32_t(m_Axes.size());
            m_Axes.emplace_back();
        }
        m_Nodes.push_back(node);
        m_IDs.push_back(uint32_t(i));
    }
    skeleton.m_Count = uint32_t(count);
    skeleton.m_Node.Set(m_Nodes.data());
    skeleton.m_ID.Set(m_IDs.data());
    skeleton.m_AxesArray.size = uint32_t(m_Axes.size());
    skeleton.m_AxesArray.data.Set(m_Axes.data());
}

float Distance(const float4& a, const float4& b) { return Torsade::length3(a - b); }

float AngleBetween(const float4& a, const float4& b)
{
    // From the chord, in double: acos of a dot product near 1 loses the small angles that matter here.
    double minus = 0.0, plus = 0.0;
    const float la[4] = {a.x, a.y, a.z, a.w}, lb[4] = {b.x, b.y, b.z, b.w};
    for (int k = 0; k < 4; ++k)
    {
        minus += (double(la[k]) - double(lb[k])) * (double(la[k]) - double(lb[k]));
        plus += (double(la[k]) + double(lb[k])) * (double(la[k]) + double(lb[k]));
    }
    const double chord = std::sqrt(std::min(minus, plus));
    return float(4.0 * std::asin(std::min(1.0, chord * 0.5)));
}

std::string Text(const float4& v)
{
    char text[96];
    snprintf(text, sizeof(text), "(%.4f, %.4f, %.4f)", double(v.x), double(v.y), double(v.z));
    return text;
}
} // namespace humanoidtest
