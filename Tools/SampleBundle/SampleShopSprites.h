#pragma once
// The pictures of the shop, the player bar, the gun panels and the seat displays, drawn by code into a free band
// of the shell's atlas texture (8 by 8 pixels each, a row of 16 from the top of the band) and listed in the lobby
// atlas: avatars as faces, the catalogue's icons as coins and its badges as flags, the guns as barrels, the gun
// list's marks, badges and frames, and the wheel's tiers and ray.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ObjectBodyWriter;

namespace sampleshopsprites
{
constexpr int32_t kBandTop = 88;
constexpr int32_t kSpriteSize = 8;
constexpr int32_t kPerRow = 16;
// The band holds five rows; the lobby panels' pictures go on in a second band (176..255).
constexpr int32_t kBandRows = 5;
constexpr int32_t kSecondBandTop = 176;

// The seven catalogue icons' coin colours (shop_icon_1 .. shop_icon_7), as their centres show them.
inline constexpr uint8_t kCoinColors[7][3] = {{255, 200, 0}, {255, 120, 0}, {60, 200, 255}, {120, 255, 80},
                                              {255, 80, 160}, {180, 120, 255}, {255, 255, 255}};

// The exchange's nine item icons' coin colours (exchange_icon_1 .. exchange_icon_9).
inline constexpr uint8_t kExchangeColors[9][3] = {{255, 60, 60},  {255, 160, 40}, {250, 240, 60}, {80, 220, 80}, {60, 220, 220},
                                                  {70, 120, 255}, {170, 90, 255}, {255, 110, 200}, {140, 90, 50}};

struct ShopSprite
{
    std::string name;
    uint8_t color[3];
    // 0 a face, 1 a coin, 2 a flag, 3 a barrel, 4 a plate, 5 a ring, 6 a star, 7 a bar, 8 an envelope.
    int32_t shape;
};

// Every picture, in the order they are laid out.
const std::vector<ShopSprite>& ShopSprites();
// Draws them through the pixel setter (x and y from the texture's top left).
void DrawShopSprites(const std::function<void(int32_t x, int32_t y, const uint8_t rgb[3])>& put);
// The atlas's sprite entries of every picture (name, place, size, no border or padding).
void AddShopSpriteFields(ObjectBodyWriter& body);
} // namespace sampleshopsprites
