#include "Tools/SampleBundle/SampleRewards.h"

#include <iterator>
#include <string>

#include "Game/Panels/DailyBonusLayout.h"
#include "Game/Panels/DailyBonusPanel.h"
#include "Game/Panels/NoticePanels.h"
#include "Game/Panels/NoticePanelsLayout.h"
#include "Game/Panels/ProfileLayout.h"
#include "Game/Panels/ProfilePanel.h"
#include "Game/Panels/ReconnectPanel.h"
#include "Game/Panels/UpdateDialog.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleLobbyMenu.h"
#include "Tools/SampleBundle/SampleLuckyDraw.h"
#include "Tools/SampleBundle/SampleTutorialRoom.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace samplerewards
{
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
constexpr const char* kRewardClasses[] = {"DailyBonusPanel", "PexaSpriteFrames", "UpdateDialog", "ReconnectPanel",
                                          "TextNoticePanel", "TwoButtonNoticePanel", "ProfilePanel"};
static_assert(std::size(kRewardClasses) == kLastRewardScript - kDailyBonusScript + 1);
constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kClaimedGreen[3] = {0.2f, 0.85f, 0.3f};
constexpr float kPlate[3] = {0.22f, 0.1f, 0.3f};
constexpr float kCoinYellow[3] = {1.0f, 0.85f, 0.1f};
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kCoinShape = 1, kStarShape = 6;

std::string Leaf(const char* path)
{
    const std::string text = path;
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}
} // namespace

void AddRewardScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kDailyBonusScript, kRewardClasses, std::size(kRewardClasses));
    sampleluckydraw::AddDrawScripts(file);
    sampletutorialroom::AddTutorialScripts(file);
}

std::vector<int32_t> RewardMainDataIDs()
{
    std::vector<int32_t> ids = sampleuiscene::UISceneLocalIDRange(kDailyBonusScript, kLastRewardScript);
    const std::vector<int32_t> draw = sampleluckydraw::DrawMainDataIDs();
    ids.insert(ids.end(), draw.begin(), draw.end());
    const std::vector<int32_t> tutorial = sampletutorialroom::TutorialMainDataIDs();
    ids.insert(ids.end(), tutorial.begin(), tutorial.end());
    return ids;
}

void AddRewardSprites(std::vector<sampleshopsprites::ShopSprite>& sprites)
{
    namespace n = DailyBonusLayout;
    const char* const amounts[3] = {n::kSmallCoins, n::kMiddleCoins, n::kLargeCoins};
    for (int32_t i = 0; i < 3; ++i)
        sprites.push_back({amounts[i], {kAmountColors[i][0], kAmountColors[i][1], kAmountColors[i][2]}, kCoinShape});
    for (int32_t frame = 0; frame < n::kCoinFrameCount; ++frame)
        sprites.push_back({n::kCoinFramePrefix + std::to_string(frame + 1),
                           {kCoinFrameColors[frame][0], kCoinFrameColors[frame][1], kCoinFrameColors[frame][2]}, kCoinShape});
    // The eight level pictures as stars going from silver to red.
    for (int32_t level = 0; level < 8; ++level)
        sprites.push_back({n::kLevelIconPrefix + std::to_string(level),
                           {uint8_t(200 + 7 * level), uint8_t(200 - 20 * level), uint8_t(220 - 25 * level)}, kStarShape});
    sampleluckydraw::AddDrawSprites(sprites);
}

