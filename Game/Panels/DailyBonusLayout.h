#pragma once
// The daily bonus panel's child names, sprite names and fixed texts, shared by the panel, its sample writer and
// its tests.
#include <cstdint>

namespace DailyBonusLayout
{
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kClaimButton[] = "ClaimButton";
inline constexpr char kTodayIcon[] = "Today/Icon";
inline constexpr char kTodayAmount[] = "Today/Amount";
inline constexpr char kClaimedMark[] = "Today/Claimed";
inline constexpr char kLevelIcon[] = "Level/Icon";
inline constexpr char kLevelText[] = "Level/Text";
inline constexpr char kTip[] = "Tip";
inline constexpr char kNextIcon[] = "Next/Icon";
inline constexpr char kNextText[] = "Next/Text";
inline constexpr char kCoinTemplate[] = "Coin";
// The ribbon of the panel's drawn art, put away when the panel binds (its place is taken by the level line).
inline constexpr char kDecoration[] = "Ribbon";

// The three amount pictures, by amount: up to 500, up to 1200, above.
inline constexpr char kSmallCoins[] = "bonus_coins_small";
inline constexpr char kMiddleCoins[] = "bonus_coins_middle";
inline constexpr char kLargeCoins[] = "bonus_coins_large";
inline constexpr int32_t kSmallUpTo = 500;
inline constexpr int32_t kMiddleUpTo = 1200;
inline constexpr const char* AmountSprite(int32_t amount)
{
    return amount <= kSmallUpTo ? kSmallCoins : amount <= kMiddleUpTo ? kMiddleCoins : kLargeCoins;
}
// The level pictures: the prefix followed by the level 0 to 7.
inline constexpr char kLevelIconPrefix[] = "bonus_level_";
// The flying coin's frames: the prefix followed by 1 to kCoinFrameCount. One frame: a frame animation of two or more
// snaps the widget to the frame's pixel size, and the sample's frames are small.
inline constexpr char kCoinFramePrefix[] = "bonus_coin_";
inline constexpr char kFirstCoinFrame[] = "bonus_coin_1";
inline constexpr int32_t kCoinFrameCount = 1;

// Text rows: the amount's unit, the tips of either account kind, the level line with a bonus and without, the
// next step's line.
inline constexpr int32_t kAmountUnitText = 1554;
inline constexpr int32_t kFirstTipAText = 1564;
inline constexpr int32_t kFirstTipBText = 1568;
inline constexpr int32_t kTipCount = 4;
inline constexpr int32_t kLevelBonusText = 1572;
inline constexpr int32_t kNextLineText = 1573;
inline constexpr int32_t kNoLevelBonusText = 4005;

// The bonus coin table's resource and its column.
inline constexpr char kCoinTable[] = "bonus_coins";
inline constexpr char kCoinColumn[] = "coins";
} // namespace DailyBonusLayout
