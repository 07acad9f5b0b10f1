#include "Tools/SampleBundle/SampleTileMap.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/BitmapFont/BitmapFontPage.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStack2D.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletilemap
{
namespace
{
using samplescript::FieldValue;
using samplescript::FieldValues;

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kRigidbody2DClass = 50;
constexpr int32_t kBoxCollider2DClass = 61;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

// In the order the writer takes them (ascending).
enum : int32_t
{
    kMapScript = 8000,
    kDataScript,
    kFollowScript,
    kJumperScript,
    kSwitchScript,
    kReportScript,
    kAtlasText,
    kMaterial,
    kCollectionObject,  // game object, transform, collection, font
    kCollectionTransform,
    kCollection,
    kFont,
    kData,              // the map's settings asset
    kCameraObject,      // game object, transform, camera, follow camera
    kMapObject = kCameraObject + 4,  // game object, transform, map
    kCoinPrefab = kMapObject + 3,    // drawn (sprite), 2D trigger box
    kJumper = kCoinPrefab + 6,       // drawn (sprite), 2D body, 2D box, jumper, switch
    kScoreText = kJumper + 9,        // drawn (text mesh)
    kInstructionText = kScoreText + 5,  // drawn (text mesh)
    kReportObject = kInstructionText + 5,  // game object, transform, report
    kLastLocalID = kReportObject + 2,
};
static_assert(kLastLocalID <= 8499, "the level's own local IDs end at 8499");

// The atlas: 16-pixel tiles along the bottom row, 32 pixels apart, the font's page at the top.
constexpr int32_t kAtlasSide = 256, kTilePixels = 16, kTileStride = 32;
enum : int32_t
{
    kGroundSprite,
    kQuadrantSprite,
    kCoinSprite,
    kJumperReadySprite,
    kJumperWaitSprite,
    kSpriteCount
};
const char* const kSpriteNames[kSpriteCount] = {"ground", "quadrants", "coin", "jumper_ready", "jumper_wait"};
constexpr float kGlyphUnit = 1.0f / 40.0f;
constexpr int32_t kFontPixels = 24;

using samplescript::Reference;
using samplescript::Vector;
using samplescript::Pair;
using samplescript::Colour;

FieldValue Vectors(const std::vector<std::array<float, 3>>& points)
{
    return [points](ObjectBodyWriter& body) {
        body.Int32(int32_t(points.size()));
        for (const auto& p : points)
            body.Float(p[0]).Float(p[1]).Float(p[2]);
    };
}

FieldValue Ints(std::vector<int32_t> values)
{
    return [values](ObjectBodyWriter& body) {
        body.Int32(int32_t(values.size()));
        for (int32_t v : values)
            body.Int32(v);
    };
}

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className, const FieldValues& values, bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

bool DrawAtlas(std::vector<uint8_t>& png, std::vector<FieldValues>& glyphs, float& lineAdvance)
{
    std::u32string characters;
    for (char32_t c = 32; c < 127; ++c)
        characters.push_back(c);
    bitmapfont::Page page;
    std::string error;
    if (!bitmapfont::RenderPage(ORVEL_DEFAULT_FONT_FILE, kFontPixels, characters, kAtlasSide, page, error) ||
        page.height > kAtlasSide - 2 * kTilePixels)
    {
        fprintf(stderr, "orvel-sample-bundle: cannot render the tile map's font: %s\n", error.c_str());
        return false;
    }
    Image image(kAtlasSide, kAtlasSide, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(0, 0, 0, 0));
    const auto fill = [&image](int32_t sprite, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t (&c)[3]) {
        image.GetSubImage(sprite * kTileStride + x, y, w, h).ClearImage(ColorRGBA32(c[0], c[1], c[2], 255));
    };
    const uint8_t white[3] = {255, 255, 255};
    const int32_t half = kTilePixels / 2;
    fill(kGroundSprite, 0, 0, kTilePixels, kTilePixels, white);
    // Image row 0 is the picture's bottom, as the texture's v = 0.
    fill(kQuadrantSprite, 0, 0, half, half, kQuadrantLowerLeft);
    fill(kQuadrantSprite, half, 0, half, half, kQuadrantLowerRight);
    fill(kQuadrantSprite, 0, half, half, half, kQuadrantUpperLeft);
    fill(kQuadrantSprite, half, half, half, half, kQuadrantUpperRight);
    fill(kCoinSprite, 0, 0, kTilePixels, kTilePixels, kCoinColor);
    fill(kJumperReadySprite, 0, 0, kTilePixels, kTilePixels, kJumperReadyColor);
    fill(kJumperWaitSprite, 0, 0, kTilePixels, kTilePixels, kJumperWaitColor);
    for (int32_t y = 0; y < page.height; ++y)
    {
        uint8_t* row = image.GetRowPtr(kAtlasSide - 1 - y);
        for (int32_t x = 0; x < page.width; ++x)
        {
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = page.alpha[size_t(y) * size_t(page.width) + size_t(x)];
        }
    }
    png = samplesprites::EncodedPNG(image);
    glyphs.assign(128, FieldValues{});
    const float side = float(kAtlasSide);
    for (const bitmapfont::Glyph& g : page.glyphs)
    {
        if (g.code < 0 || g.code >= 128)
            continue;
        const float left = float(g.offsetX) * kGlyphUnit, top = float(page.pixelSize - g.offsetY) * kGlyphUnit;
        glyphs[size_t(g.code)] = {{"quadStart", Vector(left, top, 0)},
                                  {"quadEnd", Vector(left + float(g.width) * kGlyphUnit, top - float(g.height) * kGlyphUnit, 0)},
                                  {"uvStart", Vector(float(g.x) / side, 1.0f - float(g.y) / side, 0)},
                                  {"uvEnd", Vector(float(g.x + g.width) / side, 1.0f - float(g.y + g.height) / side, 0)},
                                  {"penAdvance", samplescript::Float(float(g.advance) * kGlyphUnit)}};
    }
    lineAdvance = float(page.pixelSize) * kGlyphUnit;
    return !png.empty();
}

// A unit quad centred on its pivot over the sprite's tile (its inner texels, so point filtering never reaches a
// neighbour), with a 2D box collider record of the whole tile.
FieldValues TileRecord(int32_t sprite)
{
    const float u0 = float(sprite * kTileStride + 1) / kAtlasSide, u1 = float(sprite * kTileStride + kTilePixels - 1) / kAtlasSide;
    const float v0 = 1.0f / kAtlasSide, v1 = float(kTilePixels - 1) / kAtlasSide;
    return {{"name", samplescript::Text(kSpriteNames[sprite])},
            {"boundsData", Vectors({{0, 0, 0}, {1, 1, 0}})},
            {"untrimmedBoundsData", Vectors({{0, 0, 0}, {1, 1, 0}})},
            {"texelSize", Pair(1.0f / kTilePixels, 1.0f / kTilePixels)},
            {"positions", Vectors({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}})},
            {"uvs", [=](ObjectBodyWriter& body) { body.Int32(4).Float(u0).Float(v0).Float(u1).Float(v0).Float(u0).Float(v1).Float(u1).Float(v1); }},
            {"indices", Ints({0, 3, 1, 2, 3, 0})},
            {"material", Reference(kMaterial)},
            {"physicsKind", samplescript::Int(1)},
            {"colliderKind", samplescript::Int(2)},
            {"colliderVertices", Vectors({{0, 0, 0}, {0.5f, 0.5f, 0.5f}})}};
}

bool AddCollectionAndFont(SerializedFileWriter& file, bool& ok)
{
    std::vector<uint8_t> png;
    std::vector<FieldValues> glyphs;
    float lineAdvance = 0.0f;
    if (!DrawAtlas(png, glyphs, lineAdvance))
        return false;
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("TileMapAtlas", png));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("TileMap", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("TileMapTiles", {{kTransformClass, kCollectionTransform},
                                                                      {kBehaviourClass, kCollection},
                                                                      {kBehaviourClass, kFont}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    std::vector<FieldValues> records;
    for (int32_t s = 0; s < kSpriteCount; ++s)
        records.push_back(TileRecord(s));
    file.AddObject(kCollection, kBehaviourClass,
                   Behaviour(kCollectionObject, samplesprites::kCollectionScriptLocalID, "skrimSpriteCollectionData",
                             {{"formatVersion", samplescript::Int(3)},
                              {"materialIdsResolved", samplescript::Flag(true)},
                              {"instanceMaterials", samplescript::Flag(true)},
                              {"sprites", samplescript::RecordArray("skrimSpriteInfo", records)},
                              {"material", Reference(kMaterial)},
                              {"materials", samplescript::ReferenceArray({kMaterial})},
                              {"pngTextures", samplescript::ReferenceArray({kAtlasText})},
                              {"pngTextureIndex", samplescript::IntArray(1, 0)},
                              {"sourceAssetName", samplescript::Text("TileMapTiles")},
                              {"collectionName", samplescript::Text("TileMapTiles")},
                              {"buildKey", samplescript::Int(1)},
                              {"invOrthoSize", samplescript::Float(1.0f)},
                              {"halfTargetHeight", samplescript::Float(1.0f)}},
                             ok));
    file.AddObject(kFont, kBehaviourClass,
                   Behaviour(kCollectionObject, samplesprites::kFontScriptLocalID, "skrimFontData",
                             {{"formatVersion", samplescript::Int(1)},
                              {"lineAdvance", samplescript::Float(lineAdvance)},
                              {"glyphTable", samplescript::RecordArray("skrimFontGlyph", glyphs)},
                              {"instanceMaterial", samplescript::Flag(true)},
                              {"sourceCollection", Reference(kCollection)},
                              {"baseMaterial", Reference(kMaterial)},
                              {"texelScale", Pair(kGlyphUnit, kGlyphUnit)}},
                             ok));
    return true;
}

std::vector<uint8_t> DataBody(bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, 0, kDataScript);
    std::vector<int32_t> prefabs(kSpriteCount, 0);
    prefabs[kCoinSprite] = kCoinPrefab;
    const FieldValues ground = {{"name", samplescript::Text("Ground")}, {"hash", samplescript::Int(1)},
                                {"useColor", samplescript::Flag(true)}, {"generateCollider", samplescript::Flag(true)},
                                {"z", samplescript::Float(0.1f)},      {"sortingLayerName", samplescript::Text("")}};
    const FieldValues decoration = {{"name", samplescript::Text("Decoration")}, {"hash", samplescript::Int(2)},
                                    {"useColor", samplescript::Flag(false)},    {"generateCollider", samplescript::Flag(false)},
                                    {"z", samplescript::Float(0.1f)},           {"sortingLayerName", samplescript::Text("")}};
    ok = samplescript::WriteScriptFields(body, "skrimTileMapData",
                                         {{"tileSize", Vector(1, 1, 0)},
                                          {"tileOrigin", Vector(-0.5f, -0.5f, 0)},
                                          {"tilePrefabs", samplescript::ReferenceArray(prefabs)},
                                          {"tileMapLayers", samplescript::RecordArray("skrimTileLayerInfo", {ground, decoration})}}) &&
         ok;
    return body.Bytes();
}

// One layer's stored chunks: two 32 x 32 chunks side by side, each cell's raw value from the function.
template <typename Cell>
FieldValues LayerRecord(int32_t hash, Cell cell)
{
    std::vector<FieldValues> chunks;
    for (int32_t cx = 0; cx < kMapWidth / kPartition; ++cx)
    {
        std::vector<int32_t> ids(size_t(kPartition * kPartition), -1);
        bool any = false;
        for (int32_t y = 0; y < kPartition; ++y)
            for (int32_t x = 0; x < kPartition; ++x)
            {
                const int32_t raw = cell(cx * kPartition + x, y);
                ids[size_t(y * kPartition + x)] = raw;
                any = any || raw != -1;
            }
        chunks.push_back({{"dirty", samplescript::Flag(true)}, {"spriteIds", Ints(any ? ids : std::vector<int32_t>{})}});
    }
    return {{"hash", samplescript::Int(hash)},
            {"spriteChannel", samplescript::Record("skrimTileSpriteChannel",
                                                   {{"chunks", samplescript::RecordArray("skrimTileSpriteChunk", chunks)}})},
            {"width", samplescript::Int(kMapWidth)},
            {"height", samplescript::Int(kMapHeight)},
            {"numColumns", samplescript::Int(kMapWidth / kPartition)},
            {"numRows", samplescript::Int(kMapHeight / kPartition)},
            {"divX", samplescript::Int(kPartition)},
            {"divY", samplescript::Int(kPartition)}};
}

// The corner gradient over the ground rows and one row above; every other corner keeps the clear colour.
FieldValue ColourChannel()
{
    std::vector<FieldValues> chunks;
    for (int32_t cx = 0; cx < kMapWidth / kPartition; ++cx)
    {
        std::vector<uint32_t> colours;
        for (int32_t y = 0; y <= kPartition; ++y)
            for (int32_t x = 0; x <= kPartition; ++x)
            {
                const float t = float(cx * kPartition + x) / float(kMapWidth);
                uint8_t c[3] = {255, 255, 255};
                if (y <= kGroundRows)
                    for (int k = 0; k < 3; ++k)
                        c[k] = uint8_t(float(kGradientLeft[k]) + (float(kGradientRight[k]) - float(kGradientLeft[k])) * t + 0.5f);
                colours.push_back(uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | 0xFF000000u);
            }
        chunks.push_back({{"colors",
                           [colours](ObjectBodyWriter& body) {
                               body.Int32(int32_t(colours.size()));
                               for (uint32_t c : colours)
                                   body.UInt32Value(c);
                           }},
                          {"dirty", samplescript::Flag(true)}});
    }
    return samplescript::Record("skrimTileColorChannel", {{"clearColor", [](ObjectBodyWriter& body) { body.Float(1).Float(1).Float(1).Float(1); }},
                                                          {"chunks", samplescript::RecordArray("skrimTileColorChunk", chunks)},
                                                          {"numColumns", samplescript::Int(kMapWidth / kPartition)},
                                                          {"numRows", samplescript::Int(kMapHeight / kPartition)},
                                                          {"divX", samplescript::Int(kPartition)},
                                                          {"divY", samplescript::Int(kPartition)}});
}

int32_t GroundCell(int32_t x, int32_t y)
{
    if (x == kCoinCellX && y == kCoinCellY)
        return kCoinSprite;
    return y < kGroundRows ? kGroundSprite : -1;
}

int32_t DecorationCell(int32_t x, int32_t y)
{
    const int32_t k = x - kDecorationFirstX;
    if (y != kDecorationY || k < 0 || k % 2 != 0 || k / 2 >= int32_t(std::size(kDecorationFlags)))
        return -1;
    return kQuadrantSprite | kDecorationFlags[k / 2];
}

void AddObject(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, float z,
               const std::vector<std::pair<int32_t, int32_t>>& components, const std::vector<int32_t>& children = {},
               int32_t parent = 0)
{
    std::vector<std::pair<int32_t, int32_t>> all = {{kTransformClass, id + 1}};
    all.insert(all.end(), components.begin(), components.end());
    file.AddObject(id, kGameObjectClass, samplesprites::GameObjectBodyWith(name, all));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, x, y, z, children, parent));
}

