#include "Tools/SampleBundle/SamplePeriphery.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Panels/PanelPaths.h"
#include "Game/Shell/SmallSceneScripts.h"
#include "Tools/SampleBundle/SampleEngineSprites.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleSpriteRenderers.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableTree.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleperiphery
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;

const char* const kPeripheryClasses[] = {"SamplePeripheryCycler", "TiltFromHeading",   "BoltSegment",
                                         "LightningBolt",         "LightningEmitter",  "FpsDisplay",
                                         "ShakeTweener",          "EffectRenderQueue", "ViewportFitCamera",
                                         "FixedTextLabel"};
constexpr int32_t kPeripheryTextureClass = 28;
constexpr int32_t kPeripherySpriteClass = 213;
constexpr int32_t kPeripheryGUILayerClass = 92;
constexpr int32_t kPeripheryGUITextClass = 132;
constexpr int32_t kPeripherySpriteRendererClass = 212;
// The level's second external file, after the main data: the built-in resources (the default sprite material).
constexpr int32_t kPeripheryBuiltinFile = 2;
constexpr int16_t kPeripheryUpperLeft = 0;
// The pieces are white: the bolts colour them as they fade.
constexpr float kBoltTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kShakerTint[4] = {1.0f, 0.55f, 0.1f, 1.0f};
constexpr float kEffectTint[4] = {0.3f, 0.8f, 1.0f, 1.0f};
constexpr int32_t kPeripheryBehaviourClass = 114;
constexpr int32_t kPeripheryCameraClass = 20;
constexpr int32_t kPeripheryAudioSourceClass = 82;
constexpr int16_t kPeripheryMainCameraTag = 5;
// The level's own objects start above the main data's local IDs it refers to.
constexpr int32_t kPeripheryFirstLocalID = 20;
// The tone: the sound table's first short sound.
constexpr int32_t kToneClip = samplesounds::kFirstGameSoundLocalID + 1;
constexpr float kPeripheryClear[3] = {0.08f, 0.1f, 0.18f};
constexpr uint32_t kSparkColour = 0xff40d0ffu;

// The pool: named, verbose (its spawn and despawn lines show the level at work), no configured stocks.
std::vector<uint8_t> PeripheryPoolBody(const TableNode& owner)
{
    ObjectBodyWriter body;
    sampletable::AddTableBehaviourHeader(body, owner.gameObject, sampletable::kSpawnPoolScript);
    body.String(kPoolName);
    for (bool flag : {false, false, false, false, true})  // reset scale, inherit layer, keep parent, persist, verbose
        body.Bool(flag).Align();
    body.Int32(0);
    body.Float(300.0f);  // particle wait limit
    return body.Bytes();
}
// The bolt's pixels, bottom row first: white, its alpha falling off from the cap's round end (a half disc whose
// flat side meets the middle) and from the middle's centre line.
std::vector<uint8_t> BoltPixels()
{
    const int width = 2 * kBoltPiece, height = kBoltPiece;
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    const float half = kBoltPiece / 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float dy = float(y) + 0.5f - half;
            const float distance = x < kBoltPiece ? std::hypot(float(x) + 0.5f - float(kBoltPiece), dy) : std::fabs(dy);
            const float alpha = std::clamp(1.2f * (1.0f - distance / half), 0.0f, 1.0f);
            pixels[(size_t(y) * width + size_t(x)) * 4 + 3] = uint8_t(std::lround(alpha * 255.0f));
        }
    return pixels;
}

std::vector<uint8_t> EnabledComponentBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    return body.Bytes();
}

// The readout's text in the upper left, in the built-in font at its own size, white until the script colours it.
std::vector<uint8_t> FpsTextBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.String("-- FPS").Align();
    body.Int16(kPeripheryUpperLeft).Int16(0);
    body.Float(0.0f).Float(0.0f);  // no pixel offset
    body.Float(1.0f).Float(4.0f);  // line spacing, tab size
    body.PPtr(0, 0).PPtr(0, 0);    // the default font and its material
    body.Int32(28).Int32(0);
    body.UInt32Value(0xFFFFFFFFu);
    body.Bool(true).Bool(true).Align();
    return body.Bytes();
}

samplescript::FieldValue PointValue(const float (&point)[2])
{
    return [&point](ObjectBodyWriter& body) { body.Float(point[0]).Float(point[1]); };
}

