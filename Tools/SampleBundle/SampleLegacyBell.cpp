#include "Tools/SampleBundle/SampleLegacyBell.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleAnimator.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelegacybell
{
namespace
{
constexpr int32_t kBellGameObjectClass = 1, kBellTransformClass = 4, kBellMaterialClass = 21, kBellRendererClass = 23,
                  kBellFilterClass = 33, kBellClipClass = 74, kBellAnimatorClass = 95, kBellAnimationClass = 111,
                  kBellBehaviourClass = 114, kBellScriptClass = 115, kBellOverrideClass = 221;

enum : int32_t
{
    kBell = kFirstLocalID,  // its transform, filter, renderer, Animation and report follow
    kBellMaterial = kBell + 6,
    kBellScript,
    kRingClip,
    kSwayClip,
    kSwimmer,  // 7030: its transform and Animator follow
    kSwimmerBody = kSwimmer + 3,  // its transform, filter and renderer follow
    kSwimmerMaterial = kSwimmerBody + 4,
    kOverride,
};
static_assert(kOverride <= kLastLocalID);

// The ring swings the bell 30 degrees either way in a second, once, and calls OnRung at its end; the sway
// rocks it 8 degrees either way every two seconds and calls OnSway in the middle with the count 1.
constexpr const char* kRingText = "name BellRing\nwrap 1\nrotation -\nkey 0 0 0 0 1\nkey 0.25 0 0 0.258819 0.965926\n"
                                  "key 0.75 0 0 -0.258819 0.965926\nkey 1 0 0 0 1\nevent 1 OnRung\n";
constexpr const char* kSwayText = "name BellSway\nwrap 2\nrotation -\nkey 0 0 0 0 1\nkey 0.5 0 0 0.069756 0.997564\n"
                                  "key 1.5 0 0 -0.069756 0.997564\nkey 2 0 0 0 1\nevent 1 OnSway 0 1\n";

std::vector<uint8_t> BellClipBody(const char* text)
{
    std::vector<uint8_t> body;
    std::string error;
    if (!AnimationClipFixtureBody(text, body, error))
        fprintf(stderr, "orvel-sample-bundle: the bell's clip: %s\n", error.c_str());
    return body;
}

// Rings when the level loads; animated only while its renderer is seen.
std::vector<uint8_t> BellAnimationBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kBell).Bool(true).Align();
    body.PPtr(0, kRingClip).Int32(2).PPtr(0, kRingClip).PPtr(0, kSwayClip);
    body.Int32(0).Bool(true).Bool(false).Align().Int32(1);
    return body.Bytes();
}

// Always animated, root motion applied, with its Transform hierarchy.
std::vector<uint8_t> OverrideAnimatorBody(int32_t rig)
{
    ObjectBodyWriter body;
    body.PPtr(0, kSwimmer).Bool(true).Align();
    body.PPtr(0, rig).PPtr(0, kOverride).Int32(0).Int32(0).Bool(true).Align().Bool(true).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> OverrideBody(const SwimmerParts& swimmer)
{
    ObjectBodyWriter body;
    body.String("SwimmerSlowStrokes").PPtr(0, swimmer.controller);
    body.Int32(1).PPtr(0, swimmer.fastClip).PPtr(0, swimmer.slowClip);
    return body.Bytes();
}

void AddQuadObject(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, int32_t mesh,
                   int32_t material, std::vector<std::pair<int32_t, int32_t>> more, int32_t parent)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kBellTransformClass, id + 1}, {kBellFilterClass, id + 2}, {kBellRendererClass, id + 3}};
    components.insert(components.end(), more.begin(), more.end());
    file.AddObject(id, kBellGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(id + 1, kBellTransformClass, samplesprites::PlacedTransformBody(id, x, y, 0, {}, parent));
    file.AddObject(id + 2, kBellFilterClass, samplemesh::MeshFilterBody(id, mesh));
    file.AddObject(id + 3, kBellRendererClass, samplesprites::UnlitRendererBody(id, material));
}
} // namespace

void AddBellAndOverrideSwimmer(SerializedFileWriter& file, const SwimmerParts& swimmer)
{
    AddQuadObject(file, kBell, "SampleBell", kBellX, kBellY, swimmer.bodyMesh, kBellMaterial,
                  {{kBellAnimationClass, kBell + 4}, {kBellBehaviourClass, kBell + 5}}, 0);
    file.AddObject(kBell + 4, kBellAnimationClass, BellAnimationBody());
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, kBell, kBellScript);
    file.AddObject(kBell + 5, kBellBehaviourClass, report.Bytes());
    file.AddObject(kBellMaterial, kBellMaterialClass, samplemesh::ColorMaterialBody("Bell", swimmer.unlitShader, kBellColor));
    file.AddObject(kBellScript, kBellScriptClass, sampleuiscene::UISceneScriptBody("SampleBellReport"));
    file.AddObject(kRingClip, kBellClipClass, BellClipBody(kRingText));
    file.AddObject(kSwayClip, kBellClipClass, BellClipBody(kSwayText));

    file.AddObject(kSwimmer, kBellGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleOverrideSwimmer", {{kBellTransformClass, kSwimmer + 1},
                                                                               {kBellAnimatorClass, kSwimmer + 2}}));
    file.AddObject(kSwimmer + 1, kBellTransformClass,
                   samplesprites::PlacedTransformBody(kSwimmer, sampleanimator::kSwimmerStartX, kOverrideSwimmerY, 0,
                                                      {kSwimmerBody + 1}, 0));
    file.AddObject(kSwimmer + 2, kBellAnimatorClass, OverrideAnimatorBody(swimmer.rig));
    AddQuadObject(file, kSwimmerBody, "Body", 0, 0, swimmer.bodyMesh, kSwimmerMaterial, {}, kSwimmer + 1);
    file.AddObject(kSwimmerMaterial, kBellMaterialClass,
                   samplemesh::ColorMaterialBody("Override Swimmer", swimmer.unlitShader, kOverrideSwimmerColor));
    file.AddObject(kOverride, kBellOverrideClass, OverrideBody(swimmer));
}
} // namespace samplelegacybell
