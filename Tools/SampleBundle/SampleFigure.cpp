#include "Tools/SampleBundle/SampleFigure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tools/SampleBundle/SampleFigureClip.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplefigure
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kAnimationClipClass = 74;
constexpr int32_t kAvatarClass = 90;
constexpr int32_t kAnimatorControllerClass = 91;
constexpr int32_t kAnimatorClass = 95;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;

// The clips, rig and controller first (the controller's text names the clips' IDs), then the figure.
enum : int32_t
{
    kWalkClip = kFirstLocalID,
    kWaveClip,
    kFigureRig,
    kFigureController,
    kFigureObject,
    kFigureTransform,
    kFigureAnimator,
    kFirstBoneID,
};

// The reach's objects: the target and the face, each a game object, transform, filter and renderer with its
// material and mesh; then the figure's script.
enum : int32_t
{
    kTargetObject = kReachFirstLocalID,
    kTargetMaterial = kTargetObject + 4,
    kTargetMesh,
    kFaceObject,
    kFaceMaterial = kFaceObject + 4,
    kFaceMesh,
    kReachBehaviour,
    kReachScript,
};
static_assert(kReachScript == kReachLastLocalID);

enum Side
{
    kCentre,
    kLeft,
    kRight
};

// A bone's box in its own space: from its joint to the joint named (grown by pad), or the given corners.
struct BoneBox
{
    const char* bone;
    const char* toward;
    float pad[3];
    float min[3], max[3];
    Side side;
};
const BoneBox kBoxes[] = {
    {"Hips", nullptr, {}, {-0.14f, -0.07f, -0.07f}, {0.14f, 0.07f, 0.07f}, kCentre},
    {"Spine", "Chest", {0.11f, 0.0f, 0.07f}, {}, {}, kCentre},
    {"Chest", "Neck", {0.15f, 0.0f, 0.09f}, {}, {}, kCentre},
    {"Head", nullptr, {}, {-0.09f, 0.0f, -0.1f}, {0.09f, 0.22f, 0.1f}, kCentre},
    {"LeftShoulder", "LeftUpperArm", {0.0f, 0.04f, 0.04f}, {}, {}, kLeft},
    {"LeftUpperArm", "LeftLowerArm", {0.0f, 0.045f, 0.045f}, {}, {}, kLeft},
    {"LeftLowerArm", "LeftHand", {0.0f, 0.04f, 0.04f}, {}, {}, kLeft},
    {"LeftHand", nullptr, {}, {-0.1f, -0.035f, -0.045f}, {0.0f, 0.035f, 0.045f}, kLeft},
    {"RightShoulder", "RightUpperArm", {0.0f, 0.04f, 0.04f}, {}, {}, kRight},
    {"RightUpperArm", "RightLowerArm", {0.0f, 0.045f, 0.045f}, {}, {}, kRight},
    {"RightLowerArm", "RightHand", {0.0f, 0.04f, 0.04f}, {}, {}, kRight},
    {"RightHand", nullptr, {}, {0.0f, -0.035f, -0.045f}, {0.1f, 0.035f, 0.045f}, kRight},
    {"LeftUpperLeg", "LeftLowerLeg", {0.06f, 0.0f, 0.06f}, {}, {}, kLeft},
    {"LeftLowerLeg", "LeftFoot", {0.05f, 0.0f, 0.05f}, {}, {}, kLeft},
    {"LeftFoot", nullptr, {}, {-0.05f, -0.08f, -0.04f}, {0.05f, 0.0f, 0.12f}, kLeft},
    {"LeftToes", nullptr, {}, {-0.05f, -0.03f, -0.02f}, {0.05f, 0.03f, 0.07f}, kLeft},
    {"RightUpperLeg", "RightLowerLeg", {0.06f, 0.0f, 0.06f}, {}, {}, kRight},
    {"RightLowerLeg", "RightFoot", {0.05f, 0.0f, 0.05f}, {}, {}, kRight},
    {"RightFoot", nullptr, {}, {-0.05f, -0.08f, -0.04f}, {0.05f, 0.0f, 0.12f}, kRight},
    {"RightToes", nullptr, {}, {-0.05f, -0.03f, -0.02f}, {0.05f, 0.03f, 0.07f}, kRight},
};

struct FigureNode
{
    std::string name;
    int32_t parent = -1;
    float t[3] = {};
    const BoneBox* box = nullptr;
    int32_t gameObject = 0, transform = 0, filter = 0, renderer = 0, mesh = 0;
    std::vector<int32_t> children;
};

