#pragma once
// The sprite toolkit's content of the table's level: one atlas drawn here with its sprite collection (fish frames,
// marks, coins, plates, effects and the sea) and the toolkit font, written before the scene tree; and toolkit
// sprites and text meshes on the tree's nodes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampletable
{
// Local IDs of the level's toolkit assets, below the scene tree's: the atlas, its material, the collection's
// object, transform and behaviour, then the font's five (the sea's own shader and material follow them).
constexpr int32_t kTableAtlasLocalID = 1900;
constexpr int32_t kTableSpriteMaterialLocalID = kTableAtlasLocalID + 1;
constexpr int32_t kTableCollectionLocalID = kTableAtlasLocalID + 4;
constexpr int32_t kTableFontFirstLocalID = kTableAtlasLocalID + 5;
constexpr int32_t kTableFontMaterialLocalID = kTableFontFirstLocalID + 1;
constexpr int32_t kTableFontLocalID = kTableFontFirstLocalID + 4;

// The side of a sprite's square cell in the atlas, in texels; a sprite's quad shows the cell from half a texel in
// from each edge, so it spans one texel less.
constexpr int32_t kTableSpriteCell = 64;

// The coins' colours as drawn: the two spin frames and the landed picture.
constexpr uint8_t kCoinColors[3][3] = {{255, 200, 40}, {235, 175, 30}, {255, 220, 90}};

// The sea's picture under the fish world.
constexpr const char* kTableSeaSprite = "sea";
// A fish's shadow, the halo over the rarest kinds and the scene event's banner.
constexpr const char* kTableShadowSprite = "fish_shadow";
constexpr const char* kTableHaloSprite = "halo_ring";
constexpr const char* kTableGlowSprite = "glow_light";
constexpr const char* kTableEventBannerSprite = "event_banner";

// Writes the atlas, the collection and the font; false (with a message) when either cannot be made.
bool AddTableSpriteAssets(SerializedFileWriter& file);
// The collection's sprite id of the name; -1 (with a message) for a name it lacks.
int32_t TableSpriteId(const std::string& name);

// A toolkit sprite of the collection on its own node under the parent: lying flat in the fish world (seen from
// above) when flat, under the tint, scaled in its two directions.
TableNode& AddToolkitSprite(TableTree& tree, TableNode& parent, const std::string& name, const std::string& sprite,
                            const std::array<float, 3>& tint, float scaleX, float scaleY, bool flat = true);
// The same components on an existing node.
void WithToolkitSprite(TableTree& tree, TableNode& node, const std::string& sprite, const std::array<float, 3>& tint,
                       float scaleX, float scaleY);
// A toolkit text mesh on the node, in the colour at the scale.
void WithToolkitText(TableTree& tree, TableNode& node, const char* text, const uint8_t (&color)[3], float scale);
// A clip library on the node (one looping clip of the sprites at the rate) and an animator playing it.
void WithToolkitClip(TableTree& tree, TableNode& node, const std::string& clip, const std::vector<std::string>& frames,
                     float fps, bool playOnStart);
} // namespace sampletable
