#include "Tools/SampleBundle/SampleSpriteLegacy.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSounds.h"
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
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kClipClass = 83;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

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
    kButtonScript = 4315,
    kAtlasText = 4316,
    kButtonMaterial = 4317,
    kCollectionObject = 4318,
    kCollectionTransform = 4319,
    kCollection = 4320,
    kTapObject = 4321,  // its transform, filter, renderer, sprite and button follow
    kBlockedObject = 4327,
    kPaneObject = 4333,
    kPaneTransform = 4334,
    kPaneCollider = 4335,
    kDownClip = 4336,
    kUpClip = 4337,
    kPressedClip = 4338,
};
constexpr int32_t kButtonParts = 6;
enum : int32_t
{
    kUpSprite,
    kDownSprite,
    kPressedSprite
};
constexpr const char* kSpriteNames[3] = {"legacy_up", "legacy_down", "legacy_pressed"};
constexpr float kButtonDepth = 10.0f, kPaneDepth = 6.0f;  // from the camera

// Three squares of 8 texels side by side: up, down, pressed; each sprite spans its square's inner 5 texels.
std::vector<uint8_t> ButtonAtlasPNG()
{
    constexpr int kSquare = 8;
    Image image(3 * kSquare, kSquare, kTexFormatRGBA32);
    const uint8_t* colors[3] = {kUpColor, kDownColor, kPressedColor};
    for (int i = 0; i < 3; ++i)
    {
        PixelImage square = image.GetSubImage(i * kSquare, 0, kSquare, kSquare);
        square.ClearImage(ColorRGBA32(colors[i][0], colors[i][1], colors[i][2], 255));
    }
    return samplesprites::EncodedPNG(image);
}

std::vector<samplesprites::CollectionSprite> ButtonSprites()
{
    std::vector<samplesprites::CollectionSprite> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back({kSpriteNames[i], (8.0f * float(i) + 1.5f) / 24.0f, 1.5f / 8.0f, (8.0f * float(i) + 6.5f) / 24.0f,
                           6.5f / 8.0f, 1.0f, 1.0f, 1.0f / 5.0f});
    return sprites;
}

std::vector<uint8_t> ClickClipBody(const char* name, float frequency)
{
    constexpr int32_t kRate = 22050;
    const std::vector<float> frames = synth::Tone(frequency, 0.4f, kRate, 1, kRate / 12);
    return samplesounds::AudioClipBody(name, audio::kTypeWav, synth::EncodeWav(frames, 1, kRate, synth::kWavPcm16));
}

// A deprecated button's fields: its sprite names and ids unknown until it starts, a scale of 1.1 for 0.05 s, the
// pressed sprite held 0.3 s; the tap button also clicks, sends its message to the report and has sounds.
std::vector<uint8_t> ButtonBody(int32_t gameObject, bool tap, bool& ok)
{
    samplescript::FieldValues values = {
        {"downSpriteName", [](ObjectBodyWriter& body) { body.String(kSpriteNames[kDownSprite]); }},
        {"upSpriteName", [](ObjectBodyWriter& body) { body.String(kSpriteNames[kUpSprite]); }},
        {"pressedSpriteName", [](ObjectBodyWriter& body) { body.String(kSpriteNames[kPressedSprite]); }},
        {"downSpriteId", samplescript::Int(-1)},
        {"upSpriteId", samplescript::Int(-1)},
        {"pressedSpriteId", samplescript::Int(-1)},
        {"pressScale", samplescript::Float(1.1f)},
        {"scaleDuration", samplescript::Float(0.05f)},
        {"pressedHoldTime", samplescript::Float(0.3f)}};
    if (tap)
    {
        values["downSound"] = [](ObjectBodyWriter& body) { body.PPtr(0, kDownClip); };
        values["upSound"] = [](ObjectBodyWriter& body) { body.PPtr(0, kUpClip); };
        values["pressedSound"] = [](ObjectBodyWriter& body) { body.PPtr(0, kPressedClip); };
        values["messageTarget"] = [](ObjectBodyWriter& body) { body.PPtr(0, kReportObject); };
        values["messageName"] = [](ObjectBodyWriter& body) { body.String(kClickMessage); };
    }
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kButtonScript);
    ok = samplescript::WriteScriptFields(body, "skrimButton", values) && ok;
    return body.Bytes();
}

