#pragma once
// The fixed names the online table's code and its scene data share: object, child, sprite, state, routine and
// pool names. The game finds objects by these texts and the sample tool writes the scene under them, so both read
// this one header and cannot drift apart. Dependency-free on purpose: constant expressions only.
#include <cstdint>

namespace TableNames
{
// Scene controller
// Children of the HUD prefab: paths under the controller's transform (the HUD's root) unless said otherwise.
inline constexpr char kMenu[] = "Menu";
inline constexpr char kHeaderButtonA[] = "ShopButton";
inline constexpr char kHeaderBar[] = "HeaderBar";
inline constexpr char kHeaderButtonB[] = "HeaderBar/GiftButton";
inline constexpr char kRewardBox[] = "HeaderBar/RewardBox";
inline constexpr char kRewardBoxFlash[] = "Flash";
inline constexpr char kRewardBoxGlow[] = "Glow";
inline constexpr char kNoticePanel[] = "Notice";
inline constexpr char kNoticeLabel[] = "Notice/Label";
inline constexpr char kControlPanel[] = "ControlPanel";
inline constexpr char kControlPanelEven[] = "ControlPanelEven";
inline constexpr char kControlPanelOdd[] = "ControlPanelOdd";
inline constexpr char kControlAnchorA[] = "ControlAnchorA";
inline constexpr char kControlAnchorB[] = "ControlAnchorB";
inline constexpr char kClientModeHiddenA[] = "ControlPanel/DrawButton";
inline constexpr char kClientModeHiddenB[] = "ControlPanel/ChatButton";
inline constexpr char kControlButtonA[] = "ControlPanel/BetUp";
inline constexpr char kControlButtonB[] = "ControlPanel/BetDown";
inline constexpr char kControlPanelColliderChild[] = "ControlPanel/Base";
inline constexpr char kLowGoldWarning[] = "ControlPanel/LowGold";
inline constexpr char kLowCurrencyWarning[] = "ControlPanel/LowCurrency";
inline constexpr char kControlsContainer[] = "ControlPanel/Controls";
inline constexpr char kStartHint[] = "ControlPanel/StartHint";
inline constexpr char kUpgradeBadge[] = "ControlPanel/UpgradeBadge";
inline constexpr char kLevelUpPopup[] = "LevelUp";
inline constexpr char kLevelUpFrame[] = "LevelUp/Frame";
inline constexpr char kLevelUpLevelLabel[] = "LevelUp/Frame/Level";
inline constexpr char kLevelUpRewardLabel[] = "LevelUp/Frame/Reward";
inline constexpr char kLevelUpRewardSprite[] = "LevelUp/Frame/RewardIcon";
// Skill slots are the prefix followed by the slot number; the prefix is nine characters long, the slot click
// reads the number after it. Their children are paths under the slot.
inline constexpr char kSkillSlotPrefix[] = "SkillSlot";
inline constexpr char kSkillActiveSprite[] = "Active";
inline constexpr char kSkillCountLabel[] = "Count";
inline constexpr char kSkillPriceTag[] = "Price";
inline constexpr char kItemPanelGroup[] = "Items";
inline constexpr char kItemPanel[] = "Items/Panel";
inline constexpr char kItemPanelToggle[] = "Items/Toggle";
// The template and its copies (prefix followed by the index) under the item panel; their children under them.
inline constexpr char kItemEntryTemplate[] = "Entry";
inline constexpr char kItemEntryPrefix[] = "ItemEntry";
inline constexpr char kItemEntryShown[] = "Frame";
inline constexpr char kItemEntryCountLabel[] = "Count";
inline constexpr char kItemSpritePressedSuffix[] = "_on";
// The item toggle's two looks, from the table's UI atlas: the bag open while the panel is, shut while closed.
inline constexpr char kItemPanelOpenSprite[] = "hud_items_open";
inline constexpr char kItemPanelClosedSprite[] = "hud_items_closed";
inline constexpr int32_t kItemIds[5] = {41, 42, 43, 44, 45};
inline constexpr char kBonusButton[] = "Bonus";
inline constexpr char kBonusTimeLabel[] = "Bonus/Time";
inline constexpr char kBonusCountLabel[] = "Bonus/Count";
inline constexpr char kUpgradeTip[] = "UpgradeTip";
// Under the tip; its three dismiss buttons are the prefix followed by 0, 1 and 2.
inline constexpr char kUpgradeTipLabel[] = "Text";
inline constexpr char kUpgradeTipDismissPrefix[] = "Dismiss";
inline constexpr char kUpgradeTipPartB[] = "UpgradeTipArrow";
inline constexpr char kUpgradeTipPartC[] = "UpgradeTipShade";
// Seat HUD objects and empty-seat marks (prefix followed by the seat number) under the HUD's root; the seat's
// children are paths under its object.
inline constexpr char kSeatPanelPrefix[] = "SeatPanel";
inline constexpr char kEmptySeatPrefix[] = "EmptySeat";
inline constexpr char kSeatRoot[] = "Info";
inline constexpr char kSeatSpecialMark[] = "Special";
inline constexpr char kSeatNameLabel[] = "Info/Name";
inline constexpr char kSeatLevelLabel[] = "Info/Level";
inline constexpr char kSeatExpBar[] = "Info/Exp";
inline constexpr char kSeatGoldLabel[] = "Info/Gold";
inline constexpr char kSeatCurrencyLabel[] = "Info/Currency";
inline constexpr char kSeatBetLabel[] = "Info/Bet";
inline constexpr char kSeatBubble[] = "Bubble";
inline constexpr char kSeatBubbleLabel[] = "Bubble/Text";
// The chat panel names a bubble's label by this eleven-character prefix and the seat number.
inline constexpr char kBubbleLabelPrefix[] = "BubbleLabel";
// Under the seat's special mark.
inline constexpr char kSpecialMarkSpriteA[] = "IconA";
inline constexpr char kSpecialMarkSpriteB[] = "IconB";
// A scene object found by its global name, outside the HUD.
inline constexpr char kSeatMarker[] = "SeatMarker";
// Sprites and texts.
inline constexpr char kToggleOffSprite[] = "skill_toggle_off";
inline constexpr char kToggleOnSprite[] = "skill_toggle_on";
inline constexpr char kSpecialGunSprite21[] = "special_gun_21";
inline constexpr char kSpecialGunSprite22[] = "special_gun_22";
inline constexpr char kLevelPrefix[] = "Lv.";
inline constexpr char kValueSeparator[] = "/";

// Cannons
inline constexpr char kSceneCamera[] = "SceneCamera";
inline constexpr char kSeatCamera[] = "SeatCamera";
inline constexpr char kPickCamera[] = "PickCamera";
// The practice table finds its seat camera under another name.
inline constexpr char kPracticeSeatCamera[] = "PracticeSeatCamera";
// A barrel is found under the seat camera at the prefix, the seat number and the suffix.
inline constexpr char kCannonPrefix[] = "Cannon";
inline constexpr char kBarrelSuffix[] = "/Barrel";
inline constexpr char kLockLine[] = "LockLine";
// Turned with the scene camera when the local seat is 2 or 3.
inline constexpr char kFlipTurnedA[] = "PlayArea";
inline constexpr char kFlipTurnedB[] = "Backdrop";
// The play area's event sink under the UI root: the cannon controller takes its touches.
inline constexpr char kTouchArea[] = "TouchArea";
inline constexpr char kFireAnimPrefix[] = "FireAnim";
inline constexpr char kSpecialGunTimer[] = "SpecialGunTimer";
inline constexpr char kScriptedBulletSprite[] = "Icon";
inline constexpr char kScriptedSpritePrefix[] = "item_bullet_";
inline constexpr char kGunModel[] = "GunModel";
inline constexpr char kGunFlash0[] = "Flash0";
inline constexpr char kGunFlash1[] = "Flash1";
inline constexpr char kGunFlash2[] = "Flash2";
inline constexpr char kGunFlash3[] = "Flash3";
// The triple gun's flashes are each name followed by its muzzle index.
inline constexpr char kTripleFlashLeft[] = "FlashLeft";
inline constexpr char kTripleFlashMiddle[] = "FlashMiddle";
inline constexpr char kTripleFlashRight[] = "FlashRight";
inline constexpr char kSpecialGunPart21[] = "Charge21";
inline constexpr char kSpecialGunPart22[] = "Charge22";
inline constexpr char kFireState[] = "Fire";
inline constexpr char kIdleState[] = "Idle";
// Gun model prefabs by gun id.
inline constexpr char kGunModelPrefab0[] = "Gun0";
inline constexpr char kGunModelPrefab1[] = "Gun1";
inline constexpr char kGunModelPrefab2[] = "Gun2";
inline constexpr char kGunModelPrefab3[] = "Gun3";
inline constexpr char kGunModelPrefab4[] = "Gun4";
inline constexpr char kGunModelPrefab21[] = "Gun21";
inline constexpr char kGunModelPrefab22[] = "Gun22";

// Bullets
inline constexpr char kBulletPool[] = "BulletPool";
inline constexpr char kNetPool[] = "NetPool";
inline constexpr char kBulletPrefabPrefix[] = "Bullet";
inline constexpr char kNetPrefabPrefix[] = "Net";
inline constexpr char kFishSwimState[] = "Swim";
inline constexpr char kFishHitFlag[] = "Hit";
// The fish animator's other flags and states: swimming is flag and state "Swim", the flinch state is "Hit".
inline constexpr char kFishSwimFlag[] = "Swim";
inline constexpr char kFishHitState[] = "Hit";
inline constexpr char kFishDeathFlag[] = "Die";

// Fish
inline constexpr char kFishPool[] = "FishPool";
// Fish prefabs by kind index: the prefix followed by the kind in decimal (0 to 23).
inline constexpr char kFishPrefabPrefix[] = "Fish";
// Children of a fish prefab, direct children of its root.
inline constexpr char kFishLockMarker[] = "LockMark";
inline constexpr char kFishDropMark[] = "DropMark";
inline constexpr char kFishTrioMark[] = "TrioMark";
inline constexpr char kFishBombMark[] = "BombMark";
inline constexpr char kFishValueMark[] = "ValueMark";
// A fish's shadow under it and the halo over the rarest kinds.
inline constexpr char kFishShadow[] = "Shadow";
inline constexpr char kFishHalo[] = "Halo";
// Kind 19's multiplier: a text mesh under its value mark.
inline constexpr char kFishValueText[] = "ValueMark/Text";
// The sprite a drop of 41 to 45 puts on the fish itself: this prefix followed by the drop code.
inline constexpr char kFishDropSpritePrefix[] = "DropMark";
inline constexpr char kFishDeathState[] = "Die";
// The message the mover sends at a path's last waypoint.
inline constexpr char kFishPathEndMessage[] = "OnPathEnd";
// The path root and its children: single paths 0 to 36 under group A and 37 to 59 under group B (the prefix
// followed by the index in its group), group rows 0 to 3 (the row prefix followed by the row) with columns
// named by the path prefix followed by 1 to 5.
inline constexpr char kFishPathRoot[] = "FishPaths";
inline constexpr char kFishPathGroupA[] = "PathsA";
inline constexpr char kFishPathGroupB[] = "PathsB";
inline constexpr char kFishGroupRowPrefix[] = "GroupRow";
inline constexpr char kFishPathPrefix[] = "Path";
// Skin children of a target: two sprites and four more named by the prefix followed by 0 to 3.
inline constexpr char kFishSkinA[] = "SkinA";
inline constexpr char kFishSkinB[] = "SkinB";
inline constexpr char kFishSkinPrefix[] = "Skin";
} // namespace TableNames