// A drawn object: game object, transform, filter, renderer, then its sprite or text at id + 4 and what follows.
void AddDrawn(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, float z,
              const std::vector<std::pair<int32_t, int32_t>>& extra, const std::vector<int32_t>& children = {},
              int32_t parent = 0)
{
    std::vector<std::pair<int32_t, int32_t>> components = {{kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}, {kBehaviourClass, id + 4}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddObject(file, id, name, x, y, z, components, children, parent);
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kMaterial));
}

void AddText(SerializedFileWriter& file, int32_t id, const char* name, float x, float y, int32_t parent, const char* text,
             bool& ok)
{
    AddDrawn(file, id, name, x, y, -0.5f, {}, {}, parent);
    const FieldValue settings = samplescript::Record("skrimTextMeshSettings", {{"formatVersion", samplescript::Int(1)},
                                                                               {"fontData", Reference(kFont)},
                                                                               {"content", samplescript::Text(text)},
                                                                               {"topColor", Colour(kTextColor)},
                                                                               {"bottomColor", Colour(kTextColor)},
                                                                               {"anchorPoint", samplescript::Int(4)},
                                                                               {"textScale", Vector(1, 1, 1)},
                                                                               {"capacity", samplescript::Int(64)}});
    file.AddObject(id + 4, kBehaviourClass,
                   Behaviour(id, samplesprites::kTextMeshScriptLocalID, "skrimTextMesh", {{"settings", settings}}, ok));
}
} // namespace

