#pragma once
// The catalogue panel's child names, its row and slot prefixes and the texts around a price, shared by the panel,
// its prefab writer and its tests.
namespace CatalogueLayout
{
inline constexpr char kRowContainer[] = "Rows";
inline constexpr char kRowTemplate[] = "RowTemplate";
inline constexpr char kSpareContainer[] = "SpareRows";
inline constexpr char kTab1[] = "Tab1";
inline constexpr char kTab2[] = "Tab2";
inline constexpr char kTab3[] = "Tab3";
inline constexpr char kCloseButton1[] = "CloseButton";
inline constexpr char kCloseButton2[] = "BackButton";
inline constexpr char kRowPrefix[] = "Row";
inline constexpr char kSlotPrefix[] = "Slot";
// A slot's parts.
inline constexpr char kName[] = "Name";
inline constexpr char kIcon[] = "Icon";
inline constexpr char kPriceBlock[] = "Price";
inline constexpr char kPriceLabel[] = "Price/Label";
inline constexpr char kBadge[] = "Price/Badge";
inline constexpr char kNoteBlock[] = "Note";
inline constexpr char kNoteLabel[] = "Note/Label";
// An entry with this icon shows its note text in the price block instead of a price.
inline constexpr char kSpecialSprite[] = "entry_icon_text";
inline constexpr char kPricePrefix[] = "";
inline constexpr char kPriceSuffix[] = " ";
inline constexpr float kFirstRowY = -10.0f;
inline constexpr float kNoteRowHeight = 237.0f;
inline constexpr float kPlainRowHeight = 185.0f;
} // namespace CatalogueLayout
