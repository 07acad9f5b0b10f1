#include "Tools/SampleBundle/SampleShopSprites.h"

#include <cstdlib>

#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Panels/GunPanelsLayout.h"
#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Tools/SampleBundle/SampleLobbyPanelSprites.h"
#include "Tools/SampleBundle/SampleRewards.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampleshopsprites
{
namespace
{
// The picture's top row: the first rows fill the band, the rest continue in the second band below the room signs.
int32_t SpriteTop(size_t index)
{
    const int32_t row = int32_t(index / kPerRow);
    return row < kBandRows ? kBandTop + row * kSpriteSize : kSecondBandTop + (row - kBandRows) * kSpriteSize;
}
std::vector<ShopSprite> MakeShopSprites()
{
    std::vector<ShopSprite> sprites;
    // Avatars: nine faces of their own skin and hair colour.
    const uint8_t faces[9][3] = {{240, 200, 160}, {200, 150, 110}, {150, 100, 70},  {250, 220, 190}, {230, 180, 140},
                                 {180, 130, 90},  {255, 210, 170}, {210, 170, 120}, {170, 120, 80}};
    for (int32_t i = 0; i < PlayerInfoBarLayout::kAvatarCount; ++i)
        sprites.push_back({PlayerInfoBarLayout::kAvatarPrefix + std::to_string(i), {faces[i][0], faces[i][1], faces[i][2]}, 0});
    // The fixture catalogue's seven product icons (coins of seven colours) and two badges.
    for (int32_t i = 0; i < 7; ++i)
        sprites.push_back({"shop_icon_" + std::to_string(i + 1), {kCoinColors[i][0], kCoinColors[i][1], kCoinColors[i][2]}, 1});
    sprites.push_back({"shop_badge_hot", {230, 30, 30}, 2});
    sprites.push_back({"shop_badge_new", {30, 200, 60}, 2});
    // The five ordinary guns: their barrels (gun_sprite_N) and their name plates (Gun N).
    const uint8_t guns[5][3] = {{200, 200, 210}, {120, 200, 255}, {255, 190, 60}, {255, 90, 90}, {190, 110, 255}};
    for (int32_t i = 0; i < 5; ++i)
    {
        sprites.push_back({"gun_sprite_" + std::to_string(i), {guns[i][0], guns[i][1], guns[i][2]}, 3});
        sprites.push_back({"Gun " + std::to_string(i), {guns[i][0], guns[i][1], guns[i][2]}, 7});
    }
    namespace gun = GunSelectLayout;
    sprites.push_back({gun::kItemBackSprite, {40, 60, 110}, 4});
    sprites.push_back({gun::kMarkerSprite, {255, 230, 90}, 6});
    sprites.push_back({gun::kMarkUpSprite, {60, 220, 90}, 6});
    sprites.push_back({gun::kMarkMaxSprite, {255, 60, 200}, 6});
    sprites.push_back({gun::kBadgeSelectedSprite, {255, 220, 0}, 2});
    sprites.push_back({gun::kBadgeNormalSprite, {150, 150, 160}, 2});
    sprites.push_back({gun::kPlateOwnedSprite, {50, 160, 80}, 4});
    sprites.push_back({gun::kPlateLockedSprite, {110, 110, 110}, 4});
    sprites.push_back({gun::kFrameSprite, {255, 240, 120}, 5});
    // The wheel's three tiers (bronze, silver, gold rings) and its ray.
    sprites.push_back({SeatHudLayout::kTierSprites[0], {205, 127, 50}, 5});
    sprites.push_back({SeatHudLayout::kTierSprites[1], {200, 210, 220}, 5});
    sprites.push_back({SeatHudLayout::kTierSprites[2], {255, 215, 0}, 5});
    sprites.push_back({SeatHudLayout::kRaySprite, {255, 250, 200}, 7});
    // The bag panel's cells (a light plate filled, a grey one empty) and empty slot (a grey ring), and the
    // exchange's nine item icons as coins of nine colours.
    sprites.push_back({moneypanels::bag::kFullCellSprite, {200, 225, 255}, 4});
    sprites.push_back({moneypanels::bag::kEmptyCellSprite, {120, 120, 130}, 4});
    sprites.push_back({moneypanels::bag::kEmptySlotSprite, {150, 150, 160}, 5});
    for (int32_t i = 0; i < 9; ++i)
        sprites.push_back({"exchange_icon_" + std::to_string(i + 1), {kExchangeColors[i][0], kExchangeColors[i][1], kExchangeColors[i][2]}, 1});
    samplelobbypanels::AddLobbyPanelSprites(sprites);
    samplerewards::AddRewardSprites(sprites);
    return sprites;
}

bool Covers(int32_t shape, int32_t x, int32_t y)
{
    const int32_t dx2 = 2 * x - 7, dy2 = 2 * y - 7;  // twice the offset from the centre
    const int32_t r2 = dx2 * dx2 + dy2 * dy2;
    switch (shape)
    {
    case 0: return r2 <= 64;
    case 1: return r2 <= 64;
    case 2: return x >= 1 && y <= 5 && (x == 1 || (y >= 1 && y <= 4));
    case 3: return std::abs(dx2) <= 3 || (y >= 5 && std::abs(dx2) <= 7);
    case 5: return r2 <= 64 && r2 >= 20;
    case 6: return std::abs(dx2) + std::abs(dy2) <= 8 || std::abs(dx2) <= 1 || std::abs(dy2) <= 1;
    case 8: return y >= 1 && y <= 6;
    default: return true;
    }
}

// The few darker pixels that make a face a face and a coin a coin.
bool Marked(int32_t shape, int32_t x, int32_t y)
{
    if (shape == 0)
        return (y == 2 && (x == 2 || x == 5)) || (y == 5 && x >= 2 && x <= 5);
    if (shape == 1)
        return (x == 0 || x == 7 || y == 0 || y == 7) ? false : (2 * x - 7) * (2 * x - 7) + (2 * y - 7) * (2 * y - 7) >= 40;
    if (shape == 8)  // an envelope's flap
        return y >= 1 && y <= 4 && (x == y - 1 || x == 8 - y);
    return false;
}
} // namespace

const std::vector<ShopSprite>& ShopSprites()
{
    static const std::vector<ShopSprite> sprites = MakeShopSprites();
    return sprites;
}

void DrawShopSprites(const std::function<void(int32_t x, int32_t y, const uint8_t rgb[3])>& put)
{
    const std::vector<ShopSprite>& sprites = ShopSprites();
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const int32_t left = int32_t(i % kPerRow) * kSpriteSize;
        const int32_t top = SpriteTop(i);
        const ShopSprite& sprite = sprites[i];
        const uint8_t dark[3] = {uint8_t(sprite.color[0] / 3), uint8_t(sprite.color[1] / 3), uint8_t(sprite.color[2] / 3)};
        for (int32_t y = 0; y < kSpriteSize; ++y)
            for (int32_t x = 0; x < kSpriteSize; ++x)
                if (Covers(sprite.shape, x, y))
                    put(left + x, top + y, Marked(sprite.shape, x, y) ? dark : sprite.color);
    }
}

void AddShopSpriteFields(ObjectBodyWriter& body)
{
    const std::vector<ShopSprite>& sprites = ShopSprites();
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        body.String(sprites[i].name).Int32(int32_t(i % kPerRow) * kSpriteSize);
        body.Int32(SpriteTop(i)).Int32(kSpriteSize).Int32(kSpriteSize);
        for (int j = 0; j < 8; ++j)
            body.Int32(0);
    }
}
} // namespace sampleshopsprites
