#include "Tools/SampleBundle/SampleTableHud.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Fishing/TableNames.h"
#include "Tools/SampleBundle/SampleHudIconNames.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
namespace names = TableNames;
constexpr int32_t kHudBehaviourClass = 114;
constexpr float kHudWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kHudButtonTint[3] = {0.9f, 0.8f, 0.4f};
constexpr float kHudDark[3] = {0.3f, 0.3f, 0.35f};
constexpr int32_t kHudBoxColliderClass = 65;
// The HUD frames the sea (its half sides kTableSeaHalfWidth and kTableSeaHalfHeight in UI units): the middle of
// the top and bottom bands, the middle of the side columns, the seats' places in the corners and the control
// panel's two places in the bottom band.
constexpr float kHudBandY = 310.0f;
constexpr float kHudColumnX = 551.0f;
// The skill slots stand at the screen's right edge, beyond the play area's fish lanes as far as the screen allows.
constexpr float kHudSkillColumnX = 608.0f;
constexpr float kHudSeatX = 540.0f;
constexpr float kHudControlX = 250.0f;
// The HUD's panel depth: under every panel that opens over the table (the gun list and the chat panel take the
// lowest of their depths, 8), with the seats' cannons, whose barrels stand in the seats' HUD objects. Then the
// scrolling notice's plate and its clipping (the toolkit's soft-edged clip).
constexpr int32_t kHudDepth = 7;
constexpr int32_t kNoticeWidth = 600;
constexpr int32_t kNoticeHeight = 40;
constexpr int32_t kNoticeClip = 2;

