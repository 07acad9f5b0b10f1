#include "Tools/SerializedFileWriter/AvatarSource.h"

#include <sstream>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

namespace
{
const char* const kBodyBones[24] = {"Hips",         "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
                                    "LeftFoot",     "RightFoot",    "Spine",         "Chest",        "Neck",
                                    "Head",         "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm",
                                    "LeftLowerArm", "RightLowerArm", "LeftHand",     "RightHand",    "LeftToes",
                                    "RightToes",    "LeftEye",      "RightEye",      "Jaw"};

struct SourceNode
{
    std::string path;
    int32_t parent = -1;
    Torsade::xform pose;
    bool hasAxes = false;
    Torsade::Axes axes;
};

struct SourceRig
{
    std::string name;
    std::vector<SourceNode> nodes;
    int32_t bones[24];
    bool human = false;
    int32_t rootMotionNode = -1;
};

// The skeleton of the rig's nodes, its pose and their IDs, in the avatar's allocator.
void BuildSkeleton(Torsade::memory::ChainedAllocator& allocator, const SourceRig& rig, Torsade::Skeleton& skeleton,
                   Torsade::SkeletonPose& pose)
{
    using namespace Torsade;
    const size_t count = rig.nodes.size();
    BlobArray<Node> nodes;
    BlobArray<uint32_t> ids;
    AllocateBlobArray(allocator, nodes, count);
    AllocateBlobArray(allocator, ids, count);
    AllocateBlobArray(allocator, pose.m_X, count);
    size_t axesCount = 0;
    for (const SourceNode& node : rig.nodes)
        axesCount += node.hasAxes ? 1 : 0;
    AllocateBlobArray(allocator, skeleton.m_AxesArray, axesCount);
    size_t axes = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const SourceNode& source = rig.nodes[i];
        nodes[i].m_ParentId = source.parent;
        ids[i] = CRC32::Hash(source.path);
        pose.m_X[i] = source.pose;
        if (source.hasAxes)
        {
            skeleton.m_AxesArray[axes] = source.axes;
            nodes[i].m_AxesId = int32_t(axes++);
        }
    }
    skeleton.m_Count = uint32_t(count);
    skeleton.m_Node.Set(nodes.begin());
    skeleton.m_ID.Set(ids.begin());
}

// The chain from the root to the root-motion node: its own skeleton and pose, and the avatar node each
// chain node is.
void BuildRootMotionChain(Torsade::memory::ChainedAllocator& allocator, const SourceRig& rig,
                          Torsade::AvatarConstant& constant)
{
    using namespace Torsade;
    std::vector<int32_t> chain;
    for (int32_t node = rig.rootMotionNode; node >= 0; node = rig.nodes[size_t(node)].parent)
        chain.insert(chain.begin(), node);
    SourceRig chainRig;
    for (size_t i = 0; i < chain.size(); ++i)
    {
        SourceNode node = rig.nodes[size_t(chain[i])];
        node.parent = int32_t(i) - 1;
        node.hasAxes = false;
        chainRig.nodes.push_back(node);
    }
    BuildSkeleton(allocator, chainRig, *EnsureBlobRecord(allocator, constant.m_RootMotionSkeleton),
                  *EnsureBlobRecord(allocator, constant.m_RootMotionSkeletonPose));
    AllocateBlobArray(allocator, constant.m_RootMotionSkeletonIndexArray, chain.size());
    for (size_t i = 0; i < chain.size(); ++i)
        constant.m_RootMotionSkeletonIndexArray[i] = chain[i];
    constant.m_RootMotionBoneIndex = rig.rootMotionNode;
    constant.m_RootMotionBoneX = rig.nodes[size_t(rig.rootMotionNode)].pose;
}