// A box mesh from two corners, each face drawn from both sides.
std::string BoxMeshText(const std::string& name, const float lo[3], const float hi[3])
{
    std::ostringstream text;
    text << "name " << name << "Box\n";
    static const int kFaces[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}};
    static const int kNormals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f)
        for (const auto& corner : kFaces[f])
        {
            text << "v";
            for (int k = 0; k < 3; ++k)
                text << " " << (corner[k] ? hi[k] : lo[k]);
            text << "\nn " << kNormals[f][0] << " " << kNormals[f][1] << " " << kNormals[f][2] << "\nuv 0 0\n";
        }
    for (int f = 0; f < 6; ++f)
    {
        const int v = 4 * f;
        text << "tri " << v << " " << v + 1 << " " << v + 2 << "\ntri " << v << " " << v + 2 << " " << v + 3 << "\n";
        text << "tri " << v << " " << v + 2 << " " << v + 1 << "\ntri " << v << " " << v + 3 << " " << v + 2 << "\n";
    }
    return text.str();
}

// The box's corners in its bone's space.
void BoxCorners(const BoneBox& box, const std::vector<FigureNode>& nodes, float lo[3], float hi[3])
{
    if (box.toward == nullptr)
    {
        std::copy(box.min, box.min + 3, lo);
        std::copy(box.max, box.max + 3, hi);
        return;
    }
    const float* end = nullptr;
    for (const FigureNode& node : nodes)
        if (node.name == box.toward)
            end = node.t;
    for (int k = 0; k < 3; ++k)
    {
        const float to = end != nullptr ? end[k] : 0.0f;
        lo[k] = std::min(0.0f, to) - box.pad[k];
        hi[k] = std::max(0.0f, to) + box.pad[k];
    }
}

// A transform turned by q, at t, scaled uniformly.
std::vector<uint8_t> TransformBody(int32_t gameObject, const float q[4], const float t[3], float scale,
                                   const std::vector<int32_t>& children, int32_t parent)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(q[0]).Float(q[1]).Float(q[2]).Float(q[3]);
    body.Float(t[0]).Float(t[1]).Float(t[2]);
    body.Float(scale).Float(scale).Float(scale);
    body.Int32(int32_t(children.size()));
    for (int32_t child : children)
        body.PPtr(0, child);
    body.PPtr(0, parent);
    return body.Bytes();
}

// Always animated (the boxes' renderers never cull it), normal updates, no root motion.
std::vector<uint8_t> FigureAnimatorBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kFigureObject).Bool(true).Align();
    body.PPtr(0, kFigureRig).PPtr(0, kFigureController).Int32(0).Int32(0).Bool(false).Align().Bool(true).Bool(true);
    return body.Bytes();
}

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    if (!in)
        fprintf(stderr, "orvel-sample-bundle: cannot read '%s'\n", path.c_str());
    return bool(in);
}

bool Failed(const std::string& what, const std::string& error)
{
    fprintf(stderr, "orvel-sample-bundle: cannot build %s: %s\n", what.c_str(), error.c_str());
    return false;
}

// The figure's nodes below its root, from the rig: names, parents and rest positions.
std::vector<FigureNode> NodesOfRig(const Avatar& rig)
{
    std::vector<FigureNode> nodes;
    const Torsade::AvatarConstant& constant = *rig.GetAvatarConstant();
    const Torsade::Skeleton& skeleton = *constant.m_AvatarSkeleton;
    const Torsade::SkeletonPose& pose = *constant.m_AvatarSkeletonPose;
    std::map<uint32_t, std::string> paths(rig.GetPathTable().begin(), rig.GetPathTable().end());
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
    {
        FigureNode node;
        const std::string& path = paths[skeleton.m_ID.Get()[i]];
        node.name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        node.parent = skeleton.m_Node.Get()[i].m_ParentId - 1;
        node.t[0] = pose.m_X[i].t.x;
        node.t[1] = pose.m_X[i].t.y;
        node.t[2] = pose.m_X[i].t.z;
        for (const BoneBox& box : kBoxes)
            if (node.name == box.bone)
                node.box = &box;
        nodes.push_back(node);
    }
    return nodes;
}
} // namespace

