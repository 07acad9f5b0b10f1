#include "Tools/SampleBundle/SampleTableSprites.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Game/Fishing/RewardNames.h"
#include "Game/Fishing/TableNames.h"
#include "Tools/SampleBundle/SampleAnimatedSprite.h"
#include "Tools/SampleBundle/SampleCanvas.h"
#include "Tools/SampleBundle/SampleShaderText.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTableArt.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleToolkitText.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kSpritesGameObjectClass = 1;
constexpr int32_t kSpritesTransformClass = 4;
constexpr int32_t kSpritesMaterialClass = 21;
constexpr int32_t kSpritesMeshRendererClass = 23;
constexpr int32_t kSpritesMeshFilterClass = 33;
constexpr int32_t kSpritesTextureClass = 28;
constexpr int32_t kSpritesBehaviourClass = 114;
constexpr int32_t kSpritesShaderClass = 48;
// The sea's own shader and material (it covers the whole view with opaque texels, so nothing under it need be read),
// after the font's objects and below the scene tree.
constexpr int32_t kSeaShaderLocalID = kTableFontFirstLocalID + 5;
constexpr int32_t kSeaMaterialLocalID = kSeaShaderLocalID + 1;
constexpr const char* kSeaShaderFile = "SkrimkitOpaqueVertexColor.shader";
// Rows of square cells drawn by code, 16 to a row, and the sea's picture below them.
constexpr int32_t kSpritesCell = kTableSpriteCell;
constexpr int32_t kSpritesColumns = 16;
constexpr int32_t kSpritesAtlasWidth = kSpritesCell * kSpritesColumns;
constexpr int32_t kSpritesAtlasHeight = 512;
constexpr int32_t kSpritesSeaTop = 256, kSpritesSeaWidth = 512, kSpritesSeaHeight = 256;
constexpr const char* kSpritesName = "TableSprites";
constexpr int32_t kTableTextRenderQueue = 3100;
// Plates and their icons exist for these drop codes.
constexpr int32_t kSpritesPlateCodes[] = {0, 1, 2, 3, 4, 14, 41, 42, 43, 44, 45};

struct SpritesCell
{
    std::string name;
    uint8_t color[3];
};

// Every sprite of the collection in atlas order: the fish's two swim frames (white, tinted by kind), the fish's
// marks, the coins, the plates and their icons, and the death effects.
const std::vector<SpritesCell>& SpritesCells()
{
    static const std::vector<SpritesCell> cells = [] {
        std::vector<SpritesCell> list = {{"fish_swim_0", {255, 255, 255}}, {"fish_swim_1", {215, 215, 215}},
                                         {"lock_mark", {255, 40, 40}},     {"trio_mark", {255, 255, 255}},
                                         {"bomb_mark", {40, 40, 40}},      {"value_mark", {60, 20, 90}}};
        for (int32_t code = 0; code <= 5; ++code)
            list.push_back({"mark_" + std::to_string(code), {uint8_t(80 + 30 * code), 255, uint8_t(200 - 30 * code)}});
        for (int32_t code = 41; code <= 45; ++code)
            list.push_back({TableNames::kFishDropSpritePrefix + std::to_string(code), {255, uint8_t(60 * (code - 41)), 255}});
        list.push_back({RewardNames::kCoinResetSprite, {kCoinColors[0][0], kCoinColors[0][1], kCoinColors[0][2]}});
        list.push_back({"coin_spin_1", {kCoinColors[1][0], kCoinColors[1][1], kCoinColors[1][2]}});
        list.push_back({RewardNames::kCoinLandedSprite, {kCoinColors[2][0], kCoinColors[2][1], kCoinColors[2][2]}});
        for (int32_t code : kSpritesPlateCodes)
        {
            list.push_back({RewardNames::kPlatePicturePrefix + std::to_string(code), {70, 40, 20}});
            list.push_back({RewardNames::kPlateIconPrefix + std::to_string(code), {uint8_t(code * 5), 230, 255}});
        }
        list.push_back({"effect_small", {200, 255, 255}});
        list.push_back({"effect_big", {255, 160, 255}});
        list.push_back({kTableSeaSprite, {0, 0, 0}});
        list.push_back({kTableShadowSprite, {0, 0, 0}});
        list.push_back({kTableHaloSprite, {255, 220, 90}});
        list.push_back({kTableGlowSprite, {255, 230, 140}});
        list.push_back({kTableEventBannerSprite, {200, 40, 40}});
        return list;
    }();
    return cells;
}

