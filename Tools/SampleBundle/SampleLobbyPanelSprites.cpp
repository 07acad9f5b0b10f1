#include "Tools/SampleBundle/SampleLobbyPanelSprites.h"

#include <string>

#include "Game/Data/RankModel.h"
#include "Game/Panels/CatalogueLayout.h"
#include "Game/Panels/LeaderboardLayout.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Panels/MailPanelLayout.h"

namespace samplelobbypanels
{
namespace
{
constexpr int32_t kPlate = 4, kCoin = 1, kFlag = 2, kRing = 5, kEnvelope = 8;

void AddButton(std::vector<sampleshopsprites::ShopSprite>& sprites, const std::string& name, const uint8_t (&color)[3])
{
    namespace bar = LobbyMenuBarLayout;
    sprites.push_back({name + bar::kNormalSuffix, {color[0], color[1], color[2]}, kPlate});
    sprites.push_back({name + bar::kPressedSuffix, {uint8_t(color[0] * 2 / 3), uint8_t(color[1] * 2 / 3), uint8_t(color[2] * 2 / 3)}, kPlate});
}
} // namespace

void AddLobbyPanelSprites(std::vector<sampleshopsprites::ShopSprite>& sprites)
{
    namespace bar = LobbyMenuBarLayout;
    for (int32_t i = 0; i < bar::kBarButtonCount; ++i)
        AddButton(sprites, bar::kBarButtonNames[i], kBarButtonColors[i]);
    for (int32_t i = 0; i < bar::kPageButtonCount; ++i)
        AddButton(sprites, bar::kPageButtonNames[i], kPageButtonColors[i]);
    AddButton(sprites, bar::kToggleSprite, {240, 240, 240});
    // The mail states: a white envelope read, a yellow one unread; a red gift before collecting, a grey one after.
    namespace mail = MailPanelLayout;
    sprites.push_back({mail::kReadSprite, {235, 235, 235}, kEnvelope});
    sprites.push_back({mail::kUnreadSprite, {255, 220, 40}, kEnvelope});
    sprites.push_back({mail::kUncollectedSprite, {230, 50, 50}, kPlate});
    sprites.push_back({mail::kCollectedSprite, {130, 130, 130}, kPlate});
    // Gold, silver and bronze medals for the first three rows.
    const uint8_t medals[3][3] = {{255, 215, 0}, {200, 210, 220}, {205, 127, 50}};
    for (int32_t i = 0; i < 3; ++i)
        sprites.push_back({LeaderboardLayout::kMedalPrefix + std::to_string(i + 1), {medals[i][0], medals[i][1], medals[i][2]}, kRing});
    sprites.push_back({RankModel::kIconKind4, {255, 200, 0}, kFlag});
    sprites.push_back({RankModel::kIconKind5, {60, 200, 90}, kFlag});
    sprites.push_back({RankModel::kIconKind14, {60, 140, 255}, kFlag});
    sprites.push_back({RankModel::kIconOther, {160, 160, 160}, kFlag});
    // The catalogue's twelve icons and its text entry's plate.
    for (int32_t i = 1; i <= 12; ++i)
        sprites.push_back({"entry_icon_" + std::to_string(i), {uint8_t(80 + 14 * i), uint8_t(230 - 12 * i), uint8_t(60 + 15 * i)}, kCoin});
    sprites.push_back({CatalogueLayout::kSpecialSprite, {200, 200, 230}, kPlate});
}
} // namespace samplelobbypanels