samplescript::FieldValue Reference(const int32_t& localID)
{
    return [&localID](ObjectBodyWriter& body) { body.PPtr(0, localID); };
}

// A segment (three sprite pieces under a BoltSegment), a bolt that copies it and the emitter that copies the bolt.
void AddLightning(TableTree& tree, TableNode& templates)
{
    TableNode& segment = tree.Add("BoltSegment", &templates);
    TableNode* pieces[3] = {};
    const char* const names[3] = {"StartCap", "Middle", "EndCap"};
    for (int i = 0; i < 3; ++i)
    {
        pieces[i] = &tree.Add(names[i], &segment);
        const int32_t sprite = i == 1 ? kBoltMiddleSprite : kBoltCapSprite;
        tree.With(*pieces[i], kPeripherySpriteRendererClass, [sprite](const TableNode& owner) {
            return samplespriterenderers::SpriteRendererBody(owner.gameObject, kPeripheryBuiltinFile, 0, sprite, kBoltTint);
        });
    }
    tree.With(segment, kPeripheryBehaviourClass, [pieces](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kBoltSegmentScript, "BoltSegment",
                                             {{"Thickness", samplescript::Float(1.0f)},
                                              {"StartCap", Reference(pieces[0]->gameObject)},
                                              {"Middle", Reference(pieces[1]->gameObject)},
                                              {"EndCap", Reference(pieces[2]->gameObject)}});
    });
    TableNode& bolt = tree.Add("Bolt", &templates);
    tree.With(bolt, kPeripheryBehaviourClass, [&segment](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kLightningBoltScript, "LightningBolt",
                                             {{"SegmentPrefab", Reference(segment.gameObject)}});
    });
    TableNode& emitter = tree.Add("Lightning", nullptr);
    tree.Add("Bolts", &emitter);
    tree.With(emitter, kPeripheryBehaviourClass, [&bolt](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kLightningEmitterScript, "LightningEmitter",
                                             {{"BoltPrefab", Reference(bolt.gameObject)},
                                              {"PoolSize", samplescript::Int(30)},
                                              {"Source", PointValue(kBoltSource)},
                                              {"Target", PointValue(kBoltTarget)}});
    });
}
// A sprite of the bolt's on the node, tinted, scaled and laid flat on the ground.
void AddGlow(TableTree& tree, TableNode& node, int32_t sprite, const float (&tint)[4], float scale)
{
    node.euler = {90.0f, 0.0f, 0.0f};
    node.scale = {scale, scale, 1.0f};
    tree.With(node, kPeripherySpriteRendererClass, [sprite, &tint](const TableNode& owner) {
        return samplespriterenderers::SpriteRendererBody(owner.gameObject, kPeripheryBuiltinFile, 0, sprite, tint);
    });
}

