#pragma once
// The pictures of the lobby menu bar and its panels, drawn by code with the shop's: the bar's thirteen buttons and
// its toggle as coloured plates (a darker one pressed), the mail states as envelopes, the medals as rings, the
// ranking badges as flags and the catalogue's icons as coins.
#include <vector>

#include "Tools/SampleBundle/SampleShopSprites.h"

namespace samplelobbypanels
{
// The colour of each bar button's plate (in the bar's button order), for the pixel checks.
inline constexpr uint8_t kBarButtonColors[9][3] = {{240, 200, 60},  {150, 150, 160}, {230, 90, 60},
                                                   {60, 170, 230},  {60, 200, 120},  {200, 120, 60},
                                                   {170, 90, 230},  {230, 80, 170},  {90, 210, 210}};
inline constexpr uint8_t kPageButtonColors[4][3] = {{220, 60, 60}, {250, 170, 60}, {120, 200, 90}, {90, 140, 240}};
void AddLobbyPanelSprites(std::vector<sampleshopsprites::ShopSprite>& sprites);
} // namespace samplelobbypanels
