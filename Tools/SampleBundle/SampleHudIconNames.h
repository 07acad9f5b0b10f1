#pragma once
// The names of the table HUD's icons in the table's UI atlas (SampleHudIcons draws them) and the win plate's
// colours.
#include <cstdint>

namespace samplehudicons
{
// Per skill slot; the lock (slot 2) shows the lock toggle's sprites instead.
constexpr const char* kSkillIcons[4] = {"hud_skill_ice", "hud_skill_auto", "", "hud_skill_flame"};
constexpr const char* kSkillFillIcon = "hud_skill_fill";
constexpr const char* kMenuIcon = "hud_menu";
constexpr const char* kBetDownIcon = "hud_bet_minus";
constexpr const char* kBetUpIcon = "hud_bet_plus";
constexpr const char* kBonusIcon = "hud_bonus";
constexpr const char* kShopIcon = "hud_shop";
constexpr const char* kGiftIcon = "hud_gift";
constexpr const char* kChestIcon = "hud_chest";
constexpr const char* kDrawIcon = "hud_draw";
constexpr const char* kChatIcon = "hud_chat";
constexpr const char* kWinPlateIcon = "hud_win_plate";
// The win plate's body and its coin (kept apart from the table's coin colours, which runs count as flying coins).
constexpr uint8_t kWinPlateBody[3] = {120, 70, 20};
constexpr uint8_t kWinPlateCoin[3] = {250, 185, 80};
} // namespace samplehudicons
