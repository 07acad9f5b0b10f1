#include "Tools/SampleBundle/SampleBagWindow.h"

#include "Game/Panels/ItemActionPanel.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/ItemSlotView.h"
#include "Game/Shell/ItemPanel.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplebag
{
namespace
{
using sampletable::AddTableGroup;
using sampletable::AddTableLabel;
using sampletable::AddTableSprite;
using sampletable::LobbyBehaviour;
using sampletable::LobbyButton;
using sampletable::LobbyPanel;
using sampletable::TableNode;
using sampletable::TableTree;

constexpr float kBagSlot[3] = {0.85f, 0.9f, 1.0f};
constexpr float kBagField[3] = {1.0f, 1.0f, 1.0f};
constexpr float kBagShade[3] = {0.3f, 0.3f, 0.4f};
constexpr const char* kBagClasses[] = {"ItemPopupPanel", "ItemActionPanel", "ItemSlotView", "ItemPanel",
                                       "ItemGiveConfirmPanel", "ItemSellPanel", "SampleBagButton"};
static_assert(sizeof(kBagClasses) / sizeof(kBagClasses[0]) == kLastBagScript - kPopupScript + 1);

// An input on a white field: its text label, the input's rule (0 any, 1 whole numbers) and length.
TableNode& BagInput(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t depth, int32_t rule)
{
    TableNode& field = AddTableSprite(tree, parent, name, x, y, 380, 48, depth, kBagField, true);
    TableNode& text = AddTableLabel(tree, field, "Text", 0.0f, 0.0f, "", 360, 40, depth + 1);
    const TableNode* label = &text;
    LobbyBehaviour(tree, field, sampletable::kInputScript, "UIInput",
                   [label, rule] { return sampletable::LobbyInputFields(*label, 12, rule); });
    return field;
}

// The frame: a dark plate with the title image at its top and two ways to close.
void AddFrame(TableTree& tree, TableNode& panels)
{
    TableNode& frame = LobbyPanel(tree, panels, ItemPopupPanel::kPrefabName, 0.0f, 0.0f, 11, false);
    LobbyBehaviour(tree, frame, kPopupScript, "ItemPopupPanel");
    AddTableSprite(tree, frame, "Plate", 0.0f, 0.0f, 1100, 580, 70, kBagFrame);
    AddTableSprite(tree, frame, ItemPopupPanel::kTitleName, 0.0f, 250.0f, 64, 64, 72, kBagField);
    LobbyButton(tree, frame, ItemPopupPanel::kCloseButtonName, 515.0f, 255.0f, 48, 48, 72, "X");
    LobbyButton(tree, frame, ItemPopupPanel::kSecondCloseButtonName, 0.0f, -255.0f, 180, 44, 72, "Close");
}

// The item list: a scrolling row of slots cloned from the template, each a light card with its item's icons, name
// and owned count over its buttons.
void AddActionList(TableTree& tree, TableNode& panels)
{
    TableNode& list = LobbyPanel(tree, panels, ItemActionPanel::kPrefabName, 0.0f, 0.0f, 20, false);
    LobbyBehaviour(tree, list, kActionListScript, "ItemActionPanel");
    AddTableSprite(tree, list, ItemActionPanel::kFrameName, 0.0f, 0.0f, 1060, 440, 80, kBagInner);
    AddTableSprite(tree, list, ItemActionPanel::kBandName, 0.0f, -200.0f, 1060, 16, 81, kBagShade);
    TableNode& grid = LobbyPanel(tree, list, ItemActionPanel::kGridName, -475.0f, 10.0f, 21, true);
    LobbyBehaviour(tree, grid, sampletable::kScrollViewScript, "PexaScrollArea", [] {
        return samplescript::FieldValues{{"axes", samplescript::Int(0)}, {"inertia", samplescript::Float(0.0f)}};
    });
    TableNode& slot = AddTableGroup(tree, list, ItemActionPanel::kTemplateName, 0.0f, 0.0f, false);
    AddTableSprite(tree, slot, ItemSlotView::kBackName, 0.0f, 0.0f, 380, 380, 82, kBagSlot);
    AddTableSprite(tree, slot, ItemSlotView::kIconName, 0.0f, 80.0f, 128, 128, 84, kBagField);
    AddTableSprite(tree, slot, ItemSlotView::kSecondIconName, 140.0f, 150.0f, 48, 48, 84, kBagField);
    AddTableSprite(tree, slot, ItemSlotView::kNameBackName, 0.0f, -20.0f, 340, 40, 83, kBagShade);
    AddTableLabel(tree, slot, ItemSlotView::kNameLabelName, 0.0f, -20.0f, "", 330, 32, 85);
    AddTableSprite(tree, slot, ItemSlotView::kCountBackName, 0.0f, -70.0f, 200, 40, 83, kBagShade);
    AddTableLabel(tree, slot, ItemSlotView::kCountLabelName, 0.0f, -70.0f, "", 190, 32, 85);
    LobbyButton(tree, slot, ItemSlotView::kSellButtonName, -90.0f, -140.0f, 160, 48, 84, "Sell");
    LobbyButton(tree, slot, ItemSlotView::kGiveButtonName, 90.0f, -140.0f, 160, 48, 84, "Give");
    LobbyButton(tree, slot, ItemSlotView::kUseButtonName, 0.0f, -140.0f, 160, 48, 84, "Use");
    LobbyBehaviour(tree, slot, kSlotViewScript, "ItemSlotView");
}

// The give view: the item's icon and owned count on the left; the player's code, the count and their buttons on
// the right.
void AddGiveView(TableTree& tree, TableNode& panels)
{
    TableNode& give = LobbyPanel(tree, panels, ItemPanel::kPrefabName, 0.0f, 0.0f, 20, false);
    LobbyBehaviour(tree, give, kGiveViewScript, "ItemPanel");
    AddTableSprite(tree, give, ItemPanel::kFrame1Name, 0.0f, 0.0f, 1060, 440, 80, kBagInner);
    AddTableSprite(tree, give, ItemPanel::kFrame2Name, -300.0f, 30.0f, 260, 300, 81, kBagSlot);
    AddTableSprite(tree, give, ItemPanel::kIconName, -300.0f, 60.0f, 160, 160, 83, kBagField);
    AddTableLabel(tree, give, ItemPanel::kOwnedName, -300.0f, -80.0f, "", 220, 40, 83);
    AddTableSprite(tree, give, ItemPanel::kFrame3Name, 160.0f, 80.0f, 400, 60, 81, kBagShade);
    BagInput(tree, give, ItemPanel::kTargetInputName, 160.0f, 80.0f, 82, 0);
    AddTableLabel(tree, give, ItemPanel::kHintName, 160.0f, 135.0f, "", 420, 32, 83);
    AddTableSprite(tree, give, ItemPanel::kFrame4Name, 160.0f, -10.0f, 400, 60, 81, kBagShade);
    BagInput(tree, give, ItemPanel::kCountInputName, 160.0f, -10.0f, 82, 1);
    LobbyButton(tree, give, ItemPanel::kSubmitButtonName, 60.0f, -120.0f, 180, 52, 83, "Send");
    LobbyButton(tree, give, ItemPanel::kMaxButtonName, 280.0f, -120.0f, 140, 52, 83, "Max");
    LobbyButton(tree, give, ItemPanel::kCloseButtonName, 490.0f, 180.0f, 48, 48, 83, "X");
    AddTableGroup(tree, give, ItemPanel::kSpareName);
}

// The sell view: the item's icon and owned count on the left; the rate line, the quantity, the total and the
// buttons on the right.
void AddSellView(TableTree& tree, TableNode& panels)
{
    using S = ItemSellPanel;
    TableNode& sell = LobbyPanel(tree, panels, S::kPrefabName, 0.0f, 0.0f, 20, false);
    LobbyBehaviour(tree, sell, kSellViewScript, "ItemSellPanel");
    AddTableSprite(tree, sell, "Frame", 0.0f, 0.0f, 1060, 440, 80, kBagInner);
    AddTableSprite(tree, sell, "IconFrame", -300.0f, 30.0f, 260, 300, 81, kBagSlot);
    AddTableSprite(tree, sell, S::kIconName, -300.0f, 60.0f, 160, 160, 83, kBagField);
    AddTableLabel(tree, sell, S::kOwnedName, -300.0f, -80.0f, "", 220, 40, 83);
    AddTableLabel(tree, sell, S::kRateName, 160.0f, 135.0f, "", 460, 32, 83);
    AddTableSprite(tree, sell, "QuantityFrame", 160.0f, 60.0f, 400, 60, 81, kBagShade);
    BagInput(tree, sell, S::kQuantityName, 160.0f, 60.0f, 82, 1);
    AddTableLabel(tree, sell, S::kTotalName, 160.0f, -20.0f, "", 400, 40, 83);
    LobbyButton(tree, sell, S::kSellButtonName, 60.0f, -120.0f, 180, 52, 83, "Sell");
    LobbyButton(tree, sell, S::kMaxButtonName, 280.0f, -120.0f, 140, 52, 83, "Max");
    LobbyButton(tree, sell, S::kBackButtonName, -300.0f, -170.0f, 160, 48, 83, "Back");
}

// The confirmation: its message over the give and cancel buttons, above the give view.
void AddGiveConfirm(TableTree& tree, TableNode& panels)
{
    TableNode& confirm = LobbyPanel(tree, panels, ItemGiveConfirmPanel::kPrefabName, 0.0f, 0.0f, 30, false);
    LobbyBehaviour(tree, confirm, kGiveConfirmScript, "ItemGiveConfirmPanel");
    LobbyButton(tree, confirm, ItemGiveConfirmPanel::kCloseButtonName, 330.0f, 130.0f, 44, 44, 92, "X");
    AddTableSprite(tree, confirm, ItemGiveConfirmPanel::kFrameName, 0.0f, 0.0f, 760, 320, 90, kBagFrame);
    AddTableLabel(tree, confirm, ItemGiveConfirmPanel::kMessageName, 0.0f, 40.0f, "", 700, 120, 91);
    LobbyButton(tree, confirm, ItemGiveConfirmPanel::kConfirmButtonName, -110.0f, -100.0f, 180, 52, 92, "Give");
    LobbyButton(tree, confirm, ItemGiveConfirmPanel::kSecondCloseButtonName, 110.0f, -100.0f, 180, 52, 92, "Cancel");
}
} // namespace

void AddBagScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kPopupScript, kBagClasses, std::size(kBagClasses));
}

std::vector<int32_t> BagMainDataIDs()
{
    return sampleuiscene::UISceneLocalIDRange(kPopupScript, kLastBagScript);
}

void AddLobbyBagWindow(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    TableNode& row = LobbyPanel(tree, uiRoot, "ItemsRow", 0.0f, 0.0f, samplemoney::kLobbyRowDepth, true);
    TableNode& button = LobbyButton(tree, row, "BagButton", kBagButtonX, kBagButtonY, 130, 64, 12, "Items");
    LobbyBehaviour(tree, button, kBagButtonScript, "SampleBagButton");
    AddFrame(tree, panels);
    AddActionList(tree, panels);
    AddGiveView(tree, panels);
    AddGiveConfirm(tree, panels);
    AddSellView(tree, panels);
}
} // namespace samplebag
