#include "Tools/SampleBundle/SampleLantern.h"

#include <vector>

#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelantern
{
namespace
{
constexpr int32_t kGameObjectClass = 1, kTransformClass = 4, kMaterialClass = 21, kRendererClass = 23,
                  kFilterClass = 33, kAnimatorClass = 95, kBehaviourClass = 114, kScriptClass = 115;

enum : int32_t
{
    kLantern = kControllerLocalID + 1,  // its transform, Animator and script follow
    kBody = kLantern + 4,               // its transform, filter and renderer follow
    kBodyMaterial = kBody + 4,
    kScript,
};
static_assert(kScript == kLastLocalID);

// Always animated, root motion on (the script takes it), with its Transform hierarchy.
std::vector<uint8_t> LanternAnimatorBody(int32_t rig)
{
    ObjectBodyWriter body;
    body.PPtr(0, kLantern).Bool(true).Align();
    body.PPtr(0, rig).PPtr(0, kControllerLocalID).Int32(0).Int32(0).Bool(true).Align().Bool(true).Bool(true);
    return body.Bytes();
}
} // namespace

bool AddLantern(SerializedFileWriter& file, int32_t rig, int32_t bodyMesh, int32_t unlitShader)
{
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kLantern, kGameObjectClass,
                   GameObjectBodyWith("SampleLantern", {{kTransformClass, kLantern + 1},
                                                        {kAnimatorClass, kLantern + 2},
                                                        {kBehaviourClass, kLantern + 3}}));
    file.AddObject(kLantern + 1, kTransformClass,
                   samplesprites::PlacedTransformBody(kLantern, kLanternX, kLanternLow, 0, {kBody + 1}, 0));
    file.AddObject(kLantern + 2, kAnimatorClass, LanternAnimatorBody(rig));
    ObjectBodyWriter script;
    samplesprites::AddBehaviourHeader(script, kLantern, kScript);
    if (!samplescript::WriteScriptFields(script, "SampleLantern",
                                         {{"low", samplescript::Float(kLanternLow)},
                                          {"high", samplescript::Float(kLanternHigh)},
                                          {"climb", samplescript::Float(kLanternClimb)}}))
        return false;
    file.AddObject(kLantern + 3, kBehaviourClass, script.Bytes());
    file.AddObject(kBody, kGameObjectClass,
                   GameObjectBodyWith("Body", {{kTransformClass, kBody + 1},
                                               {kFilterClass, kBody + 2},
                                               {kRendererClass, kBody + 3}}));
    file.AddObject(kBody + 1, kTransformClass, samplesprites::PlacedTransformBody(kBody, 0, 0, 0, {}, kLantern + 1));
    file.AddObject(kBody + 2, kFilterClass, samplemesh::MeshFilterBody(kBody, bodyMesh));
    file.AddObject(kBody + 3, kRendererClass, samplesprites::UnlitRendererBody(kBody, kBodyMaterial));
    file.AddObject(kBodyMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Lantern Body", unlitShader, kDimColor));
    file.AddObject(kScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleLantern"));
    return true;
}
} // namespace samplelantern
