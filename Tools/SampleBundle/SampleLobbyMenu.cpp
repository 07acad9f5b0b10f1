#include "Tools/SampleBundle/SampleLobbyMenu.h"

#include <iterator>
#include <string>

#include "Game/Panels/LeaderboardLayout.h"
#include "Game/Panels/LeaderboardPanel.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Panels/MailPanelLayout.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace samplelobbymenu
{
using sampletable::AddTableButton;
using sampletable::AddTableGroup;
using sampletable::AddTableLabel;
using sampletable::AddTableSprite;
using sampletable::LobbyBehaviour;
using sampletable::LobbyButton;
using sampletable::LobbyPanel;
using sampletable::TableNode;
using sampletable::TableTree;

namespace
{
constexpr int32_t kMenuBehaviourClass = 114;
constexpr float kMenuWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kMenuMark[3] = {1.0f, 0.85f, 0.2f};
constexpr float kMenuTab[3] = {0.3f, 0.45f, 0.7f};
constexpr float kMenuMarker[3] = {0.95f, 0.15f, 0.15f};
constexpr const char* kMenuClasses[] = {"LobbyMenuBar",      "MailPanel",      "LeaderboardPanel",
                                        "SettingsPanel",     "AccountBindPanel", "TwoFieldFormPanel",
                                        "CataloguePanel",    "PexaSlider",     "SampleMenuBarSteps"};
static_assert(std::size(kMenuClasses) == kLastMenuScript - kMenuBarScript + 1);
const char* const kPageCaptions[LobbyMenuBarLayout::kPageButtonCount] = {"Leave", "Catalogue", "Settings", "Web"};

std::string Leaf(const char* path)
{
    const std::string text = path;
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The bar: its page with the template (sprite, button, collider, the hidden marker) and the note, the toggle, and
// the second page of four buttons, each with its rising tween.
void AddMenuBar(TableTree& tree, TableNode& uiRoot)
{
    namespace bar = LobbyMenuBarLayout;
    TableNode& root = AddTableGroup(tree, uiRoot, bar::kBarPath);
    LobbyBehaviour(tree, root, kMenuBarScript, "LobbyMenuBar");
    LobbyBehaviour(tree, root, kMenuStepsScript, "SampleMenuBarSteps");
    TableNode& page = AddTableGroup(tree, root, bar::kBarPage, kBarPage.x, kBarPage.y);
    TableNode& button = AddTableButton(tree, page, Leaf(bar::kButtonTemplate), 0.0f, bar::kRowY, 110, 64, 20, kMenuWhite);
    TableNode& marker = AddTableSprite(tree, button, bar::kMarkerChild, 44.0f, 22.0f, 20, 20, 22, kMenuMarker);
    marker.active = false;
    AddTableLabel(tree, page, Leaf(bar::kClientModeChild), float(bar::kFirstSlotX - 3 * bar::kSlotStepX), bar::kRowY - 48.0f,
                  "web", 110, 24, 21);
    TableNode& toggle = AddTableButton(tree, root, bar::kMoreToggle, kMoreToggle.x, kMoreToggle.y, 56, 56, 20, kMenuWhite);
    AddTableLabel(tree, toggle, "Label", 0.0f, 0.0f, "...", 50, 40, 21);
    TableNode& more = LobbyPanel(tree, root, bar::kMorePage, kMorePage.x, kMorePage.y, kMorePageDepth, false);
    for (int32_t j = 0; j < bar::kPageButtonCount; ++j)
    {
        const std::string name = std::string(bar::kButtonPrefix) + bar::kPageButtonNames[j];
        TableNode& pageButton = AddTableButton(tree, more, name, 0.0f, bar::kPageStartY, 150, 90, 24, kMenuWhite);
        AddTableLabel(tree, pageButton, "Label", 0.0f, 0.0f, kPageCaptions[j], 140, 36, 25);
        const float from[3] = {0.0f, bar::kPageStartY, 0.0f};
        const float to[3] = {0.0f, float(bar::kPageBaseY) + bar::kPageStepY * float(j), 0.0f};
        tree.With(pageButton, kMenuBehaviourClass, [from, to, j](const TableNode& owner) {
            return sampletable::TablePositionTweenBody(owner.gameObject, bar::kPageStepSeconds * float(j + 1), from, to, false);
        });
    }
}

// The mailbox: the list of pooled rows on the left, the detail view with its attachment views on the right.
void AddMailPanel(TableTree& tree, TableNode& panels)
{
    namespace n = MailPanelLayout;
    TableNode& panel = LobbyPanel(tree, panels, MailPanel::kPrefabName, 0.0f, 0.0f, 10, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 1040, 600, 1, kMenuFrame);
    AddTableLabel(tree, panel, n::kCountLabel, -330.0f, 265.0f, "", 300, 30, 3);
    AddTableLabel(tree, panel, n::kHeadingLabel, 0.0f, 265.0f, "", 300, 36, 3);
    AddTableLabel(tree, panel, n::kStatusLabel, -250.0f, 215.0f, "", 420, 30, 3);
    LobbyButton(tree, panel, n::kCloseButton1, kMailClose.x, kMailClose.y, 48, 48, 3, "X");
    TableNode& area = AddTableGroup(tree, panel, "ListArea", kMailList.x, kMailList.y);
    TableNode& list = LobbyPanel(tree, area, Leaf(n::kListRoot).c_str(), 0.0f, 0.0f, 11, true);
    MenuScroll(tree, list, 1);
    TableNode& row = AddTableSprite(tree, panel, n::kRowTemplate, 0.0f, 0.0f, 440, 76, 2, kMenuPlate, true);
    row.active = false;
    AddTableSprite(tree, row, n::kRowStateIcon, -185.0f, 0.0f, 48, 40, 3, kMenuWhite);
    AddTableSprite(tree, row, n::kRowAttachmentIcon, 185.0f, 0.0f, 36, 36, 3, kMenuWhite);
    AddTableLabel(tree, row, n::kRowTitle, 0.0f, 14.0f, "", 300, 30, 4);
    AddTableLabel(tree, row, n::kRowSecondText, 0.0f, -20.0f, "", 300, 24, 4);
    AddTableGroup(tree, panel, n::kRowPool, 0.0f, 0.0f);

    TableNode& detail = LobbyPanel(tree, panel, n::kDetailView, kMailDetail.x, kMailDetail.y, 11, false);
    AddTableSprite(tree, detail, "Plate", 0.0f, 0.0f, 500, 520, 1, kMenuPlate);
    LobbyButton(tree, detail, Leaf(n::kCloseButton2), 225.0f, 235.0f, 40, 40, 3, "X");
    AddTableLabel(tree, detail, Leaf(n::kTitleLabel), 0.0f, 215.0f, "", 420, 34, 3);
    AddTableLabel(tree, detail, Leaf(n::kSecondTextLabel), 0.0f, 180.0f, "", 420, 26, 3);
    AddTableLabel(tree, detail, Leaf(n::kBodyLabel), 0.0f, 70.0f, "", 460, 170, 3);
    LobbyButton(tree, detail, Leaf(n::kDeleteButton), kMailDelete.x, kMailDelete.y, 140, 48, 3, "Delete");
    LobbyButton(tree, detail, Leaf(n::kCollectButton), kMailCollect.x, kMailCollect.y, 140, 48, 3, "Collect");
    LobbyButton(tree, detail, Leaf(n::kCollectRemoveButton), kMailCollectRemove.x, kMailCollectRemove.y, 140, 48, 3, "Take+Del");
    TableNode& single = AddTableGroup(tree, detail, Leaf(n::kSingleAttachment), 0.0f, -100.0f);
    AddTableSprite(tree, single, n::kCellIcon, 0.0f, 10.0f, 72, 72, 3, kMenuWhite);
    AddTableLabel(tree, single, n::kCellAmount, 0.0f, -45.0f, "", 120, 28, 4);
    TableNode& box = AddTableGroup(tree, detail, Leaf(n::kGridBox), 0.0f, -100.0f);
    TableNode& grid = LobbyPanel(tree, box, "Grid", 0.0f, 0.0f, 12, true);
    MenuScroll(tree, grid, 0);
    TableNode& cell = AddTableGroup(tree, box, n::kItemPrefix, 0.0f, 0.0f, false);
    AddTableSprite(tree, cell, "Back", 0.0f, 0.0f, 110, 110, 2, kMenuFrame);
    AddTableSprite(tree, cell, n::kCellIcon, 0.0f, 10.0f, 72, 72, 3, kMenuWhite);
    AddTableLabel(tree, cell, n::kCellAmount, 0.0f, -40.0f, "", 100, 26, 4);
    AddTableGroup(tree, box, "CellPool", 0.0f, 0.0f);
    LobbyBehaviour(tree, panel, kMailPanelScript, "MailPanel");
}

// The leaderboard: three tabs (the second hidden by the panel), the twenty rows cloned from the template, the
// empty note.
void AddLeaderboardPanel(TableTree& tree, TableNode& panels)
{
    namespace n = LeaderboardLayout;
    TableNode& panel = LobbyPanel(tree, panels, LeaderboardPanel::kPrefabName, 0.0f, 0.0f, 10, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 1040, 600, 1, kMenuFrame);
    AddTableLabel(tree, panel, n::kTitle, 0.0f, 265.0f, "", 600, 36, 3);
    MenuTab(tree, panel, n::kTab1, -260.0f, 215.0f, 3, 12, true, "Gold");
    MenuTab(tree, panel, n::kTab2, 0.0f, 215.0f, 3, 12, false, "Level");
    MenuTab(tree, panel, n::kTab3, 260.0f, 215.0f, 3, 12, false, "Points");
    LobbyButton(tree, panel, n::kCloseButton1, kRankClose.x, kRankClose.y, 48, 48, 3, "X");
    LobbyButton(tree, panel, n::kCloseButton2, 440.0f, -265.0f, 120, 40, 3, "Close");
    TableNode& empty = AddTableGroup(tree, panel, n::kEmptyNote, 0.0f, 0.0f, false);
    AddTableLabel(tree, empty, "Label", 0.0f, 0.0f, "", 600, 36, 3);
    TableNode& list = LobbyPanel(tree, panel, n::kList, kRankList.x, kRankList.y, 11, true);
    MenuScroll(tree, list, 1);
    TableNode& row = AddTableSprite(tree, list, Leaf(n::kRowTemplate), 0.0f, 0.0f, 900, 80, 2, kMenuPlate);
    AddTableSprite(tree, row, n::kHighlight, 0.0f, 0.0f, 900, 80, 3, kMenuMark);
    AddTableSprite(tree, row, n::kRankMark, -390.0f, 0.0f, 56, 56, 4, kMenuWhite);
    AddTableLabel(tree, row, n::kRankLabel, -390.0f, 0.0f, "", 60, 32, 4);
    AddTableSprite(tree, row, n::kAvatar, -300.0f, 0.0f, 60, 60, 4, kMenuWhite);
    AddTableLabel(tree, row, n::kNameLabel, -80.0f, 0.0f, "", 300, 32, 4);
    AddTableLabel(tree, row, n::kGoldLabel, 220.0f, 0.0f, "", 220, 32, 4);
    AddTableSprite(tree, row, n::kBadge, 380.0f, 0.0f, 48, 48, 4, kMenuWhite);
    LobbyBehaviour(tree, panel, kLeaderboardScript, "LeaderboardPanel");
}
} // namespace

void MenuTab(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t depth, int32_t group, bool on,
             const char* caption)
{
    TableNode& tab = AddTableSprite(tree, parent, name, x, y, 220, 48, depth, kMenuTab, true);
    TableNode& mark = AddTableSprite(tree, tab, "Mark", 0.0f, 0.0f, 220, 48, depth + 1, kMenuMark);
    AddTableLabel(tree, tab, "Label", 0.0f, 0.0f, caption, 210, 36, depth + 2);
    const TableNode* markNode = &mark;
    LobbyBehaviour(tree, tab, sampleshop::kToggleScript, "PexaToggle", [markNode, group, on] {
        return samplescript::FieldValues{
            {"groupId", samplescript::Int(group)},
            {"initiallyOn", samplescript::Flag(on)},
            {"checkMark", [markNode](ObjectBodyWriter& body) { body.PPtr(0, markNode->Component(0)); }}};
    });
}

TableNode& MenuInput(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t depth)
{
    TableNode& field = AddTableSprite(tree, parent, name, x, y, 360, 44, depth, kMenuWhite, true);
    TableNode& text = AddTableLabel(tree, field, "Text", 0.0f, 0.0f, "", 340, 36, depth + 1);
    const TableNode* label = &text;
    LobbyBehaviour(tree, field, sampletable::kInputScript, "UIInput", [label] { return sampletable::LobbyInputFields(*label, 40); });
    return field;
}

void MenuScroll(TableTree& tree, TableNode& node, int32_t axes)
{
    LobbyBehaviour(tree, node, sampletable::kScrollViewScript, "PexaScrollArea", [axes] {
        return samplescript::FieldValues{{"axes", samplescript::Int(axes)}, {"inertia", samplescript::Float(0.0f)}};
    });
}

void AddMenuScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kMenuBarScript, kMenuClasses, std::size(kMenuClasses));
}

std::vector<int32_t> MenuMainDataIDs()
{
    return sampleuiscene::UISceneLocalIDRange(kMenuBarScript, kLastMenuScript);
}

void AddLobbyMenu(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    AddMenuBar(tree, uiRoot);
    AddMailPanel(tree, panels);
    AddLeaderboardPanel(tree, panels);
    AddLobbyForms(tree, panels);
}
} // namespace samplelobbymenu
