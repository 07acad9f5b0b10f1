#pragma once
// The fixed names the catch rewards and their scene data share: the reward pool, the coin's clip and pictures, the
// plate's pictures and children, and the text shown before an amount. Constant expressions only, like the table's
// other names.
namespace RewardNames
{
inline constexpr char kRewardPool[] = "RewardPool";
// The coin spins through this clip of its animator while it hops and flies.
inline constexpr char kCoinSpinClip[] = "CoinSpin";
// Shown when the coin has landed, and put back when it reaches the seat so the next burst starts from it.
inline constexpr char kCoinLandedSprite[] = "coin_landed";
inline constexpr char kCoinResetSprite[] = "coin_spin_0";
// Put before the amount a floating number shows.
inline constexpr char kNumberPrefix[] = "+";
// The plate's own picture and its icon are these prefixes followed by the drop code.
inline constexpr char kPlatePicturePrefix[] = "reward_plate_";
inline constexpr char kPlateIconPrefix[] = "reward_icon_";
// Children of the plate, found by name.
inline constexpr char kPlateIcon[] = "Icon";
inline constexpr char kPlateAmount[] = "Amount";
} // namespace RewardNames