// The last part of a path: the object's own name.
std::string HudLeaf(const char* path)
{
    const std::string text = path;
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

std::string HudNumbered(const char* prefix, int32_t i)
{
    return std::string(prefix) + std::to_string(i);
}

TableNode& HudHidden(TableNode& node)
{
    node.active = false;
    return node;
}

// A control showing its icon from the table's UI atlas, lit and darkened by a toolkit button as it is touched.
TableNode& HudIconButton(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t side,
                         int32_t depth, const char* icon)
{
    TableNode& node = AddTableIcon(tree, parent, name, x, y, side, side, depth, icon, true);
    const sampleuibutton::ButtonLook look = {{0.9f, 0.9f, 0.9f}, {0.7f, 0.7f, 0.7f}, "", ""};
    tree.With(node, kHudBehaviourClass,
              [=](const TableNode& owner) { return sampleuibutton::ButtonBody(owner.gameObject, look, {}); });
    return node;
}

void HudAlphaTween(TableTree& tree, TableNode& node)
{
    tree.With(node, kHudBehaviourClass, [](const TableNode& owner) { return TableAlphaTweenBody(owner.gameObject, 0.5f, false); });
}

// The header: the menu at the top of the right-hand column, the shop button at the top of the left-hand one, and
// the gift button and reward box in the middle of the top band, the box with its flash and glow children.
void AddHudHeader(TableTree& tree, TableNode& hud)
{
    AddTableIcon(tree, hud, names::kMenu, kHudColumnX, 200.0f, 64, 64, 20, samplehudicons::kMenuIcon, true);
    AddTableIcon(tree, hud, names::kHeaderButtonA, -kHudColumnX, 200.0f, 64, 64, 20, samplehudicons::kShopIcon, true);
    TableNode& bar = AddTableGroup(tree, hud, names::kHeaderBar, 0.0f, kHudBandY);
    AddTableIcon(tree, bar, HudLeaf(names::kHeaderButtonB), -120.0f, 0.0f, 52, 52, 20, samplehudicons::kGiftIcon, true);
    TableNode& box = AddTableIcon(tree, bar, HudLeaf(names::kRewardBox), 120.0f, 0.0f, 56, 56, 20, samplehudicons::kChestIcon, true);
    TableNode& flash = HudHidden(AddTableSprite(tree, box, names::kRewardBoxFlash, 0.0f, 0.0f, 72, 56, 21, kHudWhite));
    HudAlphaTween(tree, flash);
    TableNode& glow = HudHidden(AddTableSprite(tree, box, names::kRewardBoxGlow, 0.0f, 0.0f, 80, 64, 19, kHudWhite));
    for (int i = 0; i < 3; ++i)
        HudAlphaTween(tree, glow);
    // The scrolling notice shows over the sea's top edge while a notice runs: its text enters at the plate's right
    // end and leaves at its left, clipped to the plate (with the HUD's depth; it lies clear of the HUD's controls).
    TableNode& notice = HudHidden(AddTableSprite(tree, hud, names::kNoticePanel, 0.0f, 230.0f, kNoticeWidth, kNoticeHeight,
                                                 20, kHudDark));
    tree.With(notice, kHudBehaviourClass, [](const TableNode& owner) {
        return sampleuiscene::UISceneClippedPanelBody(owner.gameObject, kNoticeClip, float(kNoticeWidth), float(kNoticeHeight),
                                                      kHudDepth);
    });
    AddTableLabel(tree, notice, HudLeaf(names::kNoticeLabel), float(kNoticeWidth) / 2.0f, 0.0f, "", kNoticeWidth, 32, 21);
}

// The control panel of the local seat in the bottom band: the bet buttons either side of the seat's bet label
// (the seat's own, placed where the panel stands for its side), the two buttons client mode 0 hides beyond them,
// the touch area between the bet buttons, the warnings and the start hint above it, and the badge. The controller
// moves the panel to the anchor of the local seat's side and the controls container back by as much, so the
// container's lights are laid out in the HUD's own units: they stay in the middle of the bottom band whatever the
// side.
void AddHudControls(TableTree& tree, TableNode& hud)
{
    TableNode& panel = AddTableGroup(tree, hud, names::kControlPanel, -kHudControlX, -kHudBandY);
    AddTableIcon(tree, panel, HudLeaf(names::kClientModeHiddenA), -110.0f, 0.0f, 40, 40, 20, samplehudicons::kDrawIcon, true);
    AddTableIcon(tree, panel, HudLeaf(names::kClientModeHiddenB), 110.0f, 0.0f, 40, 40, 20, samplehudicons::kChatIcon, true);
    // The bet between its minus (down, left) and its plus (up, right).
    HudIconButton(tree, panel, HudLeaf(names::kControlButtonA), 60.0f, 0.0f, 44, 21, samplehudicons::kBetUpIcon);
    HudIconButton(tree, panel, HudLeaf(names::kControlButtonB), -60.0f, 0.0f, 44, 21, samplehudicons::kBetDownIcon);
    // Touches between the buttons land on the panel, not on the sea: a collider without a picture, under the label.
    TableNode& between = tree.Add(HudLeaf(names::kControlPanelColliderChild), &panel);
    tree.With(between, kHudBoxColliderClass,
              [](const TableNode& owner) { return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, 64.0f, 40.0f); });
    HudHidden(AddTableLabel(tree, panel, HudLeaf(names::kLowGoldWarning), 0.0f, 60.0f, "Low gold", 200, 32, 22));
    HudHidden(AddTableLabel(tree, panel, HudLeaf(names::kLowCurrencyWarning), 0.0f, 90.0f, "Low balance", 200, 32, 22));
    TableNode& controls = AddTableGroup(tree, panel, HudLeaf(names::kControlsContainer));
    for (int32_t i = 0; i < 2; ++i)
    {
        TableNode& light = AddTableSprite(tree, controls, HudNumbered("Light", i), -20.0f + 40.0f * float(i),
                                          -kHudBandY - 30.0f, 16, 16, 22, kHudWhite);
        HudAlphaTween(tree, light);
    }
    HudHidden(AddTableLabel(tree, panel, HudLeaf(names::kStartHint), kHudControlX, 130.0f, "Tap to fire", 300, 36, 22));
    HudHidden(AddTableSprite(tree, panel, HudLeaf(names::kUpgradeBadge), 84.0f, 20.0f, 16, 16, 23, kHudWhite));
    AddTableGroup(tree, hud, names::kControlAnchorA, kHudControlX, -kHudBandY);
    AddTableGroup(tree, hud, names::kControlAnchorB, -kHudControlX, -kHudBandY);
}

