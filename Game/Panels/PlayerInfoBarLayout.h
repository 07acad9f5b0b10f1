#pragma once
// The lobby's player bar: its place under the UI root, its children and the avatar sprites, shared by the lobby
// level's source (Tools/SampleBundle) and the bar's code. Plain constants, no script types.
#include <cstdint>

namespace PlayerInfoBarLayout
{
// The UI root's fixed child that carries the bar.
inline constexpr char kRootChild[] = "PlayerInfoBar";
inline constexpr char kHiddenIcon[] = "HiddenIcon";
inline constexpr char kAvatar[] = "Avatar";
inline constexpr char kName[] = "Name";
inline constexpr char kLevel[] = "Level";
inline constexpr char kGold[] = "Gold";
inline constexpr char kShopButton[] = "ShopButton";
inline constexpr char kNote[] = "Note";
inline constexpr char kShopButton2[] = "ShopButton2";
inline constexpr char kHiddenPart[] = "HiddenPart";
// Avatar0 .. Avatar8 in the UI atlases.
inline constexpr char kAvatarPrefix[] = "Avatar";
inline constexpr int32_t kAvatarCount = 9;
inline constexpr int32_t kPanelDepthEntry = 1;
} // namespace PlayerInfoBarLayout
