#include "Tools/SampleBundle/SampleSpriteKinds.h"

#include <array>
#include <iterator>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStack2D.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespritekinds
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
constexpr int32_t kBoxCollider2DClass = 61;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

// In the order the writer takes them (ascending).
enum : int32_t
{
    kClippedScript = 4700,
    kSlicedScript,
    kTiledScript,
    kFromTextureScript,
    kBatcherScript,
    kAnimationScript,
    kAnimatorScript,
    kAttachScript,
    kReportScript,
    kAtlasText,
    kMaterial,
    kCollectionObject,
    kCollectionTransform,
    kCollection,
    kDotAtlasText,
    kDotMaterial,
    kDotCollectionObject,
    kDotCollectionTransform,
    kDotCollection,
    kPackerAtlasText,
    kPackerTextAsset,
    kCameraObject,
    kCameraTransform,
    kCamera,
    kBarObject,  // transform, filter, renderer, clipped sprite
    kPanelObject = kBarObject + 5,  // transform, filter, renderer, box collider, sliced sprite
    kFloorObject = kPanelObject + 6,  // transform, filter, renderer, 2D box collider, tiled sprite
    kTextureSpriteObject = kFloorObject + 6,  // transform, filter, renderer, sprite from texture
    kBatchObject = kTextureSpriteObject + 5,  // transform, filter, renderer, batcher
    kFishObject = kBatchObject + 5,  // transform, filter, renderer, sprite, animation, animator, attach points
    kFinObject = kFishObject + 8,  // transform
    kMarkerObject = kFinObject + 2,  // transform, filter, renderer, sprite
    kBoxedObject = kMarkerObject + 5,  // transform, filter, renderer, sprite
    kOutlinedObject = kBoxedObject + 5,  // transform, filter, renderer, sprite
    kReportObject = kOutlinedObject + 5,  // transform, report
    kLastLocalID = kReportObject + 2,
};
static_assert(kLastLocalID <= 4799, "the level's own local IDs end at 4799");

// The main atlas is one row of sprites, each centred in the 32 rows, so that its texture coordinates do not
// depend on which way the rows run.
constexpr int kAtlasWidth = 256, kAtlasHeight = 32;
enum : int32_t
{
    kBarSprite,
    kPanelSprite,
    kTileSprite,
    kBoxedSprite,
    kOutlinedSprite,
    kFishASprite,
    kFishBSprite,
    kMarkerSprite,
    kDotASprite,
};
struct AtlasSprite
{
    const char* name;
    int x, width, height;
    float texel;
    std::array<uint8_t, 3> color;
};
const AtlasSprite kAtlasSprites[] = {
    {"bar", 0, 32, 8, kBarWidth / 32, {kBarColor[0], kBarColor[1], kBarColor[2]}},
    {"panel", 40, 24, 24, kPanelTexel, {kPanelCentreColor[0], kPanelCentreColor[1], kPanelCentreColor[2]}},
    {"tile", 72, 32, 32, kFloorTexel, {kTileColor[0], kTileColor[1], kTileColor[2]}},
    {"boxed", 112, 16, 16, 0.05f, {90, 170, 230}},
    {"outlined", 136, 16, 16, 0.05f, {150, 90, 220}},
    {"fish_a", 160, 16, 16, 0.0625f, {250, 160, 60}},
    {"fish_b", 184, 16, 16, 0.0625f, {250, 200, 120}},
    {"marker", 208, 4, 4, 0.05f, {255, 255, 255}},
    {"dot_a", 224, 16, 16, kBatchDot / 16, {kBatchColorA[0], kBatchColorA[1], kBatchColorA[2]}},
};

ColorRGBA32 Rgb(const uint8_t (&c)[3])
{
    return ColorRGBA32(c[0], c[1], c[2], 255);
}

