#pragma once
// The shop panel's child, page, slot and row names and its sizes: its prefab source (Tools/SampleBundle) and its
// code read the same table. Plain constants, no script types, so the tools can include it.
#include <cstdint>

namespace ShopPanelLayout
{
inline constexpr char kPrefabName[] = "ShopPanel";
inline constexpr char kBackground[] = "Background";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kCloseButton2[] = "CloseButton2";
inline constexpr char kTab1[] = "Tab1";
inline constexpr char kTab2[] = "Tab2";
inline constexpr char kTab3[] = "Tab3";
// Per tab N (1..3): the root, and under it the clipped container of pages, the page template and the parking
// object. The template and the parking object are not the container's children, so only pages count there.
inline constexpr const char* kPageRoots[3] = {"Page1Root", "Page2Root", "Page3Root"};
inline constexpr const char* kScrolls[3] = {"Page1Root/Scroll", "Page2Root/Scroll", "Page3Root/Scroll"};
inline constexpr const char* kTemplates[3] = {"Page1Root/Template", "Page2Root/Template", "Page3Root/Template"};
inline constexpr const char* kSpares[3] = {"Page1Root/Spares", "Page2Root/Spares", "Page3Root/Spares"};
inline constexpr char kPagePrefix[] = "Page";
inline constexpr char kSlotPrefix[] = "Slot";
inline constexpr int32_t kSlotsPerPage[3] = {6, 4, 2};
inline constexpr float kPageWidth = 780.0f;
inline constexpr int32_t kPageHeight = 330;
inline constexpr int32_t kPanelDepthEntry = 8;
inline constexpr int32_t kPageDepth = 12;
// The most pages one fill lays out; a longer catalogue is cut there.
inline constexpr int32_t kMostPages = 100;
inline constexpr char kFillFailedLog[] = "ShopPanel: no page object for ";
inline constexpr char kTooManyPagesLog[] = "ShopPanel: the catalogue is cut at 100 pages, kind ";

// The item views' children under their slot.
inline constexpr char kIcon[] = "Icon";
inline constexpr char kBadge[] = "Badge";
inline constexpr char kName[] = "Name";
inline constexpr char kNameShadow[] = "NameShadow";
inline constexpr char kAmount[] = "Amount";
inline constexpr char kPrice[] = "Price";
inline constexpr char kBuyButton[] = "BuyButton";
// A bundle's content rows Row1..Row5, each with its two labels Row<r>Name and Row<r>Amount.
inline constexpr char kRowPrefix[] = "Row";
inline constexpr char kRowNameSuffix[] = "Name";
inline constexpr char kRowAmountSuffix[] = "Amount";
inline constexpr int32_t kRowCount = 5;
inline constexpr char kAmountPrefix[] = "x";
inline constexpr char kPricePrefix[] = "$";
} // namespace ShopPanelLayout

namespace PayChoiceLayout
{
inline constexpr char kPrefabName[] = "PayChoicePanel";
inline constexpr char kBackground[] = "Background";
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kCloseButton2[] = "CloseButton2";
inline constexpr char kPriceLabel[] = "Price";
inline constexpr char kChoice1[] = "Choice1";
inline constexpr char kChoice2[] = "Choice2";
inline constexpr char kChoice3[] = "Choice3";
inline constexpr int32_t kPanelDepthEntry = 10;
} // namespace PayChoiceLayout
