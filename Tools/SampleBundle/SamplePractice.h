#pragma once
// The practice table's own objects beside the table it shares with the online one: the timed fish spawner with
// its first scripted sequence's three lanes, a ring turning in the play area's corner, a gauge on the UI whose fill a
// looping tween drives by name, and the sample start that runs the sequence and the gauge and reports them.
#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
// The gauge's place on the design screen (UI units from the centre, y up).
constexpr float kPracticeGaugeX = -440.0f, kPracticeGaugeY = 250.0f;
constexpr int32_t kPracticeGaugeWidth = 200, kPracticeGaugeHeight = 24;

void AddPracticeContent(TableTree& tree, TableNode& uiRoot);
} // namespace sampletable