// The level-up pop-up, the skill slots and the item panel with its entry template.
void AddHudPopupsAndSlots(TableTree& tree, TableNode& hud)
{
    TableNode& levelUp = HudHidden(AddTableGroup(tree, hud, names::kLevelUpPopup));
    TableNode& frame = AddTableSprite(tree, levelUp, HudLeaf(names::kLevelUpFrame), 0.0f, 0.0f, 360, 220, 40, kHudDark);
    AddTableLabel(tree, frame, HudLeaf(names::kLevelUpLevelLabel), 0.0f, 50.0f, "", 300, 40, 41);
    AddTableLabel(tree, frame, HudLeaf(names::kLevelUpRewardLabel), 0.0f, -50.0f, "", 300, 32, 41);
    AddTableSprite(tree, frame, HudLeaf(names::kLevelUpRewardSprite), 0.0f, 0.0f, 40, 40, 41, kHudWhite);
    for (int32_t i = 0; i < 4; ++i)
    {
        // The right-hand column: each slot with its count or price under it; the lock (slot 2) has neither.
        // Each slot shows its skill's icon (the lock its toggle's); while the skill runs, a veil over it runs down
        // round the slot with the time left, through the fill driver.
        const char* icon = i == 2 ? names::kToggleOffSprite : samplehudicons::kSkillIcons[i];
        TableNode& slot = AddTableIcon(tree, hud, HudNumbered(names::kSkillSlotPrefix, i), kHudSkillColumnX,
                                       110.0f - 90.0f * float(i), 56, 56, 20, icon, true);
        TableNode& active = HudHidden(tree.Add(names::kSkillActiveSprite, &slot));
        tree.With(active, kHudBehaviourClass, [](const TableNode& owner) {
            return TableIconBody(owner.gameObject, samplehudicons::kSkillFillIcon, 56, 56, 21, true);
        });
        tree.With(active, kHudBehaviourClass,
                  [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kFillDriverScript); });
        TableNode& count = AddTableLabel(tree, slot, names::kSkillCountLabel, 0.0f, -40.0f, "0", 48, 18, 22);
        TableNode& price = AddTableLabel(tree, slot, names::kSkillPriceTag, 0.0f, -40.0f, i == 2 ? "" : "5", 48, 18, 22);
        if (i == 2)
        {
            HudHidden(count);
            HudHidden(price);
        }
    }
    TableNode& items = AddTableGroup(tree, hud, names::kItemPanelGroup, -kHudColumnX, -20.0f);
    TableNode& panel = HudHidden(AddTableGroup(tree, items, HudLeaf(names::kItemPanel), 70.0f, 0.0f));
    // Untinted: each entry shows its item's icon in the icon's own colours.
    TableNode& entry = AddTableSprite(tree, panel, names::kItemEntryTemplate, 0.0f, 0.0f, 72, 72, 30, kHudWhite, true);
    HudHidden(AddTableSprite(tree, entry, names::kItemEntryShown, 0.0f, 0.0f, 80, 80, 29, kHudWhite));
    AddTableLabel(tree, entry, names::kItemEntryCountLabel, 20.0f, -24.0f, "0", 40, 24, 31);
    AddTableIcon(tree, items, HudLeaf(names::kItemPanelToggle), 0.0f, 0.0f, 56, 56, 20, names::kItemPanelClosedSprite, true);
}

// The bonus button, the upgrade tip and its two companions.
void AddHudBonusAndTip(TableTree& tree, TableNode& hud)
{
    // The gift with its count at its corner and its time (or "Take bonus") under it.
    TableNode& bonus = HudIconButton(tree, hud, names::kBonusButton, -kHudColumnX, 110.0f, 56, 20, samplehudicons::kBonusIcon);
    AddTableLabel(tree, bonus, HudLeaf(names::kBonusTimeLabel), 0.0f, -40.0f, "", 110, 22, 21);
    AddTableLabel(tree, bonus, HudLeaf(names::kBonusCountLabel), 26.0f, 24.0f, "", 28, 20, 21);
    TableNode& tip = HudHidden(AddTableSprite(tree, hud, names::kUpgradeTip, 0.0f, -160.0f, 420, 120, 50, kHudDark));
    AddTableLabel(tree, tip, names::kUpgradeTipLabel, 0.0f, 20.0f, "", 400, 60, 51);
    for (int32_t i = 0; i < 3; ++i)
        AddTableSprite(tree, tip, HudNumbered(names::kUpgradeTipDismissPrefix, i), -120.0f + 120.0f * float(i), -40.0f, 80,
                       32, 51, kHudButtonTint, true);
    HudHidden(AddTableSprite(tree, hud, names::kUpgradeTipPartB, 0.0f, -240.0f, 32, 48, 50, kHudWhite));
    HudHidden(AddTableSprite(tree, hud, names::kUpgradeTipPartC, 0.0f, -160.0f, 440, 140, 49, kHudDark));
}

