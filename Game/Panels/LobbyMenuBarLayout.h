#pragma once
// The lobby menu bar's names: its child below the UI root, its pages, the nine bar buttons and the four buttons of
// the second page, their object prefix and the sprite suffixes. The bar, its level and its tests share them.
#include <cstdint>

namespace LobbyMenuBarLayout
{
// The bar's object below the UI root: it carries the bar component.
inline constexpr char kBarPath[] = "LobbyMenuBar";
inline constexpr char kBarPage[] = "BarPage";
inline constexpr char kMorePage[] = "MorePage";
inline constexpr char kMoreToggle[] = "MoreToggle";
inline constexpr char kButtonTemplate[] = "BarPage/ButtonTemplate";
// The child that client mode 0 hides: the web-link button's caption plate beside the row.
inline constexpr char kClientModeChild[] = "BarPage/WebLinkNote";
inline constexpr char kButtonPrefix[] = "Button_";
inline constexpr char kNormalSuffix[] = "_normal";
inline constexpr char kPressedSuffix[] = "_pressed";
inline constexpr int32_t kBarButtonCount = 9;
inline constexpr int32_t kPageButtonCount = 4;
// In MenuButton order: mail, sound, ranking, lists, bank, bag, web link, bind, form.
inline constexpr const char* kBarButtonNames[kBarButtonCount] = {"bar_mail", "bar_sound", "bar_rank",
                                                                 "bar_lists", "bar_bank",  "bar_bag",
                                                                 "bar_link", "bar_bind",  "bar_form"};
// The button whose clone carries the unread-mail marker.
inline constexpr const char* kMailButtonName = kBarButtonNames[0];
// The marker child of the template (and so of every clone).
inline constexpr char kMarkerChild[] = "Indicator";
inline constexpr const char* kPageButtonNames[kPageButtonCount] = {"page_leave", "page_catalogue", "page_settings",
                                                                   "page_web"};
// The toggle's sprites: its pressed look while the second page is open.
inline constexpr char kToggleSprite[] = "bar_more";
// Row geometry: slot 0's x, the step to the left, the row's y; the second page's start y and its spacing.
inline constexpr int32_t kFirstSlotX = -200;
inline constexpr int32_t kSlotStepX = 125;
inline constexpr float kRowY = 65.0f;
inline constexpr float kPageStartY = 60.0f;
inline constexpr int32_t kPageBaseY = 195;
inline constexpr float kPageStepY = 110.0f;
inline constexpr float kPageStepSeconds = 0.05f;
} // namespace LobbyMenuBarLayout
