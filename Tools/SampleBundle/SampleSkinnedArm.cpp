#include "Tools/SampleBundle/SampleSkinnedArm.h"

#include <vector>

#include "Tools/SampleBundle/SampleAnimator.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleskinnedarm
{
namespace
{
constexpr int32_t kArmGameObjectClass = 1;
constexpr int32_t kArmTransformClass = 4;
constexpr int32_t kArmCameraClass = 20;
constexpr int32_t kArmMeshClass = 43;
constexpr int32_t kArmBehaviourClass = 114;
constexpr int32_t kArmScriptClass = 115;
constexpr int32_t kArmRendererClass = 137;
constexpr int32_t kArmMaterialClass = 21;
constexpr int32_t kArmShaderClass = 48;
constexpr int32_t kArmMaterialID = 14;
constexpr int32_t kArmAnimationClass = 111;
constexpr int32_t kArmClipClass = 74, kArmAvatarClass = 90, kArmControllerClass = 91, kArmAnimatorClass = 95;
// The bulge clip and its player come after the skeleton arm's local IDs (16 to 25).
constexpr int32_t kArmAnimationID = 26;
constexpr int32_t kArmClipID = 27;

// The arm's vertex colours through the level's shader, its texture the default white.
std::vector<uint8_t> ArmMaterialBody()
{
    ObjectBodyWriter body;
    body.String("Arm").PPtr(0, int32_t(kShaderLocalID)).Int32(0).Int32(-1); // no keywords, the shader's queue
    body.Int32(0).Int32(0).Int32(0);                                        // no textures, floats or colours
    return body.Bytes();
}

// A perspective camera of 60 degrees clearing to a pale blue.
std::vector<uint8_t> ArmCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.75f).Float(0.85f).Float(0.95f).Float(1.0f);  // solid colour
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);                    // the whole screen
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();         // near, far, fov, perspective
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);                           // ortho size, depth, every layer
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// One material, update when offscreen, the bones given (none: the Animator's skeleton moves the skin), the arm's
// own transform as root (no root bone), the box left to the bones.
std::vector<uint8_t> ArmRendererBody(int32_t gameObject, int32_t mesh, const std::vector<int32_t>& bones,
                                     int32_t material)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);  // enabled, no shadows, no lightmap
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material).Int32(0);                  // one material, no subsets
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    body.Int32(0).Bool(true).Align();                          // automatic bones per vertex, update when offscreen
    body.PPtr(0, mesh).Int32(int32_t(bones.size()));
    for (int32_t bone : bones)
        body.PPtr(0, bone);
    body.Align();
    body.Int32(1).Float(0.0f);                                 // the "Bulge" weight
    body.PPtr(0, 0);
    for (int i = 0; i < 6; ++i)
        body.Float(0.0f);
    body.Bool(true).Align();
    return body.Bytes();
}

std::vector<uint8_t> ArmScriptComponentBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.Int32(kTurnFrame).Float(kElbowDegrees);
    return body.Bytes();
}

// The swell of the upper arm: the "Bulge" weight rests at 0, rises to full between the rise and full times, holds
// round the event time and falls back as it rose, in a loop of twice the event time; at the event the script's
// OnArmBulge is called with the full weight.
std::string ArmBulgeClipText()
{
    const float rise = kBulgeRiseSeconds, full = kBulgeFullSeconds, hold = kBulgeEventSeconds;
    std::string text = "name ArmBulge\nwrap 2\nfloat - 137 blendShape.Bulge\n";
    text += "key 0 0\nkey " + std::to_string(rise) + " 0\nkey " + std::to_string(full) + " 100\n";
    text += "key " + std::to_string(2 * hold - full) + " 100\nkey " + std::to_string(2 * hold - rise) + " 0\n";
    text += "key " + std::to_string(2 * hold) + " 0\n";
    text += "event " + std::to_string(hold) + " OnArmBulge 100\n";
    return text;
}

// The bulge clip, its default and only one, played from the level's start.
std::vector<uint8_t> ArmAnimationBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, kArmClipID);
    body.Int32(1).PPtr(0, kArmClipID);
    body.Int32(0);                          // the clip's own wrap mode
    body.Bool(true).Bool(false).Align();    // played automatically, per frame
    body.Int32(0);                          // always animated
    return body.Bytes();
}

// Always animated, no root motion, without a Transform hierarchy: the pose stays in the Animator's skeleton.
std::vector<uint8_t> SkeletonAnimatorBody(int32_t gameObject, int32_t avatar, int32_t controller)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, avatar).PPtr(0, controller).Int32(0).Int32(0).Bool(false).Align().Bool(false).Bool(true);
    return body.Bytes();
}

// The skeleton arm, local IDs 16 to 25: below the first, the same mesh with its bones named by path, skinned from
// its Animator's skeleton, whose clip bends the elbow; its script logs the bounds at the bend's height.
enum : int32_t
{
    kSkeletonArm = 16,  // its transform, Animator, renderer and script follow
    kSkeletonMesh = kSkeletonArm + 5,
    kSkeletonRig,
    kSkeletonController,
    kSkeletonClip,
    kSkeletonScript,
};
static_assert(kSkeletonClip == 24, "the controller's text names the clip's local ID");