// A cell's place in the atlas picture (top row first); the sea has a rectangle of its own.
struct SpritesPlace
{
    int32_t x, y, width, height;
};

SpritesPlace SpritesCellPlace(size_t index)
{
    if (SpritesCells()[index].name == kTableSeaSprite)
        return {0, kSpritesSeaTop, kSpritesSeaWidth, kSpritesSeaHeight};
    const int32_t i = static_cast<int32_t>(index);
    return {(i % kSpritesColumns) * kSpritesCell, (i / kSpritesColumns) * kSpritesCell, kSpritesCell, kSpritesCell};
}

// The atlas as a stored RGBA texture, which the device takes as it is (a PNG would be decoded into a format it
// converts first); nearest-texel, as the collection's decoded atlases are.
std::vector<uint8_t> SpritesAtlasTexture()
{
    const std::vector<SpritesCell>& cells = SpritesCells();
    samplecanvas::Canvas canvas(kSpritesAtlasWidth, kSpritesAtlasHeight);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const SpritesPlace place = SpritesCellPlace(i);
        if (cells[i].name == kTableSeaSprite)
            DrawTableSea(canvas, place.x, place.y, place.width, place.height);
        else
            DrawTableCell(canvas, place.x, place.y, place.width, cells[i].name, cells[i].color);
    }
    return RgbaTextureBody("TableSpritesAtlas", kSpritesAtlasWidth, kSpritesAtlasHeight, canvas.BottomUp(), true);
}

// Unit quads over each cell's texels, half a texel in from its edges so that filtering never reaches the
// neighbour; v counts from the picture's bottom row.
std::vector<samplesprites::CollectionSprite> SpritesRecords()
{
    std::vector<samplesprites::CollectionSprite> records;
    const std::vector<SpritesCell>& cells = SpritesCells();
    constexpr float width = float(kSpritesAtlasWidth), height = float(kSpritesAtlasHeight);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const SpritesPlace place = SpritesCellPlace(i);
        const float left = float(place.x), top = float(place.y);
        records.push_back({cells[i].name, (left + 0.5f) / width, 1.0f - (top + float(place.height) - 0.5f) / height,
                           (left + float(place.width) - 0.5f) / width, 1.0f - (top + 0.5f) / height, 1.0f, 1.0f,
                           1.0f / float(place.width), cells[i].name == kTableSeaSprite ? 1 : 0});
    }
    return records;
}

// A clip library of one clip over the collection's sprites.
std::vector<uint8_t> SpritesLibraryBody(int32_t gameObject, const std::string& clip, const std::vector<std::string>& frames,
                                        float fps)
{
    ObjectBodyWriter body;
    AddTableBehaviourHeader(body, gameObject, sampleanimatedsprite::kAnimationScriptLocalID);
    body.Int32(1).String(clip).Int32(static_cast<int32_t>(frames.size()));
    for (const std::string& frame : frames)
    {
        body.PPtr(0, kTableCollectionLocalID).Int32(TableSpriteId(frame));
        body.Bool(false).Align().String("").Int32(0).Float(0);  // no frame event
    }
    body.Float(fps).Int32(0).Int32(0);                           // from frame 0, looping
    return body.Bytes();
}
} // namespace

bool AddTableSpriteAssets(SerializedFileWriter& file)
{
    const std::vector<uint8_t> atlas = SpritesAtlasTexture();
    if (atlas.empty())
    {
        fprintf(stderr, "orvel-sample-bundle: cannot make the table's sprite atlas\n");
        return false;
    }
    const int32_t id = kTableAtlasLocalID;
    file.AddObject(id + 0, kSpritesTextureClass, atlas);
    file.AddObject(id + 1, kSpritesMaterialClass, samplesprites::CollectionMaterialBody(kSpritesName, 0, id + 0));
    const std::string seaShader = ReadShaderSource(kSeaShaderFile);
    if (seaShader.empty())
        return false;
    file.AddObject(id + 2, kSpritesGameObjectClass,
                   samplesprites::GameObjectBodyWith(kSpritesName, {{kSpritesTransformClass, id + 3},
                                                                    {kSpritesBehaviourClass, id + 4}}));
    file.AddObject(id + 3, kSpritesTransformClass, samplesprites::PlacedTransformBody(id + 2, 0, 0, 0));
    file.AddObject(kTableCollectionLocalID, kSpritesBehaviourClass,
                   samplesprites::CollectionBody(id + 2, kSpritesName, SpritesRecords(), id + 0, id + 1,
                                                 samplesprites::CollectionAtlas::kTexture, {kSeaMaterialLocalID}));
    // The table's texts (a catch's floating number, a plate's amount) draw over the fish, flashes and coins.
    if (!sampletoolkittext::AddToolkitFont(file, kTableFontFirstLocalID, samplesprites::kShaderLocalID,
                                           ORVEL_DEFAULT_FONT_FILE, kTableTextRenderQueue))
        return false;
    file.AddObject(kSeaShaderLocalID, kSpritesShaderClass, ShaderBody("Skrimkit-OpaqueVertexColor", seaShader));
    file.AddObject(kSeaMaterialLocalID, kSpritesMaterialClass,
                   samplesprites::CollectionMaterialBody("TableSea", 0, id + 0, kSeaShaderLocalID));
    return true;
}

int32_t TableSpriteId(const std::string& name)
{
    const std::vector<SpritesCell>& cells = SpritesCells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].name == name)
            return static_cast<int32_t>(i);
    fprintf(stderr, "orvel-sample-bundle: the table's sprites have no '%s'\n", name.c_str());
    return -1;
}

TableNode& AddToolkitSprite(TableTree& tree, TableNode& parent, const std::string& name, const std::string& sprite,
                            const std::array<float, 3>& tint, float scaleX, float scaleY, bool flat)
{
    TableNode& node = tree.Add(name, &parent);
    if (flat)
        node.euler = {90.0f, 0.0f, 0.0f};
    WithToolkitSprite(tree, node, sprite, tint, scaleX, scaleY);
    return node;
}

void WithToolkitSprite(TableTree& tree, TableNode& node, const std::string& sprite, const std::array<float, 3>& tint,
                       float scaleX, float scaleY)
{
    const int32_t spriteId = TableSpriteId(sprite);
    tree.With(node, kSpritesMeshFilterClass, [](const TableNode& owner) { return samplesprites::EmptyFilterBody(owner.gameObject); });
    tree.With(node, kSpritesMeshRendererClass, [](const TableNode& owner) {
        return samplesprites::UnlitRendererBody(owner.gameObject, kTableSpriteMaterialLocalID);
    });
    tree.With(node, kSpritesBehaviourClass, [=](const TableNode& owner) {
        return samplesprites::TintedSpriteBody(owner.gameObject, kTableCollectionLocalID, spriteId, tint, scaleX, scaleY);
    });
}

void WithToolkitText(TableTree& tree, TableNode& node, const char* text, const uint8_t (&color)[3], float scale)
{
    const std::string kept = text;
    const uint8_t r = color[0], g = color[1], b = color[2];
    tree.With(node, kSpritesMeshFilterClass, [](const TableNode& owner) { return samplesprites::EmptyFilterBody(owner.gameObject); });
    tree.With(node, kSpritesMeshRendererClass, [](const TableNode& owner) {
        return samplesprites::UnlitRendererBody(owner.gameObject, kTableFontMaterialLocalID);
    });
    tree.With(node, kSpritesBehaviourClass, [=](const TableNode& owner) {
        const uint8_t copy[3] = {r, g, b};
        return sampletoolkittext::TextMeshBody(owner.gameObject, kTableFontLocalID, kept.c_str(), copy, scale);
    });
}

void WithToolkitClip(TableTree& tree, TableNode& node, const std::string& clip, const std::vector<std::string>& frames,
                     float fps, bool playOnStart)
{
    tree.With(node, kSpritesBehaviourClass,
              [=](const TableNode& owner) { return SpritesLibraryBody(owner.gameObject, clip, frames, fps); });
    const size_t library = node.components.size() - 1;
    tree.With(node, kSpritesBehaviourClass, [=](const TableNode& owner) {
        ObjectBodyWriter body;
        AddTableBehaviourHeader(body, owner.gameObject, sampleanimatedsprite::kAnimatorScriptLocalID);
        body.PPtr(0, owner.Component(library)).Int32(0).Bool(playOnStart).Align();
        return body.Bytes();
    });
}
} // namespace sampletable
