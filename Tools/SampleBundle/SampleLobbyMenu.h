#pragma once
// The lobby menu bar and the panels it opens, on the lobby's scene tree: the bar as the UI root's fixed child (its
// page with the button template and the marker, the more toggle, the second page's four rising buttons, the note
// hidden in client mode 0) and, inactive in the panel container, the mail, leaderboard, settings, account bind,
// two-field form and catalogue panels. Their script assets are local IDs 5200 to 5208 of the main data.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace samplelobbymenu
{
enum LobbyMenuScript : int32_t
{
    kMenuBarScript = 5200,
    kMailPanelScript,
    kLeaderboardScript,
    kSettingsScript,
    kBindPanelScript,
    kFormPanelScript,
    kCatalogueScript,
    kSliderScript,
    kMenuStepsScript,
    kLastMenuScript = kMenuStepsScript
};
static_assert(kLastMenuScript <= 5299, "the lobby menu's local IDs end at 5299");

// Where things sit, in UI units from the screen's centre.
struct MenuPlace
{
    float x, y;
};
// The bar page: slot s of the row stands at (kBarPage.x - 200 - 125 s, kBarPage.y + 65).
inline constexpr MenuPlace kBarPage = {560.0f, 130.0f};
// Right of the second page, whose last button rises to the row's height: the toggle stays in sight to close it.
inline constexpr MenuPlace kMoreToggle = {580.0f, 195.0f};
// The second page: its buttons rise from y 60 to 195, 305, 415 and 525 about it, in a panel of its own that draws
// over the carousel and the room entry panel it opens over (depth 5), under the panels its buttons open.
inline constexpr MenuPlace kMorePage = {470.0f, -330.0f};
inline constexpr int32_t kMorePageDepth = 6;
// The mail panel's list area (rows at y 140 - 85 (i - 1) about it: the list itself goes back to the area's origin
// on each rebuild), its detail view and the detail's buttons.
inline constexpr MenuPlace kMailList = {-250.0f, 0.0f};
inline constexpr MenuPlace kMailDetail = {240.0f, 0.0f};
inline constexpr MenuPlace kMailDelete = {-150.0f, -220.0f};
inline constexpr MenuPlace kMailCollect = {0.0f, -220.0f};
inline constexpr MenuPlace kMailCollectRemove = {150.0f, -220.0f};
inline constexpr MenuPlace kMailClose = {470.0f, 250.0f};
// The leaderboard's list area (rows at (-22, 20 - 98 i) about it) and its close button.
inline constexpr MenuPlace kRankList = {0.0f, 130.0f};
inline constexpr MenuPlace kRankClose = {470.0f, 250.0f};
// The settings panel's controls.
inline constexpr MenuPlace kMusicSlider = {0.0f, 90.0f};
inline constexpr MenuPlace kSoundSlider = {0.0f, 10.0f};
inline constexpr MenuPlace kMuteToggle = {120.0f, -80.0f};
inline constexpr MenuPlace kSettingsClose = {0.0f, -170.0f};
// The two forms' inputs and buttons.
inline constexpr MenuPlace kFirstInput = {0.0f, 60.0f};
inline constexpr MenuPlace kSecondInput = {0.0f, -20.0f};
inline constexpr MenuPlace kFormSubmit = {-120.0f, -120.0f};
inline constexpr MenuPlace kFormClose = {280.0f, 170.0f};
// The tints: the panels' frames and plates.
inline constexpr float kMenuFrame[3] = {0.12f, 0.18f, 0.32f};
inline constexpr float kMenuPlate[3] = {0.2f, 0.3f, 0.5f};

void AddMenuScripts(SerializedFileWriter& file);
std::vector<int32_t> MenuMainDataIDs();
void AddLobbyMenu(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& panels);
// The settings, account bind, two-field form and catalogue panels (in the second file).
void AddLobbyForms(sampletable::TableTree& tree, sampletable::TableNode& panels);
// Shared helpers of the two files: a tab toggle of a group with its mark and caption, an input field, a scroll area.
void MenuTab(sampletable::TableTree& tree, sampletable::TableNode& parent, const char* name, float x, float y, int32_t depth,
             int32_t group, bool on, const char* caption);
sampletable::TableNode& MenuInput(sampletable::TableTree& tree, sampletable::TableNode& parent, const char* name, float x,
                                  float y, int32_t depth);
void MenuScroll(sampletable::TableTree& tree, sampletable::TableNode& node, int32_t axes);
} // namespace samplelobbymenu
