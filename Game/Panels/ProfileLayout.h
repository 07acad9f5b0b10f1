#pragma once
// The profile panel's child names, sprite names and texts, shared by the panel, its sample writer and its tests.
#include <cstdint>

namespace ProfileLayout
{
inline constexpr char kInnerPanel[] = "Inner";
inline constexpr char kInfoPage[] = "Inner/Info";
inline constexpr char kAvatarPage[] = "Inner/Avatars";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kInfoCloseButton[] = "Inner/Info/CloseButton";
inline constexpr char kSaveButton[] = "Inner/Info/SaveButton";
inline constexpr char kAvatarIcon[] = "Inner/Info/Avatar";
inline constexpr char kNameInput[] = "Inner/Info/Name";
inline constexpr char kExtraInput[] = "Inner/Info/Extra";
inline constexpr char kChoiceA[] = "Inner/Info/ChoiceA";
inline constexpr char kChoiceB[] = "Inner/Info/ChoiceB";
inline constexpr char kChoiceLabel[] = "Inner/Info/ChoiceCaption";
// Each toggle's caption under it.
inline constexpr char kToggleCaption[] = "Caption";
inline constexpr char kNotice[] = "Inner/Info/Notice/Label";
inline constexpr char kAvatarBack1[] = "Inner/Avatars/BackButton";
inline constexpr char kAvatarBack2[] = "Inner/Avatars/CloseButton";
inline constexpr char kAvatarConfirm[] = "Inner/Avatars/ConfirmButton";
inline constexpr char kAvatarGrid[] = "Inner/Avatars/Grid";
inline constexpr char kAvatarRowTemplate[] = "Inner/Avatars/RowTemplate";
// A row "Row1".. and its cells "Cell1".."Cell3"; each cell's column caption "Cell1/Caption".
inline constexpr char kRowPrefix[] = "Row";
inline constexpr char kCellPrefix[] = "Cell";
inline constexpr char kColumnSuffix[] = "/Caption";
inline constexpr char kCellButton[] = "Button";
inline constexpr char kCellIcon[] = "Icon";
inline constexpr char kCellCurrent[] = "Current";
inline constexpr char kCellHighlight[] = "Highlight";
// The avatar pictures: the prefix followed by the number 0 to 8 (the player bar's).
inline constexpr char kAvatarSpritePrefix[] = "Avatar";
inline constexpr int32_t kAvatarCount = 9;
inline constexpr int32_t kColumns = 3;

inline constexpr int32_t kChoiceAText = 1562;
inline constexpr int32_t kChoiceBText = 1563;
inline constexpr int32_t kColumnText = 2022;
inline constexpr int32_t kExtraHintText = 5705;
inline constexpr int32_t kExtraLengthText = 2014;
inline constexpr int32_t kNameLengthText = 2017;
inline constexpr int32_t kNameShortest = 4;
inline constexpr int32_t kNameLongest = 12;
inline constexpr int32_t kExtraLength = 11;
inline constexpr int32_t kWaitReason = 9;
} // namespace ProfileLayout
