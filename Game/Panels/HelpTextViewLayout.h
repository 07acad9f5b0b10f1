#pragma once
// The help view's children and pictures, shared by the view and the sample writer: a frame sprite whose first two
// children are hidden, four hint labels (the fourth hidden), two icons and an extra object that starts hidden.
#include <cstdint>

namespace HelpTextViewLayout
{
inline constexpr char kFrame[] = "Frame";
inline constexpr char kHint1[] = "Hint1";
inline constexpr char kHint2[] = "Hint2";
inline constexpr char kHint3[] = "Hint3";
inline constexpr char kHint4[] = "Hint4";
inline constexpr char kIconA[] = "IconA";
inline constexpr char kIconB[] = "IconB";
inline constexpr char kExtra[] = "Extra";

inline constexpr char kFrameSprite[] = "GunFrame";
inline constexpr char kIconASprite[] = "gun_sprite_2";
inline constexpr char kIconBSprite[] = "shop_icon_3";

// The hints: "aim" and "fire" with their places filled in, and the closing advice.
inline constexpr int32_t kAimText = 5500, kAimPlaceText = 5504;
inline constexpr int32_t kFireText = 5501, kFirePlaceText = 5505;
inline constexpr int32_t kAdviceText = 5503;
inline constexpr char kPlaceholder[] = "{0}";
} // namespace HelpTextViewLayout
