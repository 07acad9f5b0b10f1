#pragma once
// The table's HUD under the UI root: the fishing scene's controller on a panel, and below it every object the
// controller binds by name (the header buttons and reward box, the notice strip, the control panel and its
// anchors, the level-up pop-up, the skill slots, the item panel, the bonus button, the upgrade tip, the four
// seats' values with their special marks and chat bubbles, and the empty-seat marks), laid out on a
// 1280 x 720 screen with the bottom seats' values beside their cannons.
#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
constexpr char kHudName[] = "Hud";

// With practice set the HUD carries the practice table's controller instead of the online table's.
TableNode& AddTableHud(TableTree& tree, TableNode& uiRoot, bool practice = false);
} // namespace sampletable