std::vector<uint8_t> MainAtlasPNG()
{
    Image image(kAtlasWidth, kAtlasHeight, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(0, 0, 0, 0));
    for (const AtlasSprite& s : kAtlasSprites)
    {
        PixelImage cell = image.GetSubImage(s.x, (kAtlasHeight - s.height) / 2, s.width, s.height);
        cell.ClearImage(ColorRGBA32(s.color[0], s.color[1], s.color[2], 255));
    }
    // The panel's pale 8-pixel border round its blue centre, the tile's dark 2-pixel edge.
    const AtlasSprite& panel = kAtlasSprites[kPanelSprite];
    PixelImage border = image.GetSubImage(panel.x, (kAtlasHeight - panel.height) / 2, panel.width, panel.height);
    border.ClearImage(Rgb(kPanelBorderColor));
    image.GetSubImage(panel.x + 8, (kAtlasHeight - panel.height) / 2 + 8, 8, 8).ClearImage(Rgb(kPanelCentreColor));
    const AtlasSprite& tile = kAtlasSprites[kTileSprite];
    image.GetSubImage(tile.x, 0, tile.width, tile.height).ClearImage(Rgb(kTileEdgeColor));
    image.GetSubImage(tile.x + 2, 2, tile.width - 4, tile.height - 4).ClearImage(Rgb(kTileColor));
    return samplesprites::EncodedPNG(image);
}

std::vector<uint8_t> FlatPNG(int width, int height, const uint8_t (&color)[3])
{
    Image image(width, height, kTexFormatRGBA32);
    image.ClearImage(Rgb(color));
    return samplesprites::EncodedPNG(image);
}

// The packer sheet: a grey shell on the left, the white star square on the right.
std::vector<uint8_t> PackerSheetPNG()
{
    Image image(32, 16, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(120, 120, 120, 255));
    image.GetSubImage(16, 0, 16, 16).ClearImage(Rgb(kPackerStarColor));
    return samplesprites::EncodedPNG(image);
}

samplescript::FieldValue Vectors(const std::vector<std::array<float, 3>>& points)
{
    return [points](ObjectBodyWriter& body) {
        body.Int32(static_cast<int32_t>(points.size()));
        for (const auto& p : points)
            body.Float(p[0]).Float(p[1]).Float(p[2]);
    };
}

samplescript::FieldValue Points(const std::vector<std::array<float, 2>>& points)
{
    return [points](ObjectBodyWriter& body) {
        body.Int32(static_cast<int32_t>(points.size()));
        for (const auto& p : points)
            body.Float(p[0]).Float(p[1]);
    };
}

using samplescript::Reference;
using samplescript::Pair;

samplescript::FieldValue Text(const std::string& text)
{
    return [text](ObjectBodyWriter& body) { body.String(text); };
}

// A quad record centred on its pivot, over a sprite of an atlas of the given size.
samplescript::FieldValues QuadRecord(const AtlasSprite& s, int atlasWidth, int atlasHeight, int32_t material)
{
    const float w = float(s.width) * s.texel, h = float(s.height) * s.texel;
    const float uMin = float(s.x) / float(atlasWidth), uMax = float(s.x + s.width) / float(atlasWidth);
    const float vMin = float((atlasHeight - s.height) / 2) / float(atlasHeight);
    const float vMax = float((atlasHeight - s.height) / 2 + s.height) / float(atlasHeight);
    return {{"name", Text(s.name)},
            {"boundsData", Vectors({{0, 0, 0}, {w, h, 0}})},
            {"untrimmedBoundsData", Vectors({{0, 0, 0}, {w, h, 0}})},
            {"texelSize", Pair(s.texel, s.texel)},
            {"positions", Vectors({{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}})},
            {"uvs", Points({{uMin, vMin}, {uMax, vMin}, {uMin, vMax}, {uMax, vMax}})},
            {"indices", [](ObjectBodyWriter& body) { body.Int32(6).Int32(0).Int32(3).Int32(1).Int32(2).Int32(3).Int32(0); }},
            {"material", Reference(material)}};
}

samplescript::FieldValues AttachPoint(const char* name, float x, float y, float angle)
{
    return {{"name", Text(name)}, {"position", [x, y](ObjectBodyWriter& body) { body.Float(x).Float(y).Float(0); }},
            {"angle", samplescript::Float(angle)}};
}