bool WriteTileMapLevel(const std::string& path)
{
    bool ok = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(samplesprites::kCollectionScriptLocalID, kScriptClass,
                   samplesprites::ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(samplesprites::kSpriteScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimSprite"));
    file.AddObject(samplesprites::kFontScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimFontData"));
    file.AddObject(samplesprites::kTextMeshScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimTextMesh"));
    const char* scripts[] = {"skrimTileMap", "skrimTileMapData", "skrimTileDemoFollowCamera", "skrimTileDemoJumper",
                             "skrimTileDemoBehaviourSwitch"};
    for (int32_t i = 0; i < int32_t(std::size(scripts)); ++i)
        file.AddObject(kMapScript + i, kScriptClass, samplesprites::ToolkitScriptBody(scripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleTileMapReport"));
    if (!AddCollectionAndFont(file, ok))
        return false;
    file.AddObject(kData, kBehaviourClass, DataBody(ok));

    AddObject(file, kCameraObject, "Tile Map Camera", kCameraX, kCameraY, -10,
              {{kCameraClass, kCameraObject + 2}, {kBehaviourClass, kCameraObject + 3}});
    const float clear[3] = {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f};
    file.AddObject(kCameraObject + 2, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, clear, true, kOrthographicSize));
    file.AddObject(kCameraObject + 3, kBehaviourClass,
                   Behaviour(kCameraObject, kFollowScript, "skrimTileDemoFollowCamera",
                             {{"followTarget", Reference(kJumper + 1)},
                              {"followSpeed", samplescript::Float(1.0f)},
                              {"minZoomSpeed", samplescript::Float(20.0f)},
                              {"maxZoomSpeed", samplescript::Float(40.0f)},
                              {"maxZoomFactor", samplescript::Float(0.6f)}},
                             ok));

    AddObject(file, kMapObject, "Tile Map", 0, 0, 0, {{kBehaviourClass, kMapObject + 2}});
    file.AddObject(kMapObject + 2, kBehaviourClass,
                   Behaviour(kMapObject, kMapScript, "skrimTileMap",
                             {{"data", Reference(kData)},
                              {"spriteCollection", Reference(kCollection)},
                              {"width", samplescript::Int(kMapWidth)},
                              {"height", samplescript::Int(kMapHeight)},
                              {"partitionSizeX", samplescript::Int(kPartition)},
                              {"partitionSizeY", samplescript::Int(kPartition)},
                              {"layers", samplescript::RecordArray("skrimTileLayer",
                                                                   {LayerRecord(1, GroundCell), LayerRecord(2, DecorationCell)})},
                              {"colorChannel", ColourChannel()}},
                             ok));

    // The coin the map clones onto its coin tile, parked far off the map.
    AddDrawn(file, kCoinPrefab, "Coin", -50, -50, 0, {{kBoxCollider2DClass, kCoinPrefab + 5}});
    file.AddObject(kCoinPrefab + 4, kBehaviourClass, samplesprites::SpriteBody(kCoinPrefab, kCollection, kCoinSprite, 0.6f));
    file.AddObject(kCoinPrefab + 5, kBoxCollider2DClass, samplestack2d::BoxCollider2DBody(kCoinPrefab, 1.0f, 1.0f, true));

    AddDrawn(file, kJumper, "Jumper", kJumperStartX, kJumperRestY + 0.05f, -0.2f,
             {{kRigidbody2DClass, kJumper + 5}, {kBoxCollider2DClass, kJumper + 6}, {kBehaviourClass, kJumper + 7},
              {kBehaviourClass, kJumper + 8}},
             {kScoreText + 1});
    file.AddObject(kJumper + 4, kBehaviourClass, samplesprites::SpriteBody(kJumper, kCollection, kJumperReadySprite));
    file.AddObject(kJumper + 5, kRigidbody2DClass, samplestack2d::Rigidbody2DBody(kJumper));
    file.AddObject(kJumper + 6, kBoxCollider2DClass, samplestack2d::BoxCollider2DBody(kJumper, 1.0f, 1.0f, false));
    file.AddObject(kJumper + 7, kBehaviourClass,
                   Behaviour(kJumper, kJumperScript, "skrimTileDemoJumper",
                             {{"scoreText", Reference(kScoreText + 4)},
                              {"instructionText", Reference(kInstructionText + 4)},
                              {"jumpCooldown", samplescript::Float(1.0f)},
                              {"jumpForce", samplescript::Float(kJumpForce)},
                              {"jumpTorque", samplescript::Float(kJumpTorque)}},
                             ok));
    // Turns the map component off at start: once built it has no work per frame.
    file.AddObject(kJumper + 8, kBehaviourClass,
                   Behaviour(kJumper, kSwitchScript, "skrimTileDemoBehaviourSwitch", {{"targetBehaviour", Reference(kMapObject + 2)}}, ok));
    AddText(file, kScoreText, "Score Text", 0, 1.2f, kJumper + 1, "", ok);
    AddText(file, kInstructionText, "Instruction Text", kJumperStartX, 9.0f, 0, "", ok);

    AddObject(file, kReportObject, "Tile Map Report", 0, 0, 0, {{kBehaviourClass, kReportObject + 2}});
    file.AddObject(kReportObject + 2, kBehaviourClass,
                   Behaviour(kReportObject, kReportScript, "SampleTileMapReport",
                             {{"map", Reference(kMapObject + 2)},
                              {"jumper", Reference(kJumper + 7)},
                              {"follow", Reference(kCameraObject + 3)},
                              {"instructionText", Reference(kInstructionText + 4)},
                              {"scoreText", Reference(kScoreText + 4)}},
                             ok));
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace sampletilemap
