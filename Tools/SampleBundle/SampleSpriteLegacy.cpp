#include "Tools/SampleBundle/SampleSpriteLegacy.h"

#include <cstdint>

#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespritelegacy
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;

enum : int32_t
{
    kCameraObject = 4302,
    kCameraTransform = 4303,
    kCamera = 4304,
    kHelperBehaviour = 4305,
    kHelperScript = 4306,
    kSettingsObject = 4307,
    kSettingsTransform = 4308,
    kSettingsBehaviour = 4309,
    kSettingsScript = 4310,
    kReportObject = 4311,
    kReportTransform = 4312,
    kReportBehaviour = 4313,
    kReportScript = 4314,
};

// Orthographic, size 5.
std::vector<uint8_t> OrthographicCameraBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kCameraObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.05f).Float(0.25f).Float(0.28f).Float(1.0f); // a dark teal
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(true).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> HelperBody()
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, kCameraObject, kHelperScript);
    samplescript::WriteScriptFields(body, "skrimPixelPerfectHelper",
                                    {{"referenceHeight", samplescript::Int(640)},
                                     {"contentOrthoSize", samplescript::Float(1.0f)},
                                     {"targetHeight", samplescript::Float(640.0f)}});
    return body.Bytes();
}

// Format 1: three source sprites, two references of the older layout (which the upgrade leaves, the lengths
// differing), the sizing of that layout (orthographic size 10 at 640 pixels).
std::vector<uint8_t> SettingsBody(bool& ok)
{
    auto source = [](const char* name) {
        return samplescript::FieldValues{{"name", [name](ObjectBodyWriter& body) { body.String(name); }},
                                         {"scale", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1); }},
                                         {"padding", samplescript::Int(4)}};
    };
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, kSettingsObject, kSettingsScript);
    ok = samplescript::WriteScriptFields(
        body, "skrimSpriteCollection",
        {{"legacyReferences", samplescript::ReferenceArray({kSettingsObject, kReportObject})},
         {"maxTextureWidth", samplescript::Int(2048)},
         {"maxTextureHeight", samplescript::Int(2048)},
         {"maxAtlasSize", samplescript::Int(2048)},
         {"sourceSprites", samplescript::RecordArray("skrimSourceSprite", {source("fish"), source("shell"), source("weed")})},
         {"legacyTargetHeight", samplescript::Int(640)},
         {"legacyTargetOrthoSize", samplescript::Float(10.0f)},
         {"invertedLegacyFlag", samplescript::Int(1)},
         {"formatVersion", samplescript::Int(1)}});
    return body.Bytes();
}
} // namespace

bool WriteSpriteLegacyLevel(const std::string& path)
{
    bool settingsOk = false;
    const std::vector<uint8_t> settings = SettingsBody(settingsOk);
    if (!settingsOk)
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sprite Legacy Camera", {{kTransformClass, kCameraTransform},
                                                                              {kCameraClass, kCamera},
                                                                              {kBehaviourClass, kHelperBehaviour}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    file.AddObject(kCamera, kCameraClass, OrthographicCameraBody());
    file.AddObject(kHelperBehaviour, kBehaviourClass, HelperBody());
    file.AddObject(kHelperScript, kScriptClass, samplesprites::ToolkitScriptBody("skrimPixelPerfectHelper"));
    file.AddObject(kSettingsObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(kSettingsName, {{kTransformClass, kSettingsTransform},
                                                                     {kBehaviourClass, kSettingsBehaviour}}));
    file.AddObject(kSettingsTransform, kTransformClass, samplesprites::PlacedTransformBody(kSettingsObject, 0, 0, 0));
    file.AddObject(kSettingsBehaviour, kBehaviourClass, settings);
    file.AddObject(kSettingsScript, kScriptClass, samplesprites::ToolkitScriptBody("skrimSpriteCollection"));
    file.AddObject(kReportObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sprite Legacy Report", {{kTransformClass, kReportTransform},
                                                                              {kBehaviourClass, kReportBehaviour}}));
    file.AddObject(kReportTransform, kTransformClass, samplesprites::PlacedTransformBody(kReportObject, 0, 0, 0));
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, kReportObject, kReportScript);
    report.PPtr(0, kSettingsBehaviour);
    file.AddObject(kReportBehaviour, kBehaviourClass, report.Bytes());
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteLegacyReport"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplespritelegacy
