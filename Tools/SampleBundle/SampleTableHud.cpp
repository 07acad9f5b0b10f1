#include "Tools/SampleBundle/SampleTableHud.h"

#include <iterator>
#include <string>
#include <vector>

#include "Game/Fishing/TableNames.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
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

void HudAlphaTween(TableTree& tree, TableNode& node)
{
    tree.With(node, kHudBehaviourClass, [](const TableNode& owner) { return TableAlphaTweenBody(owner.gameObject, 0.5f, false); });
}

// The header: the shop button, and the gift button and reward box under the bar, the box with its flash and
// glow children.
void AddHudHeader(TableTree& tree, TableNode& hud)
{
    AddTableSprite(tree, hud, names::kMenu, 600.0f, 300.0f, 64, 64, 20, kHudButtonTint, true);
    AddTableSprite(tree, hud, names::kHeaderButtonA, -600.0f, 300.0f, 64, 64, 20, kHudButtonTint, true);
    TableNode& bar = AddTableGroup(tree, hud, names::kHeaderBar, 0.0f, 310.0f);
    AddTableSprite(tree, bar, HudLeaf(names::kHeaderButtonB), -120.0f, 0.0f, 64, 48, 20, kHudButtonTint, true);
    TableNode& box = AddTableSprite(tree, bar, HudLeaf(names::kRewardBox), 120.0f, 0.0f, 64, 48, 20, kHudButtonTint, true);
    TableNode& flash = HudHidden(AddTableSprite(tree, box, names::kRewardBoxFlash, 0.0f, 0.0f, 72, 56, 21, kHudWhite));
    HudAlphaTween(tree, flash);
    TableNode& glow = HudHidden(AddTableSprite(tree, box, names::kRewardBoxGlow, 0.0f, 0.0f, 80, 64, 19, kHudWhite));
    for (int i = 0; i < 3; ++i)
        HudAlphaTween(tree, glow);
    TableNode& notice = HudHidden(AddTableSprite(tree, hud, names::kNoticePanel, 0.0f, 240.0f, 600, 40, 20, kHudDark));
    AddTableLabel(tree, notice, HudLeaf(names::kNoticeLabel), 300.0f, 0.0f, "", 600, 32, 21);
}

// The control panel with the bet buttons, the warnings, the blinking controls, the start hint and the badge,
// and the two anchors it moves to.
void AddHudControls(TableTree& tree, TableNode& hud)
{
    TableNode& panel = AddTableGroup(tree, hud, names::kControlPanel, 0.0f, -320.0f);
    AddTableSprite(tree, panel, HudLeaf(names::kClientModeHiddenA), -150.0f, 0.0f, 48, 48, 20, kHudButtonTint, true);
    AddTableSprite(tree, panel, HudLeaf(names::kClientModeHiddenB), 150.0f, 0.0f, 48, 48, 20, kHudButtonTint, true);
    AddTableButton(tree, panel, HudLeaf(names::kControlButtonA), 60.0f, 0.0f, 48, 40, 21, kHudButtonTint);
    AddTableButton(tree, panel, HudLeaf(names::kControlButtonB), -60.0f, 0.0f, 48, 40, 21, kHudButtonTint);
    AddTableSprite(tree, panel, HudLeaf(names::kControlPanelColliderChild), 0.0f, 0.0f, 80, 40, 20, kHudDark, true);
    HudHidden(AddTableLabel(tree, panel, HudLeaf(names::kLowGoldWarning), 0.0f, 60.0f, "Low gold", 200, 32, 22));
    HudHidden(AddTableLabel(tree, panel, HudLeaf(names::kLowCurrencyWarning), 0.0f, 90.0f, "Low balance", 200, 32, 22));
    TableNode& controls = AddTableGroup(tree, panel, HudLeaf(names::kControlsContainer));
    for (int32_t i = 0; i < 2; ++i)
    {
        TableNode& light = AddTableSprite(tree, controls, HudNumbered("Light", i), -20.0f + 40.0f * float(i), -40.0f, 16, 16,
                                          22, kHudWhite);
        HudAlphaTween(tree, light);
    }
    HudHidden(AddTableLabel(tree, panel, HudLeaf(names::kStartHint), 0.0f, 130.0f, "Tap to fire", 300, 36, 22));
    HudHidden(AddTableSprite(tree, panel, HudLeaf(names::kUpgradeBadge), 90.0f, 20.0f, 16, 16, 23, kHudWhite));
    AddTableGroup(tree, hud, names::kControlAnchorA, 140.0f, -320.0f);
    AddTableGroup(tree, hud, names::kControlAnchorB, -140.0f, -320.0f);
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
        TableNode& slot = AddTableSprite(tree, hud, HudNumbered(names::kSkillSlotPrefix, i), 600.0f, 160.0f - 70.0f * float(i),
                                         56, 56, 20, kHudButtonTint, true);
        HudHidden(AddTableSprite(tree, slot, names::kSkillActiveSprite, 0.0f, 0.0f, 56, 56, 21, kHudWhite));
        AddTableLabel(tree, slot, names::kSkillCountLabel, 16.0f, -16.0f, "0", 40, 24, 22);
        AddTableLabel(tree, slot, names::kSkillPriceTag, 0.0f, -34.0f, "5", 56, 20, 22);
    }
    TableNode& items = AddTableGroup(tree, hud, names::kItemPanelGroup, -600.0f, 0.0f);
    TableNode& panel = HudHidden(AddTableGroup(tree, items, HudLeaf(names::kItemPanel), 70.0f, 0.0f));
    TableNode& entry = AddTableSprite(tree, panel, names::kItemEntryTemplate, 0.0f, 0.0f, 72, 72, 30, kHudButtonTint, true);
    HudHidden(AddTableSprite(tree, entry, names::kItemEntryShown, 0.0f, 0.0f, 80, 80, 29, kHudWhite));
    AddTableLabel(tree, entry, names::kItemEntryCountLabel, 20.0f, -24.0f, "0", 40, 24, 31);
    AddTableSprite(tree, items, HudLeaf(names::kItemPanelToggle), 0.0f, 0.0f, 48, 64, 20, kHudButtonTint, true);
}