namespace
{
void AddNotices(TableTree& tree, TableNode& panels)
{
    namespace u = NoticePanelsLayout::update;
    TableNode& update = LobbyPanel(tree, panels, UpdateDialog::kPrefabName, kUpdateDialog.x, kUpdateDialog.y, 400, false);
    AddTableSprite(tree, update, "Plate", 0.0f, 0.0f, 520, 280, 1, kUpdatePlate);
    AddTableLabel(tree, update, "Title", 0.0f, 100.0f, "New version", 400, 40, 3);
    AddTableLabel(tree, update, u::kText, 0.0f, 20.0f, "", 480, 32, 3);
    LobbyButton(tree, update, u::kDownloadButton, kUpdateDownload.x, kUpdateDownload.y, 180, 56, 3, "Download");
    LobbyButton(tree, update, u::kCloseButton, kUpdateClose.x, kUpdateClose.y, 180, 56, 3, "Later");
    LobbyBehaviour(tree, update, kUpdateDialogScript, "UpdateDialog");

    // The network notice veils the whole screen with its one line.
    TableNode& reconnect = LobbyPanel(tree, panels, ReconnectPanel::kPrefabName, 0.0f, 0.0f, 301, false);
    AddTableSprite(tree, reconnect, "Veil", 0.0f, 0.0f, 1400, 800, 1, kReconnectVeil, true);
    AddTableLabel(tree, reconnect, NoticePanelsLayout::reconnect::kText, 0.0f, 0.0f, "", 700, 40, 3);
    LobbyBehaviour(tree, reconnect, kReconnectScript, "ReconnectPanel");

    TableNode& text = LobbyPanel(tree, panels, TextNoticePanel::kPrefabName, 0.0f, 250.0f, 295, false);
    tree.With(text, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableLabelBody(owner.gameObject, "", 600, 36, 3);
    });
    LobbyBehaviour(tree, text, kTextNoticeScript, "TextNoticePanel");

    namespace t = NoticePanelsLayout::twobutton;
    TableNode& two = LobbyPanel(tree, panels, TwoButtonNoticePanel::kPrefabName, 0.0f, 0.0f, 290, false);
    AddTableSprite(tree, two, "Plate", 0.0f, 0.0f, 480, 260, 1, kPlate);
    LobbyButton(tree, two, t::kCloseButton1, 210.0f, 100.0f, 44, 44, 3, "X");
    LobbyButton(tree, two, t::kCloseButton2, 0.0f, -90.0f, 160, 48, 3, "Close");
    LobbyButton(tree, two, t::kFirstButton, -110.0f, 0.0f, 160, 48, 3, "One");
    LobbyButton(tree, two, t::kSecondButton, 110.0f, 0.0f, 160, 48, 3, "Two");
    LobbyBehaviour(tree, two, kTwoButtonNoticeScript, "TwoButtonNoticePanel");
}
// A choice toggle: a touchable box with its lit mark and its caption.
void ProfileToggle(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t group)
{
    TableNode& box = AddTableSprite(tree, parent, name, x, y, 44, 44, 13, kPlate, true);
    TableNode& mark = AddTableSprite(tree, box, "Mark", 0.0f, 0.0f, 32, 32, 14, kClaimedGreen);
    // Above the box: the save button the panel places stands just below the choices.
    AddTableLabel(tree, box, ProfileLayout::kToggleCaption, 0.0f, 38.0f, "", 76, 22, 14);
    const TableNode* markNode = &mark;
    LobbyBehaviour(tree, box, sampleshop::kToggleScript, "PexaToggle", [markNode, group] {
        return samplescript::FieldValues{
            {"checkMark", [markNode](ObjectBodyWriter& body) { body.PPtr(0, markNode->Component(0)); }},
            {"groupId", samplescript::Int(group)}};
    });
}