// The main collection: the records above, the tile on 2D physics, "boxed" asking for a 3D box, "outlined" for
// 2D outlines, the fish frames with their attach points.
std::vector<samplescript::FieldValues> MainRecords()
{
    std::vector<samplescript::FieldValues> records;
    for (const AtlasSprite& s : kAtlasSprites)
        records.push_back(QuadRecord(s, kAtlasWidth, kAtlasHeight, kMaterial));
    records[kTileSprite]["physicsKind"] = samplescript::Int(1);
    records[kBoxedSprite]["colliderKind"] = samplescript::Int(2);
    records[kBoxedSprite]["colliderVertices"] = Vectors({{0, 0, 0}, {0.4f, 0.4f, 0.2f}});
    records[kOutlinedSprite]["physicsKind"] = samplescript::Int(1);
    records[kOutlinedSprite]["colliderKind"] = samplescript::Int(3);
    records[kOutlinedSprite]["polygonOutlines"] =
        samplescript::RecordArray("skrimColliderOutline", {{{"points", Points({{-0.4f, -0.4f}, {0.4f, -0.4f}, {0, 0.4f}})}}});
    records[kOutlinedSprite]["edgeOutlines"] =
        samplescript::RecordArray("skrimColliderOutline", {{{"points", Points({{-0.4f, 0.5f}, {0.4f, 0.5f}})}}});
    records[kFishASprite]["attachPoints"] = samplescript::RecordArray(
        "skrimAttachPointInfo", {AttachPoint("fin", kFinA[0], kFinA[1], 0), AttachPoint("eye", 0.3f, 0.2f, 0)});
    records[kFishBSprite]["attachPoints"] = samplescript::RecordArray(
        "skrimAttachPointInfo", {AttachPoint("fin", kFinB[0], kFinB[1], 30), AttachPoint("eye", 0.3f, 0.1f, 0)});
    return records;
}

std::vector<uint8_t> CollectionBody(int32_t gameObject, const char* name, const std::vector<samplescript::FieldValues>& records,
                                    int32_t atlas, int32_t material, bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, samplesprites::kCollectionScriptLocalID);
    ok = samplescript::WriteScriptFields(body, "skrimSpriteCollectionData",
                                         {{"formatVersion", samplescript::Int(3)},
                                          {"materialIdsResolved", samplescript::Flag(true)},
                                          {"instanceMaterials", samplescript::Flag(true)},
                                          {"sprites", samplescript::RecordArray("skrimSpriteInfo", records)},
                                          {"material", Reference(material)},
                                          {"materials", samplescript::ReferenceArray({material})},
                                          {"pngTextures", samplescript::ReferenceArray({atlas})},
                                          {"pngTextureIndex", samplescript::IntArray(1, 0)},
                                          {"sourceAssetName", Text(name)},
                                          {"collectionName", Text(name)},
                                          {"invOrthoSize", samplescript::Float(1.0f)},
                                          {"halfTargetHeight", samplescript::Float(1.0f)}}) &&
         ok;
    return body.Bytes();
}

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className, const samplescript::FieldValues& values,
                               bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

samplescript::FieldValues SpriteFields(int32_t collection, int32_t spriteId)
{
    return {{"collection", Reference(collection)},
            {"color", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1).Float(1); }},
            {"scale", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1); }},
            {"spriteId", samplescript::Int(spriteId)}};
}

// A drawn object: game object, transform, mesh filter, renderer, then its own components from id + 4 on.
void AddDrawnObject(SerializedFileWriter& file, int32_t id, const char* name, float x, float y,
                    const std::vector<std::pair<int32_t, int32_t>>& extra, const std::vector<int32_t>& children = {},
                    int32_t parent = 0)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kTransformClass, id + 1}, {kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}};
    components.insert(components.end(), extra.begin(), extra.end());
    file.AddObject(id, kGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, x, y, 0, children, parent));
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kMaterial));
}