// The bonus button, the upgrade tip and its two companions.
void AddHudBonusAndTip(TableTree& tree, TableNode& hud)
{
    TableNode& bonus = AddTableButton(tree, hud, names::kBonusButton, -600.0f, 200.0f, 72, 48, 20, kHudButtonTint);
    AddTableLabel(tree, bonus, HudLeaf(names::kBonusTimeLabel), 0.0f, 0.0f, "", 72, 24, 21);
    AddTableLabel(tree, bonus, HudLeaf(names::kBonusCountLabel), 30.0f, 20.0f, "", 32, 20, 21);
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
    TableNode& root = HudHidden(AddTableSprite(tree, view, names::kSeatRoot, 0.0f, 0.0f, 200, 110, 10, kHudDark));
    AddTableLabel(tree, root, HudLeaf(names::kSeatNameLabel), 0.0f, 38.0f, "", 190, 26, 11);
    AddTableLabel(tree, root, HudLeaf(names::kSeatLevelLabel), -60.0f, 12.0f, "", 70, 22, 11);
    TableNode& exp = tree.Add(HudLeaf(names::kSeatExpBar), &root, 30.0f, 12.0f);
    TableNode& fill = AddTableSprite(tree, exp, "Fill", 0.0f, 0.0f, 100, 16, 11, kHudButtonTint);
    tree.With(exp, kHudBehaviourClass, [](const TableNode& owner) { return TableLabelBody(owner.gameObject, "", 100, 18, 12); });
    tree.With(exp, kHudBehaviourClass, [&fill](const TableNode& owner) {
        return TableProgressBody(owner.gameObject, fill.Component(0));
    });
    AddTableLabel(tree, root, HudLeaf(names::kSeatGoldLabel), 0.0f, -14.0f, "", 190, 24, 11);
    AddTableLabel(tree, root, HudLeaf(names::kSeatCurrencyLabel), -50.0f, -40.0f, "", 90, 22, 11);
    AddTableLabel(tree, root, HudLeaf(names::kSeatBetLabel), 50.0f, -40.0f, "", 90, 22, 11);
    TableNode& special = HudHidden(AddTableGroup(tree, view, names::kSeatSpecialMark));
    AddTableSprite(tree, special, names::kSpecialMarkSpriteA, -20.0f, 0.0f, 32, 32, 12, kHudWhite);
    AddTableSprite(tree, special, names::kSpecialMarkSpriteB, 20.0f, 0.0f, 32, 32, 12, kHudWhite);
    if (seat >= 2)
    {
        HudTurnForTopSeat(root);
        HudTurnForTopSeat(special);
    }
    TableNode& bubble = HudHidden(AddTableSprite(tree, view, names::kSeatBubble, 0.0f, 90.0f, 200, 60, 13, kHudWhite));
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
samplescript::FieldValues HudControllerValues(const TableNode& hud)
{
    using namespace samplescript;
    const int32_t seatHud = hud.Component(1);
    std::vector<int32_t> items(std::begin(names::kItemIds), std::end(names::kItemIds));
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

TableNode& AddTableHud(TableTree& tree, TableNode& uiRoot)
{
    TableNode& hud = AddTablePanel(tree, &uiRoot, kHudName, 0.0f, 0.0f, 10);
    // The seat HUD component the controller is given, then the controller with its fixed lists.
    tree.With(hud, kHudBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kSeatHudScript, {{"lastSeat", samplescript::Int(-1)}});
    });
    tree.With(hud, kHudBehaviourClass, [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kSceneControllerScript, HudControllerValues(owner)); });
    AddHudHeader(tree, hud);
    AddHudControls(tree, hud);
    AddHudPopupsAndSlots(tree, hud);
    AddHudBonusAndTip(tree, hud);
    // Seats 0 and 1 along the bottom, 2 and 3 along the top, each beside its cannon.
    const float places[4][2] = {{-480.0f, -300.0f}, {480.0f, -300.0f}, {480.0f, 300.0f}, {-480.0f, 300.0f}};
    for (int32_t seat = 0; seat < 4; ++seat)
        AddHudSeat(tree, hud, seat, places[seat][0], places[seat][1]);
    for (int32_t seat = 0; seat < 4; ++seat)
        AddTableLabel(tree, hud, HudNumbered(names::kEmptySeatPrefix, seat), places[seat][0], places[seat][1], "Free seat",
                      200, 28, 10);
    return hud;
}
} // namespace sampletable
