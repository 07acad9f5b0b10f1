#pragma once
// The lucky draw on the lobby's scene tree: the draw panel (inactive in the panel container: the wheel with its eight
// prize places, the ring of bulbs and chasers, the spin button in the wheel's middle, the balances, the two logs
// with their markers, the coin and its target), the result pop-up under the UI root and the lobby's draw button.
// Their script assets are local IDs 5310 on of the main data; the prize pictures are drawn with the shop's.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleShopSprites.h"
#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampleluckydraw
{
enum DrawScript : int32_t
{
    kDrawPanelScript = 5310,
    kDrawResultScript,
    kTextLogScript,
    kDrawButtonScript,
    kLastDrawScript = kDrawButtonScript
};
static_assert(kLastDrawScript <= 5399, "the reward panels' local IDs end at 5399");

struct DrawPlace
{
    float x, y;
};
// The panel's centre and the wheel's (about the panel); the lobby's draw button; the pop-up's two buttons.
inline constexpr DrawPlace kDrawPanel = {0.0f, 0.0f};
inline constexpr DrawPlace kWheel = {-180.0f, 0.0f};
inline constexpr DrawPlace kDrawButton = {100.0f, -310.0f};  // in the lobby's bottom row
inline constexpr DrawPlace kResultCollect = {-90.0f, -70.0f};
inline constexpr DrawPlace kResultAgain = {90.0f, -70.0f};
inline constexpr DrawPlace kDrawClose = {400.0f, 260.0f};
// The colours the pixel checks look for: the wheel's disc (a tint over the sample atlas's red dot), the pop-up's
// plate, the chasers (tints over the button's fill).
inline constexpr float kWheelDisc[3] = {1.0f, 1.0f, 1.0f};
inline constexpr uint8_t kDotFill[3] = {220, 60, 60};
inline constexpr float kResultPlate[3] = {0.1f, 0.35f, 0.5f};
inline constexpr float kChaserTint[3] = {0.2f, 1.0f, 0.3f};
// The eight prize pictures' coin colours.
inline constexpr uint8_t kPrizeColors[8][3] = {{160, 160, 160}, {255, 200, 0},  {60, 200, 255}, {255, 120, 0},
                                               {120, 255, 80},  {255, 80, 160}, {180, 120, 255}, {255, 255, 255}};

void AddDrawScripts(SerializedFileWriter& file);
std::vector<int32_t> DrawMainDataIDs();
void AddDrawSprites(std::vector<sampleshopsprites::ShopSprite>& sprites);
void AddLobbyDraw(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& panels);
} // namespace sampleluckydraw