// A button's object under the camera: transform, mesh filter, renderer, the sprite (up) and the button.
void AddButton(SerializedFileWriter& file, int32_t id, const char* name, float x, bool tap, bool& ok)
{
    file.AddObject(id, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(name, {{kTransformClass, id + 1},
                                                            {kMeshFilterClass, id + 2},
                                                            {kMeshRendererClass, id + 3},
                                                            {kBehaviourClass, id + 4},
                                                            {kBehaviourClass, id + 5}}));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, x, 0, kButtonDepth, {}, kCameraTransform));
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kButtonMaterial));
    file.AddObject(id + 4, kBehaviourClass, samplesprites::SpriteBody(id, kCollection, kUpSprite, kButtonSide));
    file.AddObject(id + 5, kBehaviourClass, ButtonBody(id, tap, ok));
}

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
    // The toolkit's collection and sprite script assets, at the local IDs the sprite bodies name.
    file.AddObject(samplesprites::kCollectionScriptLocalID, kScriptClass,
                   samplesprites::ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(samplesprites::kSpriteScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimSprite"));
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sprite Legacy Camera", {{kTransformClass, kCameraTransform},
                                                                              {kCameraClass, kCamera},
                                                                              {kBehaviourClass, kHelperBehaviour}}));
    file.AddObject(kCameraTransform, kTransformClass,
                   samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10,
                                                      {kTapObject + 1, kBlockedObject + 1, kPaneTransform}));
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
    bool ok = samplescript::WriteScriptFields(
        report, "SampleSpriteLegacyReport",
        {{"buildSettings", [](ObjectBodyWriter& body) { body.PPtr(0, kSettingsBehaviour); }},
         {"tapButton", [](ObjectBodyWriter& body) { body.PPtr(0, kTapObject + kButtonParts - 1); }},
         {"blockedButton", [](ObjectBodyWriter& body) { body.PPtr(0, kBlockedObject + kButtonParts - 1); }}});
    file.AddObject(kReportBehaviour, kBehaviourClass, report.Bytes());
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteLegacyReport"));
    // The buttons' collection: its atlas, its material over the main data's sprite shader.
    const std::vector<uint8_t> png = ButtonAtlasPNG();
    if (png.empty())
        return false;
    file.AddObject(kButtonScript, kScriptClass, samplesprites::ToolkitScriptBody("skrimButton"));
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("LegacyButtonsAtlas", png));
    file.AddObject(kButtonMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("LegacyButtons", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("LegacyButtons", {{kTransformClass, kCollectionTransform},
                                                                       {kBehaviourClass, kCollection}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    file.AddObject(kCollection, kBehaviourClass,
                   samplesprites::CollectionBody(kCollectionObject, "LegacyButtons", ButtonSprites(), kAtlasText, kButtonMaterial));
    AddButton(file, kTapObject, kTapButtonName, kTapButtonX, true, ok);
    AddButton(file, kBlockedObject, kBlockedButtonName, kBlockedButtonX, false, ok);
    // The pane: a collider without a picture between the camera and the second button.
    file.AddObject(kPaneObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Glass Pane", {{kTransformClass, kPaneTransform},
                                                                    {kBoxColliderClass, kPaneCollider}}));
    file.AddObject(kPaneTransform, kTransformClass,
                   samplesprites::PlacedTransformBody(kPaneObject, kBlockedButtonX, 0, kPaneDepth, {}, kCameraTransform));
    file.AddObject(kPaneCollider, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(kPaneObject, 3.0f, 3.0f));
    file.AddObject(kDownClip, kClipClass, ClickClipBody("legacy_down", 440.0f));
    file.AddObject(kUpClip, kClipClass, ClickClipBody("legacy_up", 660.0f));
    file.AddObject(kPressedClip, kClipClass, ClickClipBody("legacy_pressed", 880.0f));
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace samplespritelegacy