std::string Tail(const char* path, const char* under)
{
    const std::string text = path, prefix = std::string(under) + "/";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

// The profile: the info page (the avatar picture, the name, the hidden second text, the two choices, save and
// close) and the avatar page (three rows of three cells cloned from the template, back, close and confirm).
void AddProfile(TableTree& tree, TableNode& panels)
{
    namespace n = ProfileLayout;
    TableNode& panel = LobbyPanel(tree, panels, ProfilePanel::kPrefabName, 0.0f, 0.0f, 6, false);
    // The plate's top stays below the lobby's player bar, which the panel opens beside.
    AddTableSprite(tree, panel, "Plate", 0.0f, -15.0f, 640, 490, 1, kProfilePlate);
    LobbyButton(tree, panel, n::kCloseButton, kProfileClose.x, kProfileClose.y, 44, 44, 3, "X");
    TableNode& inner = LobbyPanel(tree, panel, n::kInnerPanel, 0.0f, 0.0f, 7, true);
    TableNode& info = AddTableGroup(tree, inner, Tail(n::kInfoPage, n::kInnerPanel), 0.0f, kProfileInfoY);
    const char* infoPath = n::kInfoPage;
    AddTableLabel(tree, info, "Title", 0.0f, 120.0f, "Profile", 300, 36, 13);
    AddTableSprite(tree, info, Tail(n::kAvatarIcon, infoPath), -110.0f, 70.0f, 96, 96, 13, kWhite, true);
    samplelobbymenu::MenuInput(tree, info, Tail(n::kNameInput, infoPath).c_str(), 0.0f, 0.0f, 13);
    samplelobbymenu::MenuInput(tree, info, Tail(n::kExtraInput, infoPath).c_str(), 120.0f, -60.0f, 13);
    ProfileToggle(tree, info, Tail(n::kChoiceA, infoPath).c_str(), 0.0f, 0.0f, 21);
    ProfileToggle(tree, info, Tail(n::kChoiceB, infoPath).c_str(), 0.0f, 0.0f, 21);
    AddTableLabel(tree, info, Tail(n::kChoiceLabel, infoPath), 0.0f, 0.0f, "Seat", 80, 26, 13);
    LobbyButton(tree, info, Tail(n::kSaveButton, infoPath), 0.0f, 0.0f, 180, 52, 13, "Save");
    LobbyButton(tree, info, Tail(n::kInfoCloseButton, infoPath), 200.0f, -180.0f, 140, 52, 13, "Close");
    TableNode& notice = AddTableGroup(tree, info, "Notice", 0.0f, 100.0f);
    AddTableLabel(tree, notice, "Label", 0.0f, 0.0f, "", 400, 28, 13);

    TableNode& avatars = AddTableGroup(tree, inner, Tail(n::kAvatarPage, n::kInnerPanel), 0.0f, 0.0f, false);
    const char* avatarPath = n::kAvatarPage;
    LobbyButton(tree, avatars, Tail(n::kAvatarBack1, avatarPath), -120.0f, -220.0f, 160, 48, 13, "Back");
    LobbyButton(tree, avatars, Tail(n::kAvatarBack2, avatarPath), 250.0f, 200.0f, 44, 44, 13, "X");
    LobbyButton(tree, avatars, Tail(n::kAvatarConfirm, avatarPath), 120.0f, -220.0f, 160, 48, 13, "OK");
    TableNode& grid = LobbyPanel(tree, avatars, Tail(n::kAvatarGrid, avatarPath).c_str(), 0.0f, 0.0f, 8, true);
    samplelobbymenu::MenuScroll(tree, grid, 1);
    TableNode& row = AddTableGroup(tree, avatars, Tail(n::kAvatarRowTemplate, avatarPath), 0.0f, 0.0f);
    for (int32_t c = 1; c <= n::kColumns; ++c)
    {
        TableNode& cell = AddTableGroup(tree, row, n::kCellPrefix + std::to_string(c), -120.0f + 120.0f * float(c - 1), 0.0f);
        AddTableSprite(tree, cell, n::kCellButton, 0.0f, 0.0f, 100, 100, 14, kPlate, true);
        AddTableSprite(tree, cell, n::kCellIcon, 0.0f, 0.0f, 80, 80, 15, kWhite);
        AddTableSprite(tree, cell, n::kCellCurrent, 35.0f, 35.0f, 24, 24, 16, kClaimedGreen);
        AddTableSprite(tree, cell, n::kCellHighlight, 0.0f, -45.0f, 100, 10, 16, kCoinYellow);
        AddTableLabel(tree, cell, "Caption", 0.0f, -58.0f, "", 100, 20, 16);
    }
    LobbyBehaviour(tree, panel, kProfileScript, "ProfilePanel");
}
} // namespace

