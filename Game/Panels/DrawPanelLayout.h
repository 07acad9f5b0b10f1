#pragma once
// The lucky draw's child names, sprite names, fixed texts and the texts its two requests send, shared by the draw
// panel, its result pop-up, the sample writer, the sample server and the tests.
#include <cstdint>

namespace DrawPanelLayout
{
inline constexpr char kCloseButtonA[] = "CloseButton";
inline constexpr char kCloseButtonB[] = "CloseButton2";
inline constexpr char kSpinButton[] = "SpinButton";
inline constexpr char kSpinLabel[] = "SpinButton/Label";
inline constexpr char kWheel[] = "Wheel";
// The eight prize places on the wheel: the prefix, the number 1 to 8, then the icon's or the frame's name.
inline constexpr char kPrizePrefix[] = "Wheel/Prize";
inline constexpr char kPrizeIcon[] = "/Icon";
inline constexpr char kPrizeFrame[] = "/Frame";
inline constexpr char kLightRing[] = "LightRing";
inline constexpr char kItemHolder[] = "LightRing/Items";
// The three wheel item templates and the four chasers: the prefix followed by 1 to 3 or 1 to 4.
inline constexpr char kItemTemplatePrefix[] = "LightRing/Bulb";
inline constexpr char kChaserPrefix[] = "LightRing/Chaser";
// Each wheel item's light, and the clones' name prefix (followed by 0 to 41).
inline constexpr char kItemLight[] = "Light";
inline constexpr char kItemPrefix[] = "Item";
inline constexpr char kWinnersLog[] = "WinnersLog";
inline constexpr char kRecordLog[] = "RecordLog";
inline constexpr char kGoldLabel[] = "Gold";
inline constexpr char kPointsLabel[] = "Points";
inline constexpr char kCoinTemplate[] = "Coin";
inline constexpr char kCoinTarget[] = "CoinTarget";
// The coin's picture, from whichever atlas holds it: the daily bonus's flying coin.
inline constexpr char kCoinSprite[] = "bonus_coin_1";
// The marker lists beside the logs: a hidden template child, clones named kMarkerName. A list whose name holds
// kSixMarkersText takes a sixth marker.
inline constexpr char kWinnerMarkers[] = "WinnerMarkers";
inline constexpr char kRecordMarkers[] = "RecordMarkers";
inline constexpr char kMarkerTemplate[] = "Template";
inline constexpr char kMarkerName[] = "Marker";
inline constexpr char kSixMarkersText[] = "Record";

// The result pop-up: a child of the UI root for good.
inline constexpr char kResultPopup[] = "DrawResultPopup";
inline constexpr char kResultLabel[] = "Result";
inline constexpr char kResultClose[] = "CloseButton";
inline constexpr char kResultCollect[] = "CollectButton";
inline constexpr char kResultAgain[] = "AgainButton";

// The texts the two draw requests send: when the panel opens and 3 s into a spin.
inline constexpr char kOpenRequestText[] = "drawOpen";
inline constexpr char kSpinRequestText[] = "drawSpin";

// The log lines' markup: the colour prefix and suffix, the name's and the prize's prefixes, the time's.
inline constexpr char kColourPrefix[] = "[c8c8c8]";
inline constexpr char kNamePrefix[] = "[40d0ff]";
inline constexpr char kPrizePrefixMarkup[] = "[ffd040]";
inline constexpr char kTimePrefix[] = "[a0a0a0]";
inline constexpr char kSuffix[] = "[-]";
inline constexpr char kRecordTimeFormat[] = "HH:mm:ss";

// Text rows: the spin button, the time-out, too few points, the prize won, nothing won, the two log words, the
// coin unit that makes the collect button fly coins.
inline constexpr int32_t kSpinText = 5007;
inline constexpr int32_t kTimeoutText = 1509;
inline constexpr int32_t kTooFewPointsText = 1065;
inline constexpr int32_t kWonText = 4014;
inline constexpr int32_t kNothingText = 4012;
inline constexpr int32_t kWinnerWordText = 4015;
inline constexpr int32_t kPrizeWordText = 4016;
inline constexpr int32_t kCoinUnitText = 4614;
} // namespace DrawPanelLayout
