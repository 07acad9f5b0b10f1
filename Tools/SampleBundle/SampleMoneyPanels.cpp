#include "Tools/SampleBundle/SampleMoneyPanels.h"

#include <iterator>
#include <string>

#include "Game/Panels/BagPanel.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/PairedListPanel.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplemoney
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

constexpr float kMoneyField[3] = {1.0f, 1.0f, 1.0f};
constexpr float kMoneyCell[3] = {0.85f, 0.9f, 1.0f};
constexpr float kMoneyMark[3] = {1.0f, 0.85f, 0.2f};
constexpr float kMoneyTab[3] = {0.3f, 0.5f, 0.6f};
constexpr float kMoneyTake[3] = {0.85f, 0.25f, 0.2f};
constexpr const char* kMoneyClasses[] = {"BagPanel", "PairedListPanel", "BankPanel", "SampleLobbyButtons"};
static_assert(sizeof(kMoneyClasses) / sizeof(kMoneyClasses[0]) == kLastMoneyScript - kBagPanelScript + 1);

// The last part of a child path: the node's own name.
std::string Leaf(const char* path)
{
    const std::string text = path;
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// An input on a white field with its text label (and a caption above it when asked), of the toolkit's rule.
TableNode& MoneyInput(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t depth,
                      int32_t rule, const char* caption = nullptr, int32_t width = 300)
{
    TableNode& field = AddTableSprite(tree, parent, name, x, y, width, 44, depth, kMoneyField, true);
    TableNode& text = AddTableLabel(tree, field, "Text", 0.0f, 0.0f, "", width - 16, 36, depth + 1);
    if (caption != nullptr)
        AddTableLabel(tree, field, caption, 0.0f, 40.0f, "", width + 60, 32, depth + 1);
    const TableNode* label = &text;
    LobbyBehaviour(tree, field, sampletable::kInputScript, "UIInput",
                   [label, rule] { return sampletable::LobbyInputFields(*label, 20, rule); });
    return field;
}

// A tab: a toggle of the group with its lit mark and its caption.
void MoneyTab(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t depth, int32_t group, bool on,
              const char* caption)
{
    TableNode& tab = AddTableSprite(tree, parent, name, x, y, 220, 48, depth, kMoneyTab, true);
    TableNode& mark = AddTableSprite(tree, tab, "Mark", 0.0f, 0.0f, 220, 48, depth + 1, kMoneyMark);
    AddTableLabel(tree, tab, "Label", 0.0f, 0.0f, caption, 210, 36, depth + 2);
    const TableNode* markNode = &mark;
    LobbyBehaviour(tree, tab, sampleshop::kToggleScript, "PexaToggle", [markNode, group, on] {
        return samplescript::FieldValues{
            {"groupId", samplescript::Int(group)},
            {"initiallyOn", samplescript::Flag(on)},
            {"checkMark", [markNode](ObjectBodyWriter& body) { body.PPtr(0, markNode->Component(0)); }}};
    });
}

TableNode& MoneyScroll(TableTree& tree, TableNode& node, int32_t axes)
{
    return LobbyBehaviour(tree, node, sampletable::kScrollViewScript, "PexaScrollArea", [axes] {
        return samplescript::FieldValues{{"axes", samplescript::Int(axes)}, {"inertia", samplescript::Float(0.0f)}};
    });
}

// The bank: two tabs over the withdrawal (left) and the deposit (right), a notice box in place of the view.
void AddBankPanel(TableTree& tree, TableNode& panels)
{
    namespace n = moneypanels::bank;
    TableNode& panel = LobbyPanel(tree, panels, BankPanel::kPrefabName, 0.0f, 0.0f, 40, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 940, 560, 1, kMoneyFrame);
    AddTableLabel(tree, panel, n::kTitle, 0.0f, 245.0f, "", 400, 40, 3);
    LobbyButton(tree, panel, n::kCloseButton, 440.0f, 250.0f, 48, 48, 3, "X");
    LobbyButton(tree, panel, n::kBackButton, 0.0f, -245.0f, 160, 44, 3, "Close");
    MoneyTab(tree, panel, n::kTab1, -130.0f, 180.0f, 3, 8, true, "Withdraw");
    MoneyTab(tree, panel, n::kTab2, 130.0f, 180.0f, 3, 8, false, "Deposit");
    AddTableLabel(tree, panel, n::kHint, 0.0f, 128.0f, "", 800, 32, 3);
    AddTableGroup(tree, panel, n::kSide1);
    AddTableGroup(tree, panel, n::kSide2);
    AddTableGroup(tree, panel, n::kSpare1);
    AddTableGroup(tree, panel, n::kSpare2);
    TableNode& setup = AddTableGroup(tree, panel, n::kSetupSection, 0.0f, 0.0f, false);
    AddTableLabel(tree, setup, "Label", 0.0f, 95.0f, "Set up the bank first", 600, 32, 4);
    TableNode& view = AddTableGroup(tree, panel, n::kBankView, 0.0f, 0.0f, false);
    AddTableSprite(tree, view, "Left", -220.0f, -40.0f, 420, 300, 2, kMoneyPlate);
    AddTableSprite(tree, view, "Right", 220.0f, -40.0f, 420, 300, 2, kMoneyPlate);
    const MoneyPlace captions[] = {{-330.0f, 60.0f}, {-330.0f, 20.0f}, {-220.0f, 95.0f},  {-220.0f, -20.0f},
                                   {0.0f, -200.0f},  {-330.0f, -105.0f}, {110.0f, 60.0f}, {110.0f, 20.0f},
                                   {220.0f, -20.0f}, {110.0f, -105.0f}};
    for (size_t i = 0; i < std::size(n::kCaptions); ++i)
        AddTableLabel(tree, view, Leaf(n::kCaptions[i]), captions[i].x, captions[i].y, "", 240, 32, 4);
    AddTableLabel(tree, view, Leaf(n::kJoinedCaption), 220.0f, 95.0f, "", 300, 32, 4);
    AddTableLabel(tree, view, Leaf(n::kGoldLabel1), -150.0f, 60.0f, "", 180, 32, 4);
    AddTableLabel(tree, view, Leaf(n::kBankLabel1), kBankLabel1.x, kBankLabel1.y, "", 180, 32, 4);
    MoneyInput(tree, view, Leaf(n::kWithdrawInput), kWithdrawInput.x, kWithdrawInput.y, 4, 1);
    TableNode& spare = MoneyInput(tree, view, Leaf(n::kSpareInput), 0.0f, 0.0f, 4, 0);
    spare.active = false;
    AddTableLabel(tree, view, Leaf(n::kWithdrawPreview), -150.0f, -105.0f, "", 180, 32, 4);
    LobbyButton(tree, view, Leaf(n::kWithdrawButton), kWithdrawButton.x, kWithdrawButton.y, 200, 48, 4, "Withdraw");
    AddTableLabel(tree, view, Leaf(n::kGoldLabel2), 290.0f, 60.0f, "", 180, 32, 4);
    AddTableLabel(tree, view, Leaf(n::kBankLabel2), 290.0f, 20.0f, "", 180, 32, 4);
    MoneyInput(tree, view, Leaf(n::kDepositInput), kDepositInput.x, kDepositInput.y, 4, 1);
    AddTableLabel(tree, view, Leaf(n::kDepositPreview), 290.0f, -105.0f, "", 180, 32, 4);
    LobbyButton(tree, view, Leaf(n::kDepositButton), kDepositButton.x, kDepositButton.y, 200, 48, 4, "Deposit");
    TableNode& notice = AddTableGroup(tree, panel, n::kNoticeBox, 0.0f, 0.0f, false);
    AddTableSprite(tree, notice, "Plate", 0.0f, -40.0f, 700, 200, 6, kMoneyPlate);
    AddTableLabel(tree, notice, Leaf(n::kNoticeLabel), 0.0f, -40.0f, "", 660, 60, 7);
    const TableNode* section = &setup;
    LobbyBehaviour(tree, panel, kBankPanelScript, "BankPanel", [section] {
        return samplescript::FieldValues{
            {"setupSection", [section](ObjectBodyWriter& body) { body.PPtr(0, section->gameObject); }}};
    });
}

// The bag: the grid on the left, the detail or the four slots on the right, and the give form and the confirmation
// over them.
void AddBagPanel(TableTree& tree, TableNode& panels)
{
    namespace n = moneypanels::bag;
    TableNode& panel = LobbyPanel(tree, panels, BagPanel::kPrefabName, 0.0f, 0.0f, 40, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 1000, 600, 1, kMoneyFrame);
    AddTableLabel(tree, panel, n::kTitle, 0.0f, 265.0f, "", 400, 40, 3);
    LobbyButton(tree, panel, n::kCloseButton, 470.0f, 270.0f, 48, 48, 3, "X");
    LobbyButton(tree, panel, n::kBackButton, 430.0f, -270.0f, 120, 44, 3, "Close");
    TableNode& main = AddTableGroup(tree, panel, n::kMainPage);
    AddTableSprite(tree, main, "GridPlate", kBagGrid.x, kBagGrid.y + 45.0f, 360, 340, 2, kMoneyPlate);
    TableNode& grid = LobbyPanel(tree, main, Leaf(n::kGrid).c_str(), kBagGrid.x, kBagGrid.y, 41, true);
    MoneyScroll(tree, grid, 1);
    TableNode& cell = AddTableSprite(tree, main, Leaf(n::kCellTemplate), 0.0f, 0.0f, 100, 95, 3, kMoneyCell, true);
    AddTableSprite(tree, cell, n::kCellMarker, 0.0f, 0.0f, 104, 99, 4, kMoneyMark, false, "Frame");
    AddTableSprite(tree, cell, n::kCellIcon, 0.0f, 8.0f, 64, 64, 5, kMoneyField);
    AddTableLabel(tree, cell, n::kCellCount, 25.0f, -32.0f, "", 50, 26, 6);
    LobbyButton(tree, main, Leaf(n::kGiveButton), kBagGiveButton.x - 130.0f, kBagGiveButton.y, 200, 48, 3, "Give");
    AddTableLabel(tree, main, Leaf(n::kSlotHint), 250.0f, 215.0f, "", 420, 32, 3);
    AddTableLabel(tree, panel, n::kEmptyNotice, kBagGrid.x, 225.0f, "", 360, 32, 3);
    TableNode& detail = AddTableGroup(tree, panel, n::kDetailArea);
    AddTableSprite(tree, detail, "Plate", 250.0f, 40.0f, 400, 340, 2, kMoneyPlate);
    AddTableSprite(tree, detail, Leaf(n::kDetailIcon), 250.0f, 130.0f, 96, 96, 3, kMoneyField);
    AddTableLabel(tree, detail, Leaf(n::kDetailLabel), 250.0f, 10.0f, "", 380, 100, 3);
    LobbyButton(tree, detail, Leaf(n::kDetailButton), kBagGiveButton.x + 100.0f, kBagGiveButton.y, 200, 48, 3, "Several");
    TableNode& slots = AddTableGroup(tree, panel, n::kSlotArea, 250.0f, 0.0f, false);
    TableNode& slot = AddTableSprite(tree, slots, Leaf(n::kSlotTemplate), 0.0f, 0.0f, 100, 100, 3, kMoneyCell);
    AddTableSprite(tree, slot, n::kSlotIcon, 0.0f, 10.0f, 64, 64, 4, kMoneyField);
    AddTableLabel(tree, slot, n::kSlotCount, 0.0f, -32.0f, "", 60, 26, 5);
    LobbyButton(tree, slot, n::kSlotMinus, -30.0f, -70.0f, 44, 32, 4, "-");
    LobbyButton(tree, slot, n::kSlotPlus, 30.0f, -70.0f, 44, 32, 4, "+");
    MoneyInput(tree, slots, Leaf(n::kSlotRecipientInput), 0.0f, -125.0f, 4, 4, n::kCaption);
    LobbyButton(tree, slots, Leaf(n::kSlotSendButton), -90.0f, -230.0f, 160, 48, 4, "Send");
    LobbyButton(tree, slots, Leaf(n::kSlotBackButton), 90.0f, -230.0f, 160, 48, 4, "Back");
    // The give form and its confirmation open over the item grid (a panel of its own at 41): each is a panel
    // above it, the confirmation above the form.
    TableNode& form = LobbyPanel(tree, panel, n::kGiveForm, 0.0f, 0.0f, 42, false);
    AddTableSprite(tree, form, "Plate", 0.0f, 0.0f, 620, 360, 10, kMoneyPlate, true);
    MoneyInput(tree, form, Leaf(n::kFormRecipientInput), kBagFormRecipient.x, kBagFormRecipient.y, 11, 4, n::kCaption);
    MoneyInput(tree, form, Leaf(n::kFormCountInput), kBagFormCount.x, kBagFormCount.y, 11, 1, n::kCaption);
    LobbyButton(tree, form, Leaf(n::kFormConfirmButton), kBagFormConfirm.x, kBagFormConfirm.y, 160, 48, 11, "Give");
    LobbyButton(tree, form, Leaf(n::kFormCancelButton), -kBagFormConfirm.x, kBagFormConfirm.y, 160, 48, 11, "Cancel");
    TableNode& dialog = LobbyPanel(tree, panel, n::kConfirmDialog, 0.0f, 0.0f, 43, false);
    AddTableSprite(tree, dialog, "Plate", 0.0f, 0.0f, 720, 300, 12, kMoneyPlate, true);
    AddTableLabel(tree, dialog, Leaf(n::kDialogText), 0.0f, 40.0f, "", 680, 100, 13);
    LobbyButton(tree, dialog, Leaf(n::kDialogConfirmButton), kBagDialogConfirm.x, kBagDialogConfirm.y, 160, 48, 13, "Give");
    LobbyButton(tree, dialog, Leaf(n::kDialogCancelButton), -kBagDialogConfirm.x, kBagDialogConfirm.y, 160, 48, 13, "Cancel");
    LobbyButton(tree, dialog, Leaf(n::kDialogCloseButton), 330.0f, 120.0f, 44, 44, 13, "X");
    LobbyBehaviour(tree, panel, kBagPanelScript, "BagPanel");
}

// A catalogue page: its scrolling content, the row template with four slots (icon, texts and the take button) and
// the holder of parked rows.
void AddCataloguePage(TableTree& tree, TableNode& panel, int32_t page, bool shown)
{
    namespace n = moneypanels::lists;
    TableNode& root = AddTableGroup(tree, panel, n::kPages[page], 0.0f, 0.0f, shown);
    TableNode& content = LobbyPanel(tree, root, "Content", 0.0f, 0.0f, 8, true);
    content.position[1] = 0.0f;
    MoneyScroll(tree, content, 1);
    TableNode& row = AddTableGroup(tree, root, "RowTemplate", 0.0f, kListContentY, false);
    for (int32_t i = 1; i <= n::kSlotsARow; ++i)
    {
        TableNode& slot = AddTableSprite(tree, row, n::kSlotPrefix + std::to_string(i), kListSlotX0 + kListSlotStep * float(i - 1),
                                         kListContentY, 200, 300, 3, kMoneyPlate);
        AddTableSprite(tree, slot, n::kItemIcon, 0.0f, 70.0f, 80, 80, 4, kMoneyField);
        AddTableLabel(tree, slot, n::kItemName, 0.0f, 10.0f, "", 190, 28, 5);
        AddTableLabel(tree, slot, n::kItemInfo, 0.0f, -20.0f, "", 190, 24, 5);
        AddTableLabel(tree, slot, n::kItemCost, 0.0f, -50.0f, "", 190, 24, 5);
        AddTableLabel(tree, slot, n::kItemStock, 0.0f, -75.0f, "", 190, 24, 5);
        TableNode& take = sampletable::AddTableButton(tree, slot, n::kItemTakeButton, 0.0f, kListTakeButtonY - kListContentY, 160,
                                                      40, 5, kMoneyTake);
        AddTableLabel(tree, take, "Label", 0.0f, 0.0f, "Take", 150, 32, 6);
    }
    AddTableGroup(tree, root, "RowHolder", 0.0f, 0.0f, false);
}

// The paired lists: three tabs over the pages of list A, list B and the records, and the details form.
void AddPairedListPanel(TableTree& tree, TableNode& panels)
{
    namespace n = moneypanels::lists;
    TableNode& panel = LobbyPanel(tree, panels, PairedListPanel::kPrefabName, 0.0f, 0.0f, 7, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 1000, 600, 1, kMoneyFrame);
    AddTableLabel(tree, panel, n::kTitle, 0.0f, 265.0f, "", 400, 40, 3);
    AddTableLabel(tree, panel, n::kBalance, 380.0f, 265.0f, "", 160, 32, 3);
    LobbyButton(tree, panel, n::kCloseButton, 470.0f, 220.0f, 48, 48, 3, "X");
    LobbyButton(tree, panel, n::kBackButton, 400.0f, -270.0f, 140, 44, 3, "Close");
    const char* tabs[] = {"List A", "List B", "Records"};
    for (int32_t t = 0; t < 3; ++t)
        MoneyTab(tree, panel, n::kTabs[t], -260.0f + 260.0f * float(t), 215.0f, 3, 9, t == 0, tabs[t]);
    for (int32_t c = 0; c < 4; ++c)
        AddTableLabel(tree, panel, n::kCaptions[c], -375.0f + 250.0f * float(c), -270.0f, "", 240, 28, 3);
    AddCataloguePage(tree, panel, 0, true);
    AddCataloguePage(tree, panel, 1, false);
    TableNode& records = AddTableGroup(tree, panel, n::kPages[2], 0.0f, 0.0f, false);
    TableNode& content = LobbyPanel(tree, records, "Content", 0.0f, 0.0f, 8, true);
    MoneyScroll(tree, content, 1);
    TableNode& row = AddTableSprite(tree, records, "RowTemplate", 0.0f, 0.0f, 900, 60, 3, kMoneyPlate);
    row.active = false;
    AddTableLabel(tree, row, n::kRecordName, -330.0f, 0.0f, "", 220, 28, 4);
    AddTableLabel(tree, row, n::kRecordAmount, -110.0f, 0.0f, "", 200, 28, 4);
    AddTableLabel(tree, row, n::kRecordText, 110.0f, 0.0f, "", 220, 28, 4);
    AddTableLabel(tree, row, n::kRecordStatus, 330.0f, 0.0f, "", 200, 28, 4);
    AddTableGroup(tree, records, "RowHolder", 0.0f, 0.0f, false);
    AddTableLabel(tree, records, "EmptyNotice", 0.0f, 40.0f, "", 600, 32, 3);
    TableNode& overlay = LobbyPanel(tree, panel, n::kFormOverlay, 0.0f, 0.0f, 9, false);
    AddTableSprite(tree, overlay, "Shade", 0.0f, 0.0f, 1000, 600, 1, kMoneyFrame, true);
    LobbyButton(tree, overlay, Leaf(n::kFormCloseButton), 300.0f, 190.0f, 44, 44, 3, "X");
    TableNode& form = AddTableGroup(tree, overlay, "Form");
    AddTableSprite(tree, form, "Plate", 0.0f, 0.0f, 640, 420, 2, kMoneyPlate);
    MoneyInput(tree, form, Leaf(n::kDetailInput), 0.0f, 110.0f, 3, 0);
    MoneyInput(tree, form, Leaf(n::kConfirmInput), 0.0f, 20.0f, 3, 0);
    AddTableLabel(tree, form, Leaf(n::kDetailCaptions[0]), 0.0f, 150.0f, "", 500, 28, 3);
    AddTableLabel(tree, form, Leaf(n::kDetailCaptions[1]), 0.0f, 60.0f, "", 500, 28, 3);
    MoneyInput(tree, form, Leaf(n::kSecretInput), 0.0f, -70.0f, 3, 0);
    // The secret's caption belongs to its row, which shows only with the secret's input.
    TableNode& secretRow = AddTableGroup(tree, form, Leaf(n::kSecretRow), 0.0f, -30.0f);
    AddTableLabel(tree, secretRow, Leaf(n::kSecretCaption), 0.0f, 0.0f, "", 500, 28, 3);
    LobbyButton(tree, form, Leaf(n::kSubmitButton), 0.0f, -160.0f, 180, 48, 3, "Send");
    LobbyBehaviour(tree, panel, kPairedListScript, "PairedListPanel");
}
} // namespace

void AddMoneyScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kBagPanelScript, kMoneyClasses, std::size(kMoneyClasses));
}

std::vector<int32_t> MoneyMainDataIDs()
{
    return sampleuiscene::UISceneLocalIDRange(kBagPanelScript, kLastMoneyScript);
}

void AddLobbyMoneyPanels(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    // The lobby's row draws with the carousel, under every panel that opens over it.
    TableNode& bar = LobbyPanel(tree, uiRoot, "MoneyButtons", 0.0f, 0.0f, kLobbyRowDepth, true);
    LobbyButton(tree, bar, "Bag", kBagButton.x, kBagButton.y, 130, 64, 12, "Bag");
    LobbyButton(tree, bar, "Lists", kListsButton.x, kListsButton.y, 130, 64, 12, "Lists");
    LobbyButton(tree, bar, "Bank", kBankButton.x, kBankButton.y, 130, 64, 12, "Bank");
    LobbyBehaviour(tree, bar, kLobbyButtonsScript, "SampleLobbyButtons");
    AddBagPanel(tree, panels);
    AddPairedListPanel(tree, panels);
    AddBankPanel(tree, panels);
}
} // namespace samplemoney
