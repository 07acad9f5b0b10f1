#pragma once
// The lobby's reward panels on the lobby's scene tree, inactive in the panel container: the daily bonus panel with
// its two amount pictures, the level picture and line, the tip, the claim button and the coin template that the
// claim's flights clone. Their script assets are local IDs 5300 on of the main data; their pictures are drawn with
// the shop's.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleShopSprites.h"
#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace samplerewards
{
enum RewardScript : int32_t
{
    kDailyBonusScript = 5300,
    kCoinFramesScript,
    kUpdateDialogScript,
    kReconnectScript,
    kTextNoticeScript,
    kTwoButtonNoticeScript,
    kProfileScript,
    kLastRewardScript = kProfileScript
};
static_assert(kLastRewardScript <= 5399, "the reward panels' local IDs end at 5399");

// Where things sit, in UI units from the screen's centre.
struct RewardPlace
{
    float x, y;
};
inline constexpr RewardPlace kBonusPanel = {120.0f, 0.0f};
inline constexpr RewardPlace kBonusClaim = {kBonusPanel.x, kBonusPanel.y - 50.0f};
inline constexpr RewardPlace kBonusClose = {kBonusPanel.x + 300.0f, kBonusPanel.y + 190.0f};
// The update dialog and its two buttons.
inline constexpr RewardPlace kUpdateDialog = {0.0f, 0.0f};
inline constexpr RewardPlace kUpdateDownload = {-110.0f, -80.0f};
inline constexpr RewardPlace kUpdateClose = {110.0f, -80.0f};
// The profile panel: its info page stands kProfileInfoY above the panel's centre, clear of the lobby's waiting
// note; the panel places the page's name input and save button itself (at (-110, -20) and (0, -180) about it).
inline constexpr float kProfileInfoY = 90.0f;
inline constexpr RewardPlace kProfileName = {-110.0f, -20.0f + kProfileInfoY};
inline constexpr RewardPlace kProfileSave = {0.0f, -180.0f + kProfileInfoY};
inline constexpr RewardPlace kProfileClose = {290.0f, 205.0f};
inline constexpr float kProfilePlate[3] = {0.15f, 0.3f, 0.45f};
// The panels' plates, for the pixel checks: the update dialog's green, the network notice's grey veil.
inline constexpr float kUpdatePlate[3] = {0.1f, 0.45f, 0.25f};
inline constexpr float kReconnectVeil[3] = {0.3f, 0.3f, 0.34f};
// The amount pictures' coin colours (small, middle, large).
inline constexpr uint8_t kAmountColors[3][3] = {{230, 180, 40}, {250, 140, 30}, {255, 70, 40}};
// The flying coin's frame: gold.
inline constexpr uint8_t kCoinFrameColors[1][3] = {{255, 215, 0}};
inline constexpr float kBonusFrame[3] = {0.35f, 0.15f, 0.45f};
// The pale bands under the two texts the panel tints in the palette's dark teal (today's amount, the tip): on the
// dark plate alone they could not be read.
inline constexpr float kBonusBand[3] = {1.0f, 0.98f, 0.9f};

void AddRewardScripts(SerializedFileWriter& file);
std::vector<int32_t> RewardMainDataIDs();
void AddRewardSprites(std::vector<sampleshopsprites::ShopSprite>& sprites);
// The daily bonus panel, the update dialog, the network notice and the two small notices, inactive.
void AddLobbyRewards(sampletable::TableTree& tree, sampletable::TableNode& panels);
} // namespace samplerewards
