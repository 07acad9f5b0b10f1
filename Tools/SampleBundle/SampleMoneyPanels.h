#pragma once
// The lobby's money panels: the bar buttons "Bag", "Lists" and "Bank" on the lobby's UI root and, inactive in its
// panel container, the bag panel, the paired list panel and the bank panel, their children named by the panels'
// names header. Their script assets are local IDs 3520 to 3523 of the main data.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace samplemoney
{
enum MoneyScript : int32_t
{
    kBagPanelScript = 3520,
    kPairedListScript,
    kBankPanelScript,
    kLobbyButtonsScript,
    kLastMoneyScript = kLobbyButtonsScript
};
static_assert(kLastMoneyScript <= 3549, "the money panels' local IDs end at 3549");

// Where things sit, in UI units from the screen's centre.
struct MoneyPlace
{
    float x, y;
};
// The lobby's row of buttons along its bottom edge (each 130 wide, inside a screen 1024 units wide): "Bag",
// "Lists" and "Bank", then the item window's, the lucky draw's and the tutorial's.
inline constexpr float kLobbyRowY = -310.0f;
inline constexpr int32_t kLobbyRowDepth = 5;
inline constexpr MoneyPlace kBagButton = {-440.0f, kLobbyRowY};
inline constexpr MoneyPlace kListsButton = {-305.0f, kLobbyRowY};
inline constexpr MoneyPlace kBankButton = {-170.0f, kLobbyRowY};
// The bank: both amount inputs and their buttons.
inline constexpr MoneyPlace kWithdrawInput = {-220.0f, -60.0f};
inline constexpr MoneyPlace kWithdrawButton = {-220.0f, -160.0f};
inline constexpr MoneyPlace kDepositInput = {220.0f, -60.0f};
inline constexpr MoneyPlace kDepositButton = {220.0f, -160.0f};
inline constexpr MoneyPlace kBankLabel1 = {-150.0f, 20.0f};
// The bag panel's grid centre, its give button, the give form's inputs and buttons, the confirmation's button.
inline constexpr MoneyPlace kBagGrid = {-200.0f, -20.0f};
inline constexpr MoneyPlace kBagGiveButton = {250.0f, -230.0f};
inline constexpr MoneyPlace kBagFormRecipient = {0.0f, 60.0f};
inline constexpr MoneyPlace kBagFormCount = {0.0f, -20.0f};
inline constexpr MoneyPlace kBagFormConfirm = {-100.0f, -110.0f};
inline constexpr MoneyPlace kBagDialogConfirm = {-100.0f, -90.0f};
// The paired lists: the first row's slots, each a take button at its foot.
inline constexpr float kListSlotX0 = -330.0f;
inline constexpr float kListSlotStep = 220.0f;
inline constexpr float kListContentY = 60.0f;
inline constexpr float kListTakeButtonY = -110.0f;
// The tints: the panels' frames and plates.
inline constexpr float kMoneyFrame[3] = {0.1f, 0.22f, 0.3f};
inline constexpr float kMoneyPlate[3] = {0.18f, 0.34f, 0.42f};

void AddMoneyScripts(SerializedFileWriter& file);
std::vector<int32_t> MoneyMainDataIDs();
void AddLobbyMoneyPanels(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& panels);
} // namespace samplemoney