// A seat's HUD object: the player's values under its root, the special-gun mark and the chat bubble.
// A top seat's gun mount (its values' root or its special mark) faces down the table, as the seat's cannon does:
// the gun installed under it points down. Its children turn back, in mirrored places, so they read upright
// where they would stand unturned.
void HudTurnForTopSeat(TableNode& mount)
{
    mount.euler = {0.0f, 0.0f, 180.0f};
    for (TableNode* child : mount.children)
    {
        child->position = {-child->position[0], -child->position[1], child->position[2]};
        child->euler = {0.0f, 0.0f, 180.0f};
    }
}

void AddHudSeat(TableTree& tree, TableNode& hud, int32_t seat, float x, float y)
{
    TableNode& view = AddTableGroup(tree, hud, HudNumbered(names::kSeatPanelPrefix, seat), x, y);
    TableNode& root = HudHidden(AddTableSprite(tree, view, names::kSeatRoot, 0.0f, 0.0f, 176, 90, 10, kHudDark));
    AddTableLabel(tree, root, HudLeaf(names::kSeatNameLabel), 0.0f, 28.0f, "", 166, 22, 11);
    AddTableLabel(tree, root, HudLeaf(names::kSeatLevelLabel), -58.0f, 6.0f, "", 50, 18, 11);
    TableNode& exp = tree.Add(HudLeaf(names::kSeatExpBar), &root, 26.0f, 6.0f);
    TableNode& fill = AddTableSprite(tree, exp, "Fill", 0.0f, 0.0f, 100, 14, 11, kHudButtonTint);
    tree.With(exp, kHudBehaviourClass, [](const TableNode& owner) { return TableLabelBody(owner.gameObject, "", 100, 16, 12); });
    tree.With(exp, kHudBehaviourClass, [&fill](const TableNode& owner) {
        return TableProgressBody(owner.gameObject, fill.Component(0));
    });
    // The gold left of the second balance, their rectangles apart.
    AddTableLabel(tree, root, HudLeaf(names::kSeatGoldLabel), -30.0f, -18.0f, "", 100, 22, 11);
    AddTableLabel(tree, root, HudLeaf(names::kSeatCurrencyLabel), 58.0f, -18.0f, "", 50, 18, 11);
    // The bet stands in the band beside the seat, between the bet buttons when the seat is the local one.
    const float towardsMiddle = x < 0.0f ? 1.0f : -1.0f;
    AddTableLabel(tree, root, HudLeaf(names::kSeatBetLabel), towardsMiddle * (std::fabs(x) - kHudControlX), 0.0f, "", 64,
                  22, 11);
    TableNode& special = HudHidden(AddTableGroup(tree, view, names::kSeatSpecialMark));
    AddTableSprite(tree, special, names::kSpecialMarkSpriteA, -20.0f, 0.0f, 32, 32, 12, kHudWhite);
    AddTableSprite(tree, special, names::kSpecialMarkSpriteB, 20.0f, 0.0f, 32, 32, 12, kHudWhite);
    if (seat >= 2)
    {
        HudTurnForTopSeat(root);
        HudTurnForTopSeat(special);
    }
    // The game rests the bubble's text 45 units above the bubble's origin and climbs it from there: the plate
    // stands behind that line, not around the origin.
    TableNode& bubble = HudHidden(AddTableGroup(tree, view, names::kSeatBubble, 0.0f, 90.0f));
    AddTableSprite(tree, bubble, "Plate", 0.0f, 45.0f, 200, 44, 13, kHudWhite);
    TableNode& text = AddTableLabel(tree, bubble, HudLeaf(names::kSeatBubbleLabel), 0.0f, 45.0f, "", 190, 24, 14);
    tree.With(text, kHudBehaviourClass, [](const TableNode& owner) {
        return TablePositionTweenBody(owner.gameObject, 1.0f, {0.0f, 45.0f, 0.0f}, {0.0f, 70.0f, 0.0f}, false);
    });
    tree.With(text, kHudBehaviourClass, [](const TableNode& owner) { return TableAlphaTweenBody(owner.gameObject, 1.0f, false); });
}