void AddLobbyRewards(TableTree& tree, TableNode& panels)
{
    namespace n = DailyBonusLayout;
    TableNode& panel = LobbyPanel(tree, panels, DailyBonusPanel::kPrefabName, kBonusPanel.x, kBonusPanel.y, 10, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 680, 460, 1, kBonusFrame);
    AddTableLabel(tree, panel, "Title", 0.0f, 190.0f, "Daily bonus", 400, 40, 3);
    AddTableSprite(tree, panel, n::kDecoration, 0.0f, 175.0f, 300, 12, 2, kPlate);
    TableNode& today = AddTableGroup(tree, panel, "Today", -190.0f, 110.0f);
    AddTableSprite(tree, today, Leaf(n::kTodayIcon), 0.0f, 20.0f, 96, 96, 3, kWhite);
    AddTableSprite(tree, today, "AmountBand", 0.0f, -50.0f, 240, 36, 3, kBonusBand);
    AddTableLabel(tree, today, Leaf(n::kTodayAmount), 0.0f, -50.0f, "", 260, 32, 4);
    AddTableSprite(tree, today, Leaf(n::kClaimedMark), 30.0f, 0.0f, 40, 40, 5, kClaimedGreen);
    TableNode& level = AddTableGroup(tree, panel, "Level", 190.0f, 110.0f);
    AddTableSprite(tree, level, Leaf(n::kLevelIcon), 0.0f, 20.0f, 80, 80, 3, kWhite);
    AddTableLabel(tree, level, Leaf(n::kLevelText), 0.0f, -50.0f, "", 280, 32, 4);
    // The claim button: the code puts it at (0, -50).
    TableNode& claim = sampletable::AddTableButton(tree, panel, n::kClaimButton, 0.0f, 0.0f, 200, 56, 3, kClaimedGreen);
    AddTableLabel(tree, claim, "Label", 0.0f, 0.0f, "Claim", 192, 48, 4);
    TableNode& next = AddTableGroup(tree, panel, "Next", 0.0f, -130.0f);
    AddTableSprite(tree, next, Leaf(n::kNextIcon), -200.0f, 0.0f, 48, 48, 3, kWhite);
    AddTableLabel(tree, next, Leaf(n::kNextText), 40.0f, 0.0f, "", 380, 30, 4);
    AddTableSprite(tree, panel, "TipBand", 0.0f, -185.0f, 600, 32, 3, kBonusBand);
    AddTableLabel(tree, panel, n::kTip, 0.0f, -185.0f, "", 620, 28, 4);
    LobbyButton(tree, panel, n::kCloseButton, 300.0f, 190.0f, 44, 44, 3, "X");
    // The coin the flights clone; the panel puts its first frame on it, from whichever atlas holds the frames.
    TableNode& coin = AddTableSprite(tree, panel, n::kCoinTemplate, -190.0f, 130.0f, 40, 40, 8, kWhite, false, "Dot");
    const TableNode* coinNode = &coin;
    LobbyBehaviour(tree, coin, kCoinFramesScript, "PexaSpriteFrames", [coinNode] {
        return samplescript::FieldValues{
            {"namePrefixValue", [](ObjectBodyWriter& body) { body.String(DailyBonusLayout::kCoinFramePrefix); }},
            {"loop", samplescript::Flag(true)},
            {"sprite", sampletable::LobbyComponentRef(*coinNode, 0)}};
    });
    LobbyBehaviour(tree, panel, kDailyBonusScript, "DailyBonusPanel");
    AddNotices(tree, panels);
    AddProfile(tree, panels);
    sampleluckydraw::AddLobbyDraw(tree, *panels.parent, panels);
    sampletutorialroom::AddTutorialButton(tree, *panels.parent);
}
} // namespace samplerewards