bool AddSampleFigure(SerializedFileWriter& file, const std::string& sourceDir, int32_t unlitShader,
                     int32_t& headTransform)
{
    std::string rigText, walkText, waveText, controllerText, error;
    if (!ReadText(sourceDir + "/SampleFigure.avatar", rigText) || !ReadText(sourceDir + "/FigureWalk.clip", walkText) ||
        !ReadText(sourceDir + "/FigureWave.clip", waveText) ||
        !ReadText(sourceDir + "/SampleFigure.controller", controllerText))
        return false;
    Avatar* rig =
        static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    if (rig == nullptr || !BuildAvatarFromText(rigText, *rig, error))
    {
        if (rig != nullptr)
            DeleteObjectImmediately(rig);
        return Failed("the figure's rig", error);
    }
    std::string walkWithGoals;
    const bool goals = AddRootAndFootGoals(walkText, *rig, walkWithGoals, error);
    std::vector<uint8_t> rigBody;
    WriteObjectToMemory(*rig, rigBody, kNoTransferInstructionFlags);
    std::vector<FigureNode> nodes = NodesOfRig(*rig);
    DeleteObjectImmediately(rig);
    if (!goals)
        return Failed("the figure's walk", error);

    std::vector<uint8_t> body;
    if (!AnimationClipFixtureBody(walkWithGoals, body, error))
        return Failed("the figure's walk", error);
    file.AddObject(kWalkClip, kAnimationClipClass, body);
    if (!AnimationClipFixtureBody(waveText, body, error))
        return Failed("the figure's wave", error);
    file.AddObject(kWaveClip, kAnimationClipClass, body);
    file.AddObject(kFigureRig, kAvatarClass, rigBody);
    if (!AnimatorControllerFixtureBody(controllerText, body, error))
        return Failed("the figure's controller", error);
    file.AddObject(kFigureController, kAnimatorControllerClass, body);

    // Local IDs: each node's game object and transform, and its box's filter and renderer; then the meshes
    // (one per distinct box) and the three colours.
    int32_t next = kFirstBoneID;
    std::map<std::string, int32_t> meshOfText;
    std::vector<std::string> meshTexts;
    for (FigureNode& node : nodes)
    {
        node.gameObject = next++;
        node.transform = next++;
        if (node.box != nullptr)
        {
            node.filter = next++;
            node.renderer = next++;
        }
    }
    const int32_t firstMesh = next;
    for (FigureNode& node : nodes)
    {
        if (node.box == nullptr)
            continue;
        float lo[3], hi[3];
        BoxCorners(*node.box, nodes, lo, hi);
        std::string text = BoxMeshText(node.name, lo, hi);
        std::string shape = text.substr(text.find('\n'));
        auto found = meshOfText.find(shape);
        if (found == meshOfText.end())
        {
            found = meshOfText.emplace(shape, next++).first;
            meshTexts.push_back(text);
        }
        node.mesh = found->second;
    }
    const int32_t materials[3] = {next, next + 1, next + 2};
    if (materials[2] > kLastLocalID)
        return Failed("the figure", "its objects need local IDs past " + std::to_string(kLastLocalID));
    for (FigureNode& node : nodes)
        if (node.parent >= 0)
            nodes[size_t(node.parent)].children.push_back(node.transform);
    headTransform = 0;
    for (FigureNode& node : nodes)
        if (node.name == "Head")
        {
            headTransform = node.transform;
            node.children.push_back(kFaceObject + 1);
        }
    if (headTransform == 0)
        return Failed("the figure", "its rig has no Head");

    file.AddObject(kFigureObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(
                       "SampleFigure", {{kTransformClass, kFigureTransform},
                                        {kAnimatorClass, kFigureAnimator},
                                        {kBehaviourClass, kReachBehaviour}}));
    std::vector<int32_t> top;
    for (const FigureNode& node : nodes)
        if (node.parent < 0)
            top.push_back(node.transform);
    const float facingX[4] = {0.0f, 0.70710678f, 0.0f, 0.70710678f}, at[3] = {kRootX, kRootY, 0.0f};
    file.AddObject(kFigureTransform, kTransformClass, TransformBody(kFigureObject, facingX, at, kScale, top, 0));
    file.AddObject(kFigureAnimator, kAnimatorClass, FigureAnimatorBody());
    const float unturned[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (const FigureNode& node : nodes)
    {
        std::vector<std::pair<int32_t, int32_t>> components = {{kTransformClass, node.transform}};
        if (node.box != nullptr)
        {
            components.push_back({kMeshFilterClass, node.filter});
            components.push_back({kMeshRendererClass, node.renderer});
        }
        file.AddObject(node.gameObject, kGameObjectClass,
                       samplesprites::GameObjectBodyWith(node.name.c_str(), components));
        const int32_t parent = node.parent < 0 ? kFigureTransform : nodes[size_t(node.parent)].transform;
        file.AddObject(node.transform, kTransformClass,
                       TransformBody(node.gameObject, unturned, node.t, 1.0f, node.children, parent));
        if (node.box == nullptr)
            continue;
        file.AddObject(node.filter, kMeshFilterClass, samplemesh::MeshFilterBody(node.gameObject, node.mesh));
        file.AddObject(node.renderer, kMeshRendererClass,
                       samplesprites::UnlitRendererBody(node.gameObject, materials[node.box->side]));
    }
    for (size_t m = 0; m < meshTexts.size(); ++m)
    {
        if (!MeshFixtureBody(meshTexts[m], -1, body, error))
            return Failed("a box of the figure", error);
        file.AddObject(firstMesh + int32_t(m), kMeshClass, body);
    }
    file.AddObject(materials[kCentre], kMaterialClass,
                   samplemesh::ColorMaterialBody("Figure Body", unlitShader, kBodyColor));
    file.AddObject(materials[kLeft], kMaterialClass,
                   samplemesh::ColorMaterialBody("Figure Left", unlitShader, kLeftColor));
    file.AddObject(materials[kRight], kMaterialClass,
                   samplemesh::ColorMaterialBody("Figure Right", unlitShader, kRightColor));
    return true;
}

namespace
{
bool AddBox(SerializedFileWriter& file, int32_t object, const char* name, int32_t parent, const float at[3],
            const float lo[3], const float hi[3], int32_t unlitShader, const float colour[3])
{
    const int32_t material = object + 4, mesh = object + 5;
    file.AddObject(object, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(name, {{kTransformClass, object + 1},
                                                            {kMeshFilterClass, object + 2},
                                                            {kMeshRendererClass, object + 3}}));
    file.AddObject(object + 1, kTransformClass,
                   samplesprites::PlacedTransformBody(object, at[0], at[1], at[2], {}, parent));
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, mesh));
    file.AddObject(object + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(object, material));
    file.AddObject(material, kMaterialClass, samplemesh::ColorMaterialBody(name, unlitShader, colour));
    std::vector<uint8_t> body;
    std::string error;
    if (!MeshFixtureBody(BoxMeshText(name, lo, hi), -1, body, error))
        return Failed(name, error);
    file.AddObject(mesh, kMeshClass, body);
    return true;
}
} // namespace