// Orthographic, size 5, over a dark slate.
std::vector<uint8_t> CameraBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kCameraObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.12f).Float(0.14f).Float(0.18f).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(true).Align();
    body.Float(kOrthographicSize).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// Twelve dots in two rows of six, the first row of the main atlas's green dot, the second of the second
// collection's magenta one.
samplescript::FieldValue BatchEntries()
{
    std::vector<samplescript::FieldValues> entries;
    for (int i = 0; i < 12; ++i)
    {
        const bool second = i >= 6;
        const float x = float(i % 6) * kBatchStep, y = second ? -1.0f : 0.0f;
        entries.push_back({{"kind", samplescript::Int(1)},
                           {"entryName", Text("dot " + std::to_string(i))},
                           {"parentIndex", samplescript::Int(-1)},
                           {"spriteId", samplescript::Int(second ? 0 : kDotASprite)},
                           {"textSettingsIndex", samplescript::Int(-1)},
                           {"collection", Reference(second ? kDotCollection : kCollection)},
                           {"localRotation", [](ObjectBodyWriter& body) { body.Float(0).Float(0).Float(0).Float(1); }},
                           {"localPosition", [x, y](ObjectBodyWriter& body) { body.Float(x).Float(y).Float(0); }},
                           {"localScale", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1); }},
                           {"color", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1).Float(1); }},
                           {"meshScale", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1); }},
                           {"boxDepth", Pair(0, 1)},
                           // Into the batch: a translation, stored row by row.
                           {"toBatch", [x, y](ObjectBodyWriter& body) {
                                for (float value : {1.0f, 0.0f, 0.0f, x, 0.0f, 1.0f, 0.0f, y, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f})
                                    body.Float(value);
                            }}});
    }
    return samplescript::RecordArray("skrimBatchEntry", entries);
}

samplescript::FieldValue AnimationClips()
{
    auto frame = [](int32_t sprite) {
        return samplescript::FieldValues{{"collection", Reference(kCollection)}, {"spriteId", samplescript::Int(sprite)}};
    };
    return samplescript::RecordArray("skrimAnimationClip",
                                     {{{"name", Text("swim")},
                                       {"frames", samplescript::RecordArray("skrimAnimationFrame",
                                                                            {frame(kFishASprite), frame(kFishBSprite)})},
                                       {"fps", samplescript::Float(2.0f)},
                                       {"wrapMode", samplescript::Int(0)}}});
}
} // namespace

