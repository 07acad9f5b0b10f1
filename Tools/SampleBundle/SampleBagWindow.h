#pragma once
// The lobby's bag window: the bag button, and in the lobby's panel container the window's frame, its item list with
// the slot template, its give view, the give confirmation and the sell view's panel, all hidden until the button.
// Their script assets are local IDs 3510 to 3516 of the main data.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace samplebag
{
enum BagScript : int32_t
{
    kPopupScript = 3510,
    kActionListScript,
    kSlotViewScript,
    kGiveViewScript,
    kGiveConfirmScript,
    kSellViewScript,
    kBagButtonScript,
    kLastBagScript = kBagButtonScript
};
// The item window's button on the lobby's UI root (UI units from its centre), in the lobby's bottom row after
// the money panels' buttons.
constexpr float kBagButtonX = -35.0f;
constexpr float kBagButtonY = -310.0f;
// The tints of the frame and the confirmation's plate, and of the views' plates.
constexpr float kBagFrame[3] = {0.12f, 0.18f, 0.32f};
constexpr float kBagInner[3] = {0.2f, 0.28f, 0.45f};

void AddBagScripts(SerializedFileWriter& file);
std::vector<int32_t> BagMainDataIDs();
void AddLobbyBagWindow(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& panels);
} // namespace samplebag
