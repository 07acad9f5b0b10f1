#pragma once
// The boot bundle's shop and table panels: the lobby's player bar (a fixed child of the UI root), the shop and the
// pay choice in the lobby's panel container, the gun selection and gun upgrade panels in the table's, and the seat
// HUD's templates and anchors on the table HUD. The panels lie inactive in their level's container, where the
// game's panel loader finds them by name; their children are named by the layout headers the panels read.
#include <cstdint>

#include <string>

#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampleshop
{
// Local IDs 3500..3508 of the main data: the script assets of these panels and of the toolkit parts they carry.
enum ShopScript : int32_t
{
    kShopPanelScript = 3500,
    kPayChoiceScript,
    kInfoBarScript,
    kGunSelectScript,
    kGunUpgradeScript,
    kToggleScript,
    kScrollAreaScript,
    kScaleTweenScript,
    kRotationTweenScript,
    kLastShopScript = kRotationTweenScript
};
void AddShopScripts(SerializedFileWriter& file);

// Widgets of the panels: a node made inactive, a behaviour of the script asset (fields by name, the rest empty),
// and a tappable sprite of the sample atlas with a centred label.
sampletable::TableNode& ShopHidden(sampletable::TableNode& node);
sampletable::TableNode& ShopScript(sampletable::TableTree& tree, sampletable::TableNode& node, int32_t script,
                                   const char* fullName, const samplescript::FieldValues& values = {});
sampletable::TableNode& ShopButton(sampletable::TableTree& tree, sampletable::TableNode& parent, const std::string& name,
                                   float x, float y, int32_t width, int32_t height, int32_t depth, const float (&tint)[3],
                                   const char* text);

// The UI root's child of that name (null when it has none).
sampletable::TableNode* ChildNamed(sampletable::TableNode& parent, const char* name);

// The player bar under the UI root, the shop and the pay choice in the panel container.
void AddLobbyShop(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& panels);
// The gun selection and upgrade panels in the table's panel container.
void AddTableGunPanels(sampletable::TableTree& tree, sampletable::TableNode& panels);
// The seat HUD's two templates and its anchors 0..3 on the HUD: the wheels' places by the seats, the value pop-ups'
// a quarter nearer the middle, the pop-up a gold plate.
void AddSeatHudParts(sampletable::TableTree& tree, sampletable::TableNode& hud);
inline constexpr float kSeatWheelPlaces[4][2] = {{-540.0f, -120.0f}, {540.0f, -120.0f}, {540.0f, 120.0f}, {-540.0f, 120.0f}};
inline constexpr float kSeatValueInward = 0.75f;
inline constexpr float kSeatValueTint[3] = {1.0f, 0.85f, 0.3f};

// Where the shop's first page lays slot n (1..6) out, about the screen's centre in lobby units; the bar's second
// shop button; the pay choice's first choice; the tab size.
struct ShopPlace
{
    float x, y;
};
inline constexpr float kShopScrollY = 0.0f;  // the shop puts its containers at their root's place
inline constexpr float kShopBarY = 270.0f;
inline constexpr float kShopSlotsX[3] = {-255.0f, 0.0f, 255.0f};
inline constexpr float kShopSlotsY[2] = {85.0f, -85.0f};
inline constexpr float kShopIconY = 8.0f;
inline constexpr float kShopChoiceY[3] = {60.0f, -40.0f, -140.0f};
inline constexpr ShopPlace ShopSlotPlace(int32_t slot)
{
    return {kShopSlotsX[(slot - 1) % 3], kShopScrollY + kShopSlotsY[(slot - 1) / 3]};
}
inline constexpr ShopPlace BarShopButtonPlace()
{
    return {380.0f, kShopBarY};
}
inline constexpr ShopPlace PayChoicePlace(int32_t choice, int32_t clientMode)
{
    constexpr float moved[2][3] = {{-20.0f, -130.0f, 0.0f}, {10.0f, -80.0f, -170.0f}};
    return clientMode == 2 || clientMode == 3 ? ShopPlace{0.0f, moved[clientMode - 2][choice - 1]}
                                              : ShopPlace{0.0f, kShopChoiceY[choice - 1]};
}
} // namespace sampleshop