bool AddFigureReach(SerializedFileWriter& file, int32_t unlitShader, int32_t headTransform)
{
    const float half = kTargetSize * 0.5f;
    const float targetAt[3] = {kTargetX, kTargetY + kTargetSwing, kTargetZ};
    const float targetLo[3] = {-half, -half, -half}, targetHi[3] = {half, half, half};
    if (!AddBox(file, kTargetObject, "SampleFigureTarget", 0, targetAt, targetLo, targetHi, unlitShader,
                kTargetColor))
        return false;
    // A visor standing out of the front of the head box (the rig faces +z), above its middle and a little wider:
    // where the figure looks from, seen from the side.
    const float faceAt[3] = {0.0f, 0.0f, 0.0f};
    const float faceLo[3] = {-0.1f, 0.09f, 0.08f}, faceHi[3] = {0.1f, 0.17f, 0.16f};
    if (!AddBox(file, kFaceObject, "Face", headTransform, faceAt, faceLo, faceHi, unlitShader, kFaceColor))
        return false;
    ObjectBodyWriter reach;
    samplesprites::AddBehaviourHeader(reach, kFigureObject, kReachScript);
    if (!samplescript::WriteScriptFields(
            reach, "SampleFigureReach",
            {{"target", samplescript::Reference(kTargetObject + 1)},
             {"centre", samplescript::Vector(kTargetX, kTargetY, kTargetZ)},
             {"swing", samplescript::Float(kTargetSwing)},
             {"period", samplescript::Float(kTargetPeriod)}}))
        return Failed("the figure's reach", "its script's fields");
    file.AddObject(kReachBehaviour, kBehaviourClass, reach.Bytes());
    file.AddObject(kReachScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleFigureReach"));
    return true;
}
} // namespace samplefigure
