#pragma once
// The child names of the lobby's money panels (bag, paired lists, bank), read by the panels and by the sample
// writer that builds them. Plain text only.
#include <cstdint>

namespace moneypanels
{
// The bank panel: its frame, two tabs, a notice box and the bank view with both forms.
namespace bank
{
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kBackButton[] = "BackButton";
inline constexpr char kTitle[] = "Title";
inline constexpr char kTab1[] = "WithdrawTab";
inline constexpr char kTab2[] = "DepositTab";
inline constexpr char kHint[] = "Hint";
inline constexpr char kSide1[] = "SideA";
inline constexpr char kSide2[] = "SideB";
inline constexpr char kSpare1[] = "Spare1";
inline constexpr char kSpare2[] = "Spare2";
inline constexpr char kSetupSection[] = "SetupSection";
inline constexpr char kNoticeBox[] = "NoticeBox";
inline constexpr char kNoticeLabel[] = "NoticeBox/Label";
inline constexpr char kBankView[] = "BankView";
inline constexpr char kGoldLabel1[] = "BankView/GoldLabel1";
inline constexpr char kBankLabel1[] = "BankView/BankLabel1";
inline constexpr char kWithdrawInput[] = "BankView/WithdrawInput";
inline constexpr char kSpareInput[] = "BankView/SpareInput";
inline constexpr char kWithdrawPreview[] = "BankView/WithdrawPreview";
inline constexpr char kWithdrawButton[] = "BankView/WithdrawButton";
inline constexpr char kGoldLabel2[] = "BankView/GoldLabel2";
inline constexpr char kBankLabel2[] = "BankView/BankLabel2";
inline constexpr char kDepositInput[] = "BankView/DepositInput";
inline constexpr char kDepositPreview[] = "BankView/DepositPreview";
inline constexpr char kDepositButton[] = "BankView/DepositButton";
// The captions with their fixed texts, and the one caption that joins two texts.
inline constexpr const char* kCaptions[] = {"BankView/Caption1", "BankView/Caption2", "BankView/Caption3",
                                            "BankView/Caption4", "BankView/Caption5", "BankView/Caption6",
                                            "BankView/Caption7", "BankView/Caption8", "BankView/Caption9",
                                            "BankView/Caption10"};
inline constexpr int32_t kCaptionTexts[] = {10002, 10003, 10003, 10008, 2034, 2035, 10002, 10003, 10011, 2036};
static_assert(sizeof(kCaptions) / sizeof(kCaptions[0]) == sizeof(kCaptionTexts) / sizeof(kCaptionTexts[0]));
inline constexpr char kJoinedCaption[] = "BankView/Caption11";
} // namespace bank

// The bag panel: a grid of the bag's items, the normal mode's detail, the multi mode's four slots, the give form
// and the confirmation. Grid cells and slots are named by one prefix and their index from 0; the cell template's
// own name is the prefix.
namespace bag
{
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kBackButton[] = "BackButton";
inline constexpr char kTitle[] = "Title";
inline constexpr char kMainPage[] = "MainPage";
inline constexpr char kGiveButton[] = "MainPage/GiveButton";
inline constexpr char kSlotHint[] = "MainPage/SlotHint";
inline constexpr char kGrid[] = "MainPage/Grid";
inline constexpr char kCellPrefix[] = "Cell";
inline constexpr char kCellTemplate[] = "MainPage/Cell";
inline constexpr char kCellMarker[] = "Marker";
inline constexpr char kCellIcon[] = "Icon";
inline constexpr char kCellCount[] = "Count";
inline constexpr char kEmptyNotice[] = "EmptyNotice";
inline constexpr char kDetailArea[] = "DetailArea";
inline constexpr char kDetailIcon[] = "DetailArea/Icon";
inline constexpr char kDetailLabel[] = "DetailArea/Label";
inline constexpr char kDetailButton[] = "DetailArea/MultiButton";
inline constexpr char kSlotArea[] = "SlotArea";
inline constexpr char kSlotTemplate[] = "SlotArea/SlotTemplate";
inline constexpr char kSlotIcon[] = "Icon";
inline constexpr char kSlotCount[] = "Count";
inline constexpr char kSlotMinus[] = "Minus";
inline constexpr char kSlotPlus[] = "Plus";
inline constexpr char kSlotSendButton[] = "SlotArea/SendButton";
inline constexpr char kSlotBackButton[] = "SlotArea/BackButton";
inline constexpr char kSlotRecipientInput[] = "SlotArea/RecipientInput";
inline constexpr char kCaption[] = "Caption";  // under each input
inline constexpr char kGiveForm[] = "GiveForm";
inline constexpr char kFormConfirmButton[] = "GiveForm/ConfirmButton";
inline constexpr char kFormCancelButton[] = "GiveForm/CancelButton";
inline constexpr char kFormRecipientInput[] = "GiveForm/RecipientInput";
inline constexpr char kFormCountInput[] = "GiveForm/CountInput";
inline constexpr char kConfirmDialog[] = "ConfirmDialog";
inline constexpr char kDialogConfirmButton[] = "ConfirmDialog/ConfirmButton";
inline constexpr char kDialogCancelButton[] = "ConfirmDialog/CancelButton";
inline constexpr char kDialogCloseButton[] = "ConfirmDialog/CloseButton";
inline constexpr char kDialogText[] = "ConfirmDialog/Text";
// The atlas's pictures of a filled and an empty cell and of an empty slot.
inline constexpr char kFullCellSprite[] = "bag_cell_full";
inline constexpr char kEmptyCellSprite[] = "bag_cell_empty";
inline constexpr char kEmptySlotSprite[] = "bag_slot_empty";
// Where the grid's cell i and the multi mode's slot i sit.
inline constexpr float kCellStepX = 110.0f;
inline constexpr float kCellTopY = 150.0f;
inline constexpr float kCellStepY = 105.0f;
inline constexpr float kSlotX = 110.0f;
inline constexpr float kSlotTopY = 140.0f;
inline constexpr float kSlotStepY = 120.0f;
} // namespace bag

// The paired list panel: three tabs over the pages of list A, list B and the records, each page a scrolling
// content whose rows ("Row1", "Row2", ...) are cloned from its template and parked in its holder; a catalogue row
// holds four slots ("Slot1" to "Slot4"). The details form lies inside its overlay.
namespace lists
{
inline constexpr char kCloseButton[] = "CloseButton";
inline constexpr char kBackButton[] = "BackButton";
inline constexpr char kTabs[3][5] = {"Tab1", "Tab2", "Tab3"};
inline constexpr char kBalance[] = "Balance";
inline constexpr char kTitle[] = "Title";
inline constexpr char kPages[3][6] = {"Page1", "Page2", "Page3"};
inline constexpr char kContents[3][14] = {"Page1/Content", "Page2/Content", "Page3/Content"};
inline constexpr char kTemplates[3][18] = {"Page1/RowTemplate", "Page2/RowTemplate", "Page3/RowTemplate"};
inline constexpr char kHolders[3][16] = {"Page1/RowHolder", "Page2/RowHolder", "Page3/RowHolder"};
inline constexpr char kEmptyNotice[] = "Page3/EmptyNotice";
inline constexpr const char* kCaptions[] = {"Caption1", "Caption2", "Caption3", "Caption4"};
inline constexpr char kFormOverlay[] = "FormOverlay";
inline constexpr char kFormCloseButton[] = "FormOverlay/CloseButton";
inline constexpr char kForm[] = "FormOverlay/Form";
inline constexpr const char* kDetailCaptions[] = {"FormOverlay/Form/Caption1", "FormOverlay/Form/Caption2"};
inline constexpr char kSecretCaption[] = "FormOverlay/Form/SecretRow/Caption3";
inline constexpr char kDetailInput[] = "FormOverlay/Form/DetailInput";
inline constexpr char kConfirmInput[] = "FormOverlay/Form/ConfirmInput";
inline constexpr char kSecretInput[] = "FormOverlay/Form/SecretInput";
inline constexpr char kSecretRow[] = "FormOverlay/Form/SecretRow";
inline constexpr char kSubmitButton[] = "FormOverlay/Form/SubmitButton";
inline constexpr char kRowPrefix[] = "Row";
inline constexpr char kSlotPrefix[] = "Slot";
inline constexpr int32_t kSlotsARow = 4;
// A catalogue slot's parts, and a record row's.
inline constexpr char kItemIcon[] = "Icon";
inline constexpr char kItemStock[] = "Stock";
inline constexpr char kItemCost[] = "Cost";
inline constexpr char kItemInfo[] = "Info";
inline constexpr char kItemName[] = "Name";
inline constexpr char kItemTakeButton[] = "TakeButton";
inline constexpr char kRecordName[] = "Name";
inline constexpr char kRecordAmount[] = "Amount";
inline constexpr char kRecordText[] = "Text";
inline constexpr char kRecordStatus[] = "Status";
} // namespace lists
} // namespace moneypanels