// The shaker (played by the cycler), the effect with two children and the fitted camera with its markers.
void AddSceneEffects(TableTree& tree, TableNode& camera, TableNode*& shakerOut, TableNode*& effectOut)
{
    TableNode& shaker = tree.Add("Shaker", nullptr, kShakerRest[0], 0.0f, kShakerRest[1]);
    AddGlow(tree, shaker, kBoltMiddleSprite, kShakerTint, 3.0f);
    tree.With(shaker, kPeripheryBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kShakeTweenerScript, "ShakeTweener",
                                             {{"duration", samplescript::Float(0.4f)},
                                              {"Amplitude", samplescript::Float(0.5f)}});
    });
    shakerOut = &shaker;

    TableNode& effect = tree.Add("Effect", nullptr, 3.0f, 0.0f, 3.0f);
    for (float x : {-0.6f, 0.6f})
    {
        TableNode& child = tree.Add("EffectGlow", &effect, x, 0.0f, 0.0f);
        AddGlow(tree, child, kBoltCapSprite, kEffectTint, 2.0f);
    }
    tree.With(effect, kPeripheryBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kEffectRenderQueueScript, "EffectRenderQueue",
                                             {{"RenderQueue", samplescript::Int(3500)}});
    });
    effectOut = &effect;

    TableNode& topLeft = tree.Add("FitTopLeft", nullptr, kFitTopLeft[0], 0.0f, kFitTopLeft[1]);
    TableNode& bottomRight = tree.Add("FitBottomRight", nullptr, kFitBottomRight[0], 0.0f, kFitBottomRight[1]);
    TableNode& fit = tree.Add("FitCamera", nullptr, 0.0f, 100.0f, -5.0f);
    fit.euler = {90.0f, 0.0f, 0.0f};
    tree.With(fit, kPeripheryCameraClass, [](const TableNode& owner) {
        return sampletable::TableSceneCameraBody(owner.gameObject, 1.0f, kFitClear, true, -0.5f);  // under the UI
    });
    tree.With(fit, kPeripheryBehaviourClass, [&camera, &topLeft, &bottomRight](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kViewportFitScript, "ViewportFitCamera",
                                             {{"referenceCamera", Reference(camera.components[0].localID)},
                                              {"topLeftMarker", Reference(topLeft.transform)},
                                              {"bottomRightMarker", Reference(bottomRight.transform)},
                                              {"sizeFactor", samplescript::Float(1.0f)}});
    });
}
// The notice panel, switched off in the panel container: a plate with its three lines and a close button (the
// panel loader finds it there and gives it its behaviour).
void AddNoticePanel(TableTree& tree, TableNode& root)
{
    TableNode* panels = &root;
    for (TableNode* child : root.children)
        if (child->name == PanelPaths::kContainer)
            panels = child;
    TableNode& panel = sampletable::LobbyPanel(tree, *panels, NoticePanel::kPrefabName, kNoticeAt[0], kNoticeAt[1], 20, false);
    sampletable::AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, kNoticeWidth, kNoticeHeight, 1, kNoticePlate);
    sampletable::AddTableLabel(tree, panel, NoticePanel::kTitleLabel, 0.0f, 55.0f, "", 560, 36, 3);
    sampletable::AddTableLabel(tree, panel, NoticePanel::kBodyLabel, 0.0f, 0.0f, "", 600, 28, 3);
    sampletable::AddTableLabel(tree, panel, NoticePanel::kFooterLabel, 0.0f, -55.0f, "", 560, 28, 3);
    sampletable::LobbyButton(tree, panel, NoticePanel::kCloseButton, float(kNoticeWidth) / 2.0f - 30.0f,
                             float(kNoticeHeight) / 2.0f - 30.0f, 40, 40, 3, "X");
}

// A UI root over the level (its camera clears only the depth) with the fixed label near the top and the notice
// panel in its container; the root.
TableNode& AddFixedLabel(TableTree& tree)
{
    TableNode* uiCamera = nullptr;
    TableNode& root = sampletable::TableUIRoot(tree, "UICamera", nullptr, &uiCamera);
    AddNoticePanel(tree, root);
    TableNode& fixed = tree.Add("FixedLabel", &root, kFixedLabelAt[0], kFixedLabelAt[1], 0.0f);
    TableNode& label = tree.Add(FixedTextLabel::kLabelChild, &fixed);
    tree.With(label, kPeripheryBehaviourClass,
              [](const TableNode& owner) { return sampletable::TableLabelBody(owner.gameObject, "", 400, 48, 10); });
    tree.With(fixed, kPeripheryBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kFixedTextScript, "FixedTextLabel");
    });
    return root;
}
} // namespace

void AddPeripheryScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kCyclerScript, kPeripheryClasses, std::size(kPeripheryClasses));
}

bool AddBoltSprites(SerializedFileWriter& file)
{
    std::vector<uint8_t> texture;
    if (!sampleenginesprites::TextureBody("BoltTexture", 2 * kBoltPiece, kBoltPiece, BoltPixels(), texture))
        return false;
    file.AddObject(kBoltTexture, kPeripheryTextureClass, texture);
    file.AddObject(kBoltCapSprite, kPeripherySpriteClass,
                   sampleenginesprites::QuadSpriteBody("BoltCap", kBoltTexture, Rectf(0, 0, kBoltPiece, kBoltPiece), 100.0f));
    file.AddObject(kBoltMiddleSprite, kPeripherySpriteClass,
                   sampleenginesprites::QuadSpriteBody("BoltMiddle", kBoltTexture,
                                                       Rectf(kBoltPiece, 0, kBoltPiece, kBoltPiece), 100.0f));
    return true;
}

