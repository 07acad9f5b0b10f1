#pragma once
// The gun selection and gun upgrade panels' child names, sprite names, texts and table values, shared by their
// prefab sources (Tools/SampleBundle) and their code. Plain constants, no script types.
#include <cstdint>

namespace GunSelectLayout
{
inline constexpr char kPrefabName[] = "GunSelectPanel";
inline constexpr char kBackground[] = "Background";
inline constexpr char kTitle[] = "Title";
inline constexpr char kGrid[] = "Grid";
inline constexpr char kItemTemplate[] = "ItemTemplate";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kCloseButton2[] = "CloseButton2";
inline constexpr char kPopup[] = "Popup";
// Under the pop-up: the purchase part (its text, confirm and cancel) and the shop offer (its text and buttons).
inline constexpr char kInfoPart[] = "Popup/Info";
inline constexpr char kInfoName[] = "Info";
inline constexpr char kInfoLabel[] = "Label";
inline constexpr char kConfirm[] = "Confirm";
inline constexpr char kCancel[] = "Cancel";
inline constexpr char kShopOffer[] = "Popup/ShopOffer";
inline constexpr char kShopOfferName[] = "ShopOffer";
inline constexpr char kShopOfferLabel[] = "Label";
inline constexpr char kGoShop[] = "GoShop";
inline constexpr int32_t kPanelDepthEntry = 11;
inline constexpr int32_t kTitleText = 4723;
inline constexpr int32_t kShopOfferText = 4503;
inline constexpr int32_t kPriceText = 4502;
inline constexpr char kPricePlaceholder[] = "{price}";
inline constexpr char kNamePlaceholder[] = "{name}";

// A gun item: four characters of prefix, then the gun id.
inline constexpr char kItemPrefix[] = "Gun_";
inline constexpr int32_t kItemWidth = 208;
inline constexpr int32_t kItemHeight = 378;
inline constexpr float kItemSpacing = 224.0f;
// The item's children. The frame shows on the selected item; icon, gun and plate are the three placed children.
inline constexpr char kFrame[] = "Frame";
inline constexpr char kItemIcon[] = "Icon";
inline constexpr char kItemName[] = "Name";
inline constexpr char kItemGun[] = "Gun";
inline constexpr char kItemPlate[] = "Plate";
inline constexpr char kItemBadge[] = "Badge";
inline constexpr char kItemMarker[] = "Marker";
inline constexpr char kItemMark[] = "Mark";
inline constexpr char kItemLevel[] = "Level";
inline constexpr char kItemLevelLabel[] = "Level/Label";
inline constexpr char kItemLock[] = "Lock";
inline constexpr char kItemPriceTag[] = "PriceTag";
inline constexpr char kItemPriceLabel[] = "PriceTag/Label";
inline constexpr char kItemSpeed[] = "Speed";
inline constexpr char kItemSpeedLabel[] = "Speed/Label";
inline constexpr char kItemInfo[] = "InfoButton";
inline constexpr char kItemShine[] = "Shine";
inline constexpr char kItemHidden[] = "NewTag";
// Sprites.
inline constexpr char kItemBackSprite[] = "GunItemBack";
inline constexpr char kMarkerSprite[] = "GunMarker";
inline constexpr char kMarkUpSprite[] = "GunMarkUp";
inline constexpr char kMarkMaxSprite[] = "GunMarkMax";
inline constexpr char kBadgeSelectedSprite[] = "GunBadgeSelected";
inline constexpr char kBadgeNormalSprite[] = "GunBadgeNormal";
inline constexpr char kPlateOwnedSprite[] = "GunPlateOwned";
inline constexpr char kPlateLockedSprite[] = "GunPlateLocked";
inline constexpr char kFrameSprite[] = "GunFrame";
} // namespace GunSelectLayout

namespace GunUpgradeLayout
{
inline constexpr char kPrefabName[] = "GunUpgradePanel";
inline constexpr char kBackground[] = "Background";
inline constexpr const char* kValueLabels[3] = {"Value1", "Value2", "Value3"};
inline constexpr char kLevelLabel[] = "LevelLabel";
inline constexpr char kCurrentLabel[] = "Current";
inline constexpr char kPrevArrow[] = "Prev";
inline constexpr char kNextArrow[] = "Next";
inline constexpr char kUpgradeBlock[] = "UpgradeBlock";
inline constexpr char kMaxBlock[] = "MaxBlock";
inline constexpr const char* kNextValueLabels[3] = {"UpgradeBlock/NextValue1", "UpgradeBlock/NextValue2",
                                                    "UpgradeBlock/NextValue3"};
inline constexpr char kNextDisplayLabel[] = "UpgradeBlock/NextDisplay";
inline constexpr char kNextCostLabel[] = "UpgradeBlock/NextCost";
inline constexpr char kTotalCostLabel[] = "UpgradeBlock/TotalCost";
inline constexpr char kGunPicture[] = "GunPicture";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kGunName[] = "GunName";
inline constexpr char kEffect[] = "Effect";
inline constexpr char kUpgradeButton[] = "UpgradeButton";
inline constexpr char kUpgradeAllButton[] = "UpgradeAllButton";
inline constexpr char kTitle[] = "Title";
inline constexpr char kEffectState[] = "Upgrade";
inline constexpr char kSeparator[] = ": ";
inline constexpr char kTutorialLevelText[] = "Level up!";
inline constexpr int32_t kTitleText = 4723;
inline constexpr int32_t kNextValueText = 4724;
inline constexpr int32_t kCurrentText = 4725;
inline constexpr int32_t kNextDisplayText = 4726;
inline constexpr int32_t kUnitText = 1551;
// The top level a gun's levels reach together with its base, and the request that asks for all of them.
inline constexpr int32_t kTopLevel = 10;
inline constexpr int32_t kUpgradeAll = 255;
inline constexpr float kClickCooldown = 1.5f;
inline constexpr float kWaitingSeconds = 5.0f;
inline constexpr int32_t kUpgradeVoice = 19;
// The seat's shown value by gun-level key (base + level + 1).
inline constexpr int32_t kGunValues[12] = {10, 20, 30, 50, 80, 120, 180, 260, 360, 500, 700, 1000};
} // namespace GunUpgradeLayout