// Four null references, filled when the controller binds.
samplescript::FieldValue HudNullReferences(int32_t count)
{
    return [count](ObjectBodyWriter& body) {
        body.Int32(count);
        for (int32_t i = 0; i < count; ++i)
            body.PPtr(0, 0);
    };
}

// The controller's per-seat lists, its two toggle sprites and five items, the idle notice strip, no fish to
// skip, and the seat HUD beside it.
samplescript::FieldValues HudControllerValues(const TableNode& hud, bool practice)
{
    using namespace samplescript;
    const int32_t seatHud = hud.Component(1);
    std::vector<int32_t> items(std::begin(names::kItemIds), std::end(names::kItemIds));
    if (practice)
        return {{"skillActive", BoolArray(4, false)},
                {"seatOccupied", BoolArray(4, false)},
                {"seatNames", TextArray({"", "", "", ""})},
                {"seatGunKinds", IntArray(4, 0)},
                {"seatUserIds", IntArray(4, 0)},
                {"toggleSpriteNames", TextArray({names::kToggleOffSprite, names::kToggleOnSprite})},
                {"emptySeatMarks", HudNullReferences(4)},
                {"noticeIdle", Flag(true)},
                {"lockExcludeFishId", Int(-1)},
                {"seatHud", [seatHud](ObjectBodyWriter& body) { body.PPtr(0, seatHud); }}};
    return {{"skillActive", BoolArray(4, false)},
            {"seatOccupied", BoolArray(4, false)},
            {"seatNames", TextArray({"", "", "", ""})},
            {"seatGunKinds", IntArray(4, 0)},
            {"seatUserIds", IntArray(4, 0)},
            {"toggleSpriteNames", TextArray({names::kToggleOffSprite, names::kToggleOnSprite})},
            {"emptySeatMarks", HudNullReferences(4)},
            {"noticeIdle", Flag(true)},
            {"rewardBoxTweens", HudNullReferences(4)},
            {"lockExcludeFishId", Int(-2)},
            {"seatHud", [seatHud](ObjectBodyWriter& body) { body.PPtr(0, seatHud); }},
            {"itemIds", [items](ObjectBodyWriter& body) {
                 body.Int32(static_cast<int32_t>(items.size()));
                 for (int32_t item : items)
                     body.Int32(item);
             }}};
}
} // namespace

TableNode& AddTableHud(TableTree& tree, TableNode& uiRoot, bool practice)
{
    TableNode& hud = AddTablePanel(tree, &uiRoot, kHudName, 0.0f, 0.0f, kHudDepth);
    // The seat HUD component the controller is given, then the controller with its fixed lists.
    tree.With(hud, kHudBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kSeatHudScript);
    });
    tree.With(hud, kHudBehaviourClass, [practice](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, practice ? kPracticeSceneScript : kSceneControllerScript,
                               HudControllerValues(owner, practice));
    });
    // The report of the HUD's rectangles, once the start hint has gone.
    tree.With(hud, kHudBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kHudReportScript, {{"afterSeconds", samplescript::Float(3.5f)}});
    });
    AddHudHeader(tree, hud);
    AddHudControls(tree, hud);
    AddHudPopupsAndSlots(tree, hud);
    AddHudBonusAndTip(tree, hud);
    // Seats 0 and 1 in the bottom corners, 2 and 3 in the top ones, each beside its cannon.
    const float places[4][2] = {{-kHudSeatX, -kHudBandY}, {kHudSeatX, -kHudBandY}, {kHudSeatX, kHudBandY}, {-kHudSeatX, kHudBandY}};
    for (int32_t seat = 0; seat < 4; ++seat)
        AddHudSeat(tree, hud, seat, places[seat][0], places[seat][1]);
    for (int32_t seat = 0; seat < 4; ++seat)
        AddTableLabel(tree, hud, HudNumbered(names::kEmptySeatPrefix, seat), places[seat][0], places[seat][1], "Free seat",
                      170, 28, 10);
    return hud;
}
} // namespace sampletable