bool Parse(const std::string& text, SourceRig& rig, std::string& error)
{
    for (int32_t& bone : rig.bones)
        bone = -1;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#')
            continue;
        SourceNode* last = rig.nodes.empty() ? nullptr : &rig.nodes.back();
        bool ok = true;
        if (word == "name")
            ok = bool(in >> rig.name);
        else if (word == "node")
        {
            std::string name;
            int32_t parent = -1;
            ok = bool(in >> name >> parent) && parent < int32_t(rig.nodes.size());
            if (ok)
            {
                SourceNode node;
                node.parent = parent;
                if (parent >= 0)
                {
                    const std::string& above = rig.nodes[size_t(parent)].path;
                    node.path = above.empty() ? name : above + "/" + name;
                }
                rig.nodes.push_back(node);
            }
        }
        else if (word == "parent-of")
        {
            size_t node = 0;
            int32_t parent = 0;
            ok = bool(in >> node >> parent) && node < rig.nodes.size();
            if (ok)
                rig.nodes[node].parent = parent;
        }
        else if (last == nullptr)
            ok = false;
        else if (word == "rootmotion")
            rig.rootMotionNode = int32_t(rig.nodes.size() - 1);
        else if (word == "t")
            ok = bool(in >> last->pose.t.x >> last->pose.t.y >> last->pose.t.z);
        else if (word == "q")
            ok = bool(in >> last->pose.q.x >> last->pose.q.y >> last->pose.q.z >> last->pose.q.w);
        else if (word == "s")
            ok = bool(in >> last->pose.s.x >> last->pose.s.y >> last->pose.s.z);
        else if (word == "limit")
        {
            Torsade::Limit& limit = last->axes.m_Limit;
            ok = bool(in >> limit.m_Min.x >> limit.m_Min.y >> limit.m_Min.z >> limit.m_Max.x >> limit.m_Max.y >>
                      limit.m_Max.z);
            limit.m_Min.w = 0.0f;
            limit.m_Max.w = 0.0f;
            last->hasAxes = ok;
        }
        else if (word == "type")
            ok = bool(in >> last->axes.m_Type);
        else if (word == "frame")
        {
            // The joint frame, the same on the parent's and the bone's side: its X along the bone.
            Torsade::float4& pre = last->axes.m_PreQ;
            ok = bool(in >> pre.x >> pre.y >> pre.z >> pre.w);
            last->axes.m_PostQ = pre;
        }
        else if (word == "sgn")
            ok = bool(in >> last->axes.m_Sgn.x >> last->axes.m_Sgn.y >> last->axes.m_Sgn.z);
        else if (word == "length")
            ok = bool(in >> last->axes.m_Length);
        else if (word == "bone")
        {
            std::string bone;
            ok = false;
            if (in >> bone)
                for (size_t b = 0; b < 24; ++b)
                    if (bone == kBodyBones[b])
                    {
                        rig.bones[b] = int32_t(rig.nodes.size() - 1);
                        rig.human = ok = true;
                    }
        }
        else
            ok = false;
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
    }
    return true;
}
} // namespace

bool BuildAvatarFromText(const std::string& text, Avatar& avatar, std::string& error)
{
    using namespace Torsade;
    SourceRig rig;
    if (!Parse(text, rig, error))
        return false;
    memory::ChainedAllocator& allocator = avatar.GetBlobAllocator();
    AvatarConstant& constant = *avatar.EditAvatarConstant();
    Skeleton& skeleton = *EnsureBlobRecord(allocator, constant.m_AvatarSkeleton);
    SkeletonPose& pose = *EnsureBlobRecord(allocator, constant.m_AvatarSkeletonPose);
    BuildSkeleton(allocator, rig, skeleton, pose);
    SkeletonPose& defaultPose = *EnsureBlobRecord(allocator, constant.m_DefaultPose);
    AllocateBlobArray(allocator, defaultPose.m_X, rig.nodes.size());
    AllocateBlobArray(allocator, constant.m_SkeletonNameIDArray, rig.nodes.size());
    for (size_t i = 0; i < rig.nodes.size(); ++i)
    {
        defaultPose.m_X[i] = pose.m_X[i];
        const std::string& path = rig.nodes[i].path;
        const size_t slash = path.rfind('/');
        constant.m_SkeletonNameIDArray[i] = CRC32::Hash(slash == std::string::npos ? path : path.substr(slash + 1));
        avatar.EditPathTable()[CRC32::Hash(path)] = path;
    }
    Human& human = *EnsureBlobRecord(allocator, constant.m_Human);
    EnsureBlobRecord(allocator, human.m_LeftHand);
    EnsureBlobRecord(allocator, human.m_RightHand);
    if (rig.human)
    {
        BuildSkeleton(allocator, rig, *EnsureBlobRecord(allocator, human.m_Skeleton),
                      *EnsureBlobRecord(allocator, human.m_SkeletonPose));
        for (size_t b = 0; b < 24; ++b)
            human.m_HumanBoneIndex[b] = rig.bones[b];
        AllocateBlobArray(allocator, constant.m_HumanSkeletonIndexArray, rig.nodes.size());
        AllocateBlobArray(allocator, constant.m_HumanSkeletonReverseIndexArray, rig.nodes.size());
        for (size_t i = 0; i < rig.nodes.size(); ++i)
            constant.m_HumanSkeletonIndexArray[i] = constant.m_HumanSkeletonReverseIndexArray[i] = int32_t(i);
    }
    if (rig.rootMotionNode > 0 && !rig.human)
        BuildRootMotionChain(allocator, rig, constant);
    avatar.SetName(rig.name.c_str());
    return true;
}

bool AvatarFixtureBody(const std::string& text, std::vector<uint8_t>& body, std::string& error)
{
    Avatar* avatar =
        static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    if (avatar == nullptr)
    {
        error = "no avatar class";
        return false;
    }
    const bool built = BuildAvatarFromText(text, *avatar, error);
    body.clear();
    if (built)
        WriteObjectToMemory(*avatar, body, kNoTransferInstructionFlags);
    DeleteObjectImmediately(avatar);
    return built;
}
