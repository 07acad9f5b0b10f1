#include "Tools/SampleBundle/SampleReverbWebcam.h"

#include <string>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/AudioSynth/GameSounds.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SamplePhysicsObjects.h"
#include "Tools/SampleBundle/SampleSkyCamera.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplereverbwebcam
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kSourceClass = 82;
constexpr int32_t kClipClass = 83;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kZoneClass = 167;

enum : int32_t
{
    kScript = kFirstLocalID,
    kZoneObject,
    kZoneTransform,
    kZone,
    kClickClip,
    kClickObject,
    kClickTransform,
    kClickSource,
    kClickScript,
    kWebcamObject,
    kWebcamTransform,
    kWebcamFilter,
    kWebcamRenderer,
    kWebcamMaterial,
};
// The sky view's quad mesh and its textured shader.
constexpr int32_t kQuadMesh = sampleskycamera::kFirstLocalID + 5;

std::vector<uint8_t> GameObjectOnLayer(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                       uint32_t layer)
{
    ObjectBodyWriter body;
    body.Int32(int32_t(components.size()));
    for (const auto& [classID, localID] : components)
        body.Int32(classID).PPtr(0, localID);
    body.UInt32Value(layer).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

// Preset 4 over the defaults of its fields (the load copies the row's values in again).
std::vector<uint8_t> ZoneBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kZoneObject).Bool(true).Align();
    body.Float(10.0f).Float(15.0f).Int32(kZonePreset);
    body.Int32(-1000).Int32(-1200).Float(1.49f).Float(0.54f).Int32(-370).Float(0.007f).Int32(1030).Float(0.011f);
    body.Float(5000.0f).Float(0.0f).Float(100.0f).Float(60.0f).Float(250.0f).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> ClickClipBody()
{
    std::vector<float> click(size_t(kClickFrames), kClickLevel);
    click.resize(size_t(synth::kGameSoundRate) / 10, 0.0f);
    return samplesounds::AudioClipBody("Click", audio::kTypeWav,
                                       synth::EncodeWav(click, 1, synth::kGameSoundRate, synth::kWavPcm16));
}

std::vector<uint8_t> WebcamMaterialBody()
{
    ObjectBodyWriter body;
    body.String("Webcam").PPtr(0, sampleskycamera::kQuadShaderLocalID).Int32(0).Int32(-1);
    body.Int32(0).Int32(0).Int32(0); // no texture until the script's, no floats, no colours
    return body.Bytes();
}
} // namespace

void AddReverbWebcamObjects(SerializedFileWriter& file)
{
    file.AddObject(kScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleReverbWebcam"));
    file.AddObject(kZoneObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Reverb Zone", {{kTransformClass, kZoneTransform},
                                                                     {kZoneClass, kZone}}));
    file.AddObject(kZoneTransform, kTransformClass, samplesprites::PlacedTransformBody(kZoneObject, 0, 0, 0));
    file.AddObject(kZone, kZoneClass, ZoneBody());
    file.AddObject(kClickClip, kClipClass, ClickClipBody());
    file.AddObject(kClickObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Click", {{kTransformClass, kClickTransform},
                                                               {kSourceClass, kClickSource},
                                                               {kBehaviourClass, kClickScript}}));
    file.AddObject(kClickTransform, kTransformClass, samplesprites::PlacedTransformBody(kClickObject, 0, 0, 0));
    // Not on awake, once, panned right (the music is left).
    file.AddObject(kClickSource, kSourceClass, samplesounds::AudioSourceBody(kClickObject, kClickClip, false, false, 0.5f));
    ObjectBodyWriter script;
    samplesprites::AddBehaviourHeader(script, kClickObject, kScript);
    script.PPtr(0, kZone).PPtr(0, kClickSource).PPtr(0, kWebcamRenderer);
    file.AddObject(kClickScript, kBehaviourClass, script.Bytes());
    file.AddObject(kWebcamObject, kGameObjectClass,
                   GameObjectOnLayer("Webcam", {{kTransformClass, kWebcamTransform}, {kMeshFilterClass, kWebcamFilter},
                                                {kMeshRendererClass, kWebcamRenderer}},
                                     uint32_t(samplephysics::kCornerLayer)));
    file.AddObject(kWebcamTransform, kTransformClass,
                   samplesprites::PlacedTransformBody(kWebcamObject, kWebcamQuadPosition[0], kWebcamQuadPosition[1],
                                                      kWebcamQuadPosition[2]));
    file.AddObject(kWebcamFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kWebcamObject, kQuadMesh));
    file.AddObject(kWebcamRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kWebcamObject, kWebcamMaterial));
    file.AddObject(kWebcamMaterial, kMaterialClass, WebcamMaterialBody());
}
} // namespace samplereverbwebcam