bool WriteSpriteKindsLevel(const std::string& path)
{
    bool ok = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(samplesprites::kCollectionScriptLocalID, kScriptClass,
                   samplesprites::ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(samplesprites::kSpriteScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimSprite"));
    const char* scripts[] = {"skrimClippedSprite", "skrimSlicedSprite", "skrimTiledSprite", "skrimSpriteFromTexture",
                             "skrimStaticSpriteBatcher", "skrimSpriteAnimation", "skrimSpriteAnimator",
                             "skrimSpriteAttachPoint"};
    for (int32_t i = 0; i < int32_t(std::size(scripts)); ++i)
        file.AddObject(kClippedScript + i, kScriptClass, samplesprites::ToolkitScriptBody(scripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteKindsReport"));

    const std::vector<uint8_t> atlas = MainAtlasPNG(), dots = FlatPNG(16, 16, kBatchColorB), sheet = PackerSheetPNG();
    if (atlas.empty() || dots.empty() || sheet.empty())
        return false;
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteKindsAtlas", atlas));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteKinds", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SpriteKinds", {{kTransformClass, kCollectionTransform},
                                                                     {kBehaviourClass, kCollection}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    file.AddObject(kCollection, kBehaviourClass,
                   CollectionBody(kCollectionObject, "SpriteKinds", MainRecords(), kAtlasText, kMaterial, ok));
    file.AddObject(kDotAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteKindsDotsAtlas", dots));
    file.AddObject(kDotMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteKindsDots", kMainDataFile));
    file.AddObject(kDotCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SpriteKindsDots", {{kTransformClass, kDotCollectionTransform},
                                                                         {kBehaviourClass, kDotCollection}}));
    file.AddObject(kDotCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kDotCollectionObject, 0, 0, 0));
    const AtlasSprite dot = {"dot_b", 0, 16, 16, kBatchDot / 16, {kBatchColorB[0], kBatchColorB[1], kBatchColorB[2]}};
    file.AddObject(kDotCollection, kBehaviourClass,
                   CollectionBody(kDotCollectionObject, "SpriteKindsDots", {QuadRecord(dot, 16, 16, kDotMaterial)},
                                  kDotAtlasText, kDotMaterial, ok));
    file.AddObject(kPackerAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteKindsSheet", sheet));
    {
        ObjectBodyWriter text;
        text.String("SpriteKindsSheetPacker").String(kPackerText).String("");
        file.AddObject(kPackerTextAsset, kTextAssetClass, text.Bytes());
    }

    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sprite Kinds Camera", {{kTransformClass, kCameraTransform},
                                                                             {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, -10));
    file.AddObject(kCamera, kCameraClass, CameraBody());

    // The clipped bar: its left half.
    AddDrawnObject(file, kBarObject, "Clipped Bar", kBarCentreX, kBarCentreY, {{kBehaviourClass, kBarObject + 4}});
    samplescript::FieldValues bar = SpriteFields(kCollection, kBarSprite);
    bar["clipBottomLeft"] = Pair(0, 0);
    bar["clipTopRight"] = Pair(0.5f, 1);
    file.AddObject(kBarObject + 4, kBehaviourClass, Behaviour(kBarObject, kClippedScript, "skrimClippedSprite", bar, ok));

    // The sliced panel with its box.
    AddDrawnObject(file, kPanelObject, "Sliced Panel", kPanelX, kPanelY,
                   {{kBoxColliderClass, kPanelObject + 4}, {kBehaviourClass, kPanelObject + 5}});
    file.AddObject(kPanelObject + 4, kBoxColliderClass, sampleuiscene::UISceneBoxColliderBody(kPanelObject, 1.0f, 1.0f));
    samplescript::FieldValues panel = SpriteFields(kCollection, kPanelSprite);
    panel["dimensions"] = Pair(200, 100);
    panel["anchor"] = samplescript::Int(0);
    for (const char* side : {"borderTop", "borderBottom", "borderLeft", "borderRight"})
        panel[side] = samplescript::Float(1.0f / 3.0f);
    panel["makeBoxCollider"] = samplescript::Flag(true);
    file.AddObject(kPanelObject + 5, kBehaviourClass, Behaviour(kPanelObject, kSlicedScript, "skrimSlicedSprite", panel, ok));

    // The tiled floor with its 2D box.
    AddDrawnObject(file, kFloorObject, "Tiled Floor", kFloorX, kFloorY,
                   {{kBoxCollider2DClass, kFloorObject + 4}, {kBehaviourClass, kFloorObject + 5}});
    file.AddObject(kFloorObject + 4, kBoxCollider2DClass, samplestack2d::BoxCollider2DBody(kFloorObject, 1.0f, 1.0f, false));
    samplescript::FieldValues floor = SpriteFields(kCollection, kTileSprite);
    floor["dimensions"] = Pair(80, 48);
    floor["anchor"] = samplescript::Int(0);
    floor["createBoxCollider"] = samplescript::Flag(true);
    file.AddObject(kFloorObject + 5, kBehaviourClass, Behaviour(kFloorObject, kTiledScript, "skrimTiledSprite", floor, ok));

    // The sprite from texture, given its texture by the report.
    AddDrawnObject(file, kTextureSpriteObject, "Texture Sprite", kTextureSpriteX, kTextureSpriteY,
                   {{kBehaviourClass, kTextureSpriteObject + 4}});
    file.AddObject(kTextureSpriteObject + 4, kBehaviourClass,
                   Behaviour(kTextureSpriteObject, kFromTextureScript, "skrimSpriteFromTexture", {}, ok));

    // The static batch.
    AddDrawnObject(file, kBatchObject, "Batch", kBatchX, kBatchY, {{kBehaviourClass, kBatchObject + 4}});
    file.AddObject(kBatchObject + 4, kBehaviourClass,
                   Behaviour(kBatchObject, kBatcherScript, "skrimStaticSpriteBatcher",
                             {{"formatVersion", samplescript::Int(3)},
                              {"entries", BatchEntries()},
                              {"batchFlags", samplescript::Int(1)},
                              {"batchScale", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1); }}},
                             ok));

    // The fish, its stored "fin" child and the marker under it.
    AddDrawnObject(file, kFishObject, "Fish", kFishX, kFishY,
                   {{kBehaviourClass, kFishObject + 4},
                    {kBehaviourClass, kFishObject + 5},
                    {kBehaviourClass, kFishObject + 6},
                    {kBehaviourClass, kFishObject + 7}},
                   {kFinObject + 1});
    file.AddObject(kFishObject + 4, kBehaviourClass, samplesprites::SpriteBody(kFishObject, kCollection, kFishASprite));
    file.AddObject(kFishObject + 5, kBehaviourClass,
                   Behaviour(kFishObject, kAnimationScript, "skrimSpriteAnimation", {{"clips", AnimationClips()}}, ok));
    file.AddObject(kFishObject + 6, kBehaviourClass,
                   Behaviour(kFishObject, kAnimatorScript, "skrimSpriteAnimator",
                             {{"library", Reference(kFishObject + 5)},
                              {"defaultClipId", samplescript::Int(0)},
                              {"playOnStart", samplescript::Flag(true)}},
                             ok));
    file.AddObject(kFishObject + 7, kBehaviourClass,
                   Behaviour(kFishObject, kAttachScript, "skrimSpriteAttachPoint",
                             {{"pointTransforms", samplescript::ReferenceArray({kFinObject + 1})}}, ok));
    file.AddObject(kFinObject, kGameObjectClass, samplesprites::GameObjectBodyWith("fin", {{kTransformClass, kFinObject + 1}}));
    file.AddObject(kFinObject + 1, kTransformClass,
                   samplesprites::PlacedTransformBody(kFinObject, 0, 0, 0, {kMarkerObject + 1}, kFishObject + 1));
    AddDrawnObject(file, kMarkerObject, "Fin Marker", 0, 0, {{kBehaviourClass, kMarkerObject + 4}}, {}, kFinObject + 1);
    file.AddObject(kMarkerObject + 4, kBehaviourClass, samplesprites::SpriteBody(kMarkerObject, kCollection, kMarkerSprite));

    // The collider records.
    AddDrawnObject(file, kBoxedObject, "Boxed", kBoxedX, kBoxedY, {{kBehaviourClass, kBoxedObject + 4}});
    file.AddObject(kBoxedObject + 4, kBehaviourClass, samplesprites::SpriteBody(kBoxedObject, kCollection, kBoxedSprite));
    AddDrawnObject(file, kOutlinedObject, "Outlined", kOutlinedX, kOutlinedY, {{kBehaviourClass, kOutlinedObject + 4}});
    file.AddObject(kOutlinedObject + 4, kBehaviourClass, samplesprites::SpriteBody(kOutlinedObject, kCollection, kOutlinedSprite));

    file.AddObject(kReportObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sprite Kinds Report", {{kTransformClass, kReportObject + 1},
                                                                             {kBehaviourClass, kReportObject + 2}}));
    file.AddObject(kReportObject + 1, kTransformClass, samplesprites::PlacedTransformBody(kReportObject, 0, 0, 0));
    file.AddObject(kReportObject + 2, kBehaviourClass,
                   Behaviour(kReportObject, kReportScript, "SampleSpriteKindsReport",
                             {{"panel", Reference(kPanelObject + 5)},
                              {"floor", Reference(kFloorObject + 5)},
                              {"fish", Reference(kFishObject + 4)},
                              {"finMarker", Reference(kMarkerObject + 1)},
                              {"textureSprite", Reference(kTextureSpriteObject + 4)},
                              {"packerText", Reference(kPackerTextAsset)},
                              {"packerSheet", Reference(kPackerAtlasText)}},
                             ok));
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace samplespritekinds