bool AddSkeletonArm(SerializedFileWriter& file)
{
    const std::vector<uint8_t> mesh =
        MeshFixtureBodyFromFile(ORVEL_SKINNED_ARM_MESH_SOURCE, -1, "bonename Upper\nbonename Upper/Fore\n");
    if (mesh.empty())
        return false;
    file.AddObject(kSkeletonArm, kArmGameObjectClass,
                   samplesprites::GameObjectBodyWith("Skeleton Arm", {{kArmTransformClass, kSkeletonArm + 1},
                                                                      {kArmAnimatorClass, kSkeletonArm + 2},
                                                                      {kArmRendererClass, kSkeletonArm + 3},
                                                                      {kArmBehaviourClass, kSkeletonArm + 4}}));
    file.AddObject(kSkeletonArm + 1, kArmTransformClass,
                   samplesprites::PlacedTransformBody(kSkeletonArm, kArmX, kSkeletonArmY, kArmZ));
    file.AddObject(kSkeletonArm + 2, kArmAnimatorClass,
                   SkeletonAnimatorBody(kSkeletonArm, kSkeletonRig, kSkeletonController));
    file.AddObject(kSkeletonArm + 3, kArmRendererClass, ArmRendererBody(kSkeletonArm, kSkeletonMesh, {}, kArmMaterialID));
    ObjectBodyWriter script;
    samplesprites::AddBehaviourHeader(script, kSkeletonArm, kSkeletonScript);
    script.Int32(kSkeletonReportFrame);
    file.AddObject(kSkeletonArm + 4, kArmBehaviourClass, script.Bytes());
    file.AddObject(kSkeletonMesh, kArmMeshClass, mesh);
    const std::string sources = ORVEL_SAMPLE_ANIMATION_DIR;
    return sampleanimator::AddAnimationSource(file, sources + "/SkeletonArm.avatar", kSkeletonRig, kArmAvatarClass) &&
           sampleanimator::AddAnimationSource(file, sources + "/SkeletonArm.controller", kSkeletonController,
                                              kArmControllerClass) &&
           sampleanimator::AddAnimationSource(file, sources + "/SkeletonArmBend.clip", kSkeletonClip, kArmClipClass);
}

} // namespace

bool WriteSkinnedArmLevel(const std::string& path, const std::vector<uint8_t>& shaderBody)
{
    const std::vector<uint8_t> mesh = MeshFixtureBodyFromFile(ORVEL_SKINNED_ARM_MESH_SOURCE, -1);
    std::vector<uint8_t> clip;
    std::string error;
    if (mesh.empty() || !AnimationClipFixtureBody(ArmBulgeClipText(), clip, error))
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(1, kArmGameObjectClass,
                   samplesprites::GameObjectBodyWith("Arm Camera", {{kArmTransformClass, 2}, {kArmCameraClass, 3}}));
    file.AddObject(2, kArmTransformClass, samplesprites::PlacedTransformBody(1, 0, 0, 0));
    file.AddObject(3, kArmCameraClass, ArmCameraBody(1));
    file.AddObject(4, kArmGameObjectClass,
                   samplesprites::GameObjectBodyWith("Arm", {{kArmTransformClass, 5}, {kArmRendererClass, 6},
                                                             {kArmBehaviourClass, 7}, {kArmAnimationClass, kArmAnimationID}}));
    file.AddObject(5, kArmTransformClass, samplesprites::PlacedTransformBody(4, kArmX, kArmY, kArmZ, {9}));
    file.AddObject(6, kArmRendererClass, ArmRendererBody(4, 13, {9, 11}, kArmMaterialID));
    file.AddObject(7, kArmBehaviourClass, ArmScriptComponentBody(4, 12));
    file.AddObject(8, kArmGameObjectClass, samplesprites::GameObjectBodyWith("Upper", {{kArmTransformClass, 9}}));
    file.AddObject(9, kArmTransformClass, samplesprites::PlacedTransformBody(8, 0, 0, 0, {11}, 5));
    file.AddObject(10, kArmGameObjectClass, samplesprites::GameObjectBodyWith("Fore", {{kArmTransformClass, 11}}));
    file.AddObject(11, kArmTransformClass, samplesprites::PlacedTransformBody(10, 2, 0, 0, {}, 9));
    file.AddObject(12, kArmScriptClass, sampleuiscene::UISceneScriptBody("SampleSkinnedArm"));
    file.AddObject(13, kArmMeshClass, mesh);
    file.AddObject(kArmMaterialID, kArmMaterialClass, ArmMaterialBody());
    file.AddObject(kShaderLocalID, kArmShaderClass, shaderBody);
    if (!AddSkeletonArm(file))
        return false;
    file.AddObject(kSkeletonScript, kArmScriptClass, sampleuiscene::UISceneScriptBody("SampleSkeletonArm"));
    file.AddObject(kArmAnimationID, kArmAnimationClass, ArmAnimationBody(4));
    file.AddObject(kArmClipID, kArmClipClass, clip);
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleskinnedarm
