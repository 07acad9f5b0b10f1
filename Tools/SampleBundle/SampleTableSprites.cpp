#include "Tools/SampleBundle/SampleTableSprites.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Game/Fishing/RewardNames.h"
#include "Game/Fishing/TableNames.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/SampleBundle/SampleAnimatedSprite.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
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
constexpr int32_t kSpritesTextAssetClass = 49;
constexpr int32_t kSpritesBehaviourClass = 114;
// One row of 8-texel cells, a power of two wide; each sprite shows the inner 5 texels of its cell.
constexpr int32_t kSpritesCell = 8;
constexpr int32_t kSpritesAtlasWidth = 512;
constexpr const char* kSpritesName = "TableSprites";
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
        list.push_back({"effect_small", {255, 255, 200}});
        list.push_back({"effect_big", {255, 160, 255}});
        return list;
    }();
    return cells;
}

std::vector<uint8_t> SpritesAtlasPNG()
{
    const std::vector<SpritesCell>& cells = SpritesCells();
    Image image(kSpritesAtlasWidth, kSpritesCell, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(0, 0, 0, 0));
    for (size_t i = 0; i < cells.size(); ++i)
    {
        PixelImage cell = image.GetSubImage(int32_t(i) * kSpritesCell, 0, kSpritesCell, kSpritesCell);
        cell.ClearImage(ColorRGBA32(cells[i].color[0], cells[i].color[1], cells[i].color[2], 255));
    }
    return samplesprites::EncodedPNG(image);
}

// Unit quads of 5 texels a side.
std::vector<samplesprites::CollectionSprite> SpritesRecords()
{
    std::vector<samplesprites::CollectionSprite> records;
    const std::vector<SpritesCell>& cells = SpritesCells();
    constexpr float width = float(kSpritesAtlasWidth), height = float(kSpritesCell);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const float left = float(i) * kSpritesCell;
        records.push_back({cells[i].name, (left + 1.5f) / width, 1.5f / height, (left + 6.5f) / width, 6.5f / height, 1.0f,
                           1.0f, 0.2f});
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
    const std::vector<uint8_t> png = SpritesAtlasPNG();
    if (png.empty())
    {
        fprintf(stderr, "orvel-sample-bundle: cannot encode the table's sprite atlas\n");
        return false;
    }
    const int32_t id = kTableAtlasLocalID;
    file.AddObject(id + 0, kSpritesTextAssetClass, samplesprites::AtlasTextBody("TableSpritesAtlas", png));
    file.AddObject(id + 1, kSpritesMaterialClass, samplesprites::CollectionMaterialBody(kSpritesName));
    file.AddObject(id + 2, kSpritesGameObjectClass,
                   samplesprites::GameObjectBodyWith(kSpritesName, {{kSpritesTransformClass, id + 3},
                                                                    {kSpritesBehaviourClass, id + 4}}));
    file.AddObject(id + 3, kSpritesTransformClass, samplesprites::PlacedTransformBody(id + 2, 0, 0, 0));
    file.AddObject(kTableCollectionLocalID, kSpritesBehaviourClass,
                   samplesprites::CollectionBody(id + 2, kSpritesName, SpritesRecords(), id + 0, id + 1));
    return sampletoolkittext::AddToolkitFont(file, kTableFontFirstLocalID, samplesprites::kShaderLocalID,
                                             ORVEL_DEFAULT_FONT_FILE);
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