bool AddPeripheryLevel(SerializedFileWriter& file, int32_t mainDataFile)
{
    file.AddExternal("library/orvel default resources");  // kPeripheryBuiltinFile
    std::vector<int32_t> ids = sampletable::TableMainDataIDs();
    for (int32_t id : sampleuiscene::UISceneLocalIDRange(kCyclerScript, kLastPeripheryScript))
        ids.push_back(id);
    ids.push_back(kToneClip);
    for (int32_t id : {kBoltCapSprite, kBoltMiddleSprite})
        ids.push_back(id);
    const ObjectBodyExternalIDs mainData(ids, mainDataFile);
    TableTree tree;
    TableNode& camera = tree.Add("PeripheryCamera", nullptr, 0.0f, 100.0f, 0.0f);
    camera.euler = {90.0f, 0.0f, 0.0f};
    camera.tag = kPeripheryMainCameraTag;
    tree.With(camera, kPeripheryCameraClass,
              [](const TableNode& owner) {
                  return sampletable::TableSceneCameraBody(owner.gameObject, kPeripheryViewHalfHeight, kPeripheryClear);
              });
    tree.With(camera, kPeripheryGUILayerClass, [](const TableNode& owner) { return EnabledComponentBody(owner.gameObject); });

    // The templates the pool copies, under a switched-off holder: they are on themselves, so their copies are.
    TableNode& templates = tree.Add("PeripheryTemplates", nullptr);
    templates.active = false;
    TableNode& tone = tree.Add("Tone", &templates);
    tree.With(tone, kPeripheryAudioSourceClass,
              [](const TableNode& owner) { return samplesounds::AudioSourceBody(owner.gameObject, kToneClip, false, false, 0.0f); });
    TableNode& sparks = tree.Add("Sparks", &templates);
    sampleparticles::AddBurstParticles(tree, sparks, kSparkColour, 0.5f, 40);
    TableNode& marker = tree.Add("Marker", &templates);
    AddLightning(tree, templates);

    TableNode& pool = tree.Add(kPoolName, nullptr);
    tree.With(pool, kPeripheryBehaviourClass, PeripheryPoolBody);
    TableNode& tilted = tree.Add("Tilted", nullptr);
    tree.With(tilted, kPeripheryBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kTiltScript, "TiltFromHeading");
    });
    TableNode* shaker = nullptr;
    TableNode* effect = nullptr;
    AddSceneEffects(tree, camera, shaker, effect);
    TableNode& uiRoot = AddFixedLabel(tree);
    TableNode& cycler = tree.Add("PeripheryCycler", nullptr);
    tree.With(cycler, kPeripheryBehaviourClass, [&pool, &tone, &sparks, &marker, &tilted, shaker, effect, &uiRoot](const TableNode& owner) {
        return sampletable::TableToolkitBody(
            owner.gameObject, kCyclerScript, "SamplePeripheryCycler",
            {{"pool", [&pool](ObjectBodyWriter& body) { body.PPtr(0, pool.Component(0)); }},
             {"tone", [&tone](ObjectBodyWriter& body) { body.PPtr(0, tone.Component(0)); }},
             {"sparks", [&sparks](ObjectBodyWriter& body) { body.PPtr(0, sparks.Component(0)); }},
             {"marker", [&marker](ObjectBodyWriter& body) { body.PPtr(0, marker.transform); }},
             {"tilted", [&tilted](ObjectBodyWriter& body) { body.PPtr(0, tilted.transform); }},
             {"shaker", Reference(shaker->components[1].localID)},
             {"effect", Reference(effect->components[0].localID)},
             {"uiRoot", Reference(uiRoot.components[0].localID)}});
    });
    // The readout at the view's upper left corner (a GUI text places itself by its position in the view).
    TableNode& readout = tree.Add("FrameRate", nullptr, 0.02f, 0.98f, 0.0f);
    tree.With(readout, kPeripheryGUITextClass, [](const TableNode& owner) { return FpsTextBody(owner.gameObject); });
    tree.With(readout, kPeripheryBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kFpsDisplayScript, "FpsDisplay",
                                             {{"updateInterval", samplescript::Float(0.5f)}});
    });
    tree.Write(file, kPeripheryFirstLocalID);
    return sampletable::TableBodiesComplete();
}
} // namespace sampleperiphery
