#pragma once
// The practice table's own objects beside the table it shares with the online one: the timed fish spawner with
// its first scripted sequence's three lanes, a ring turning in the play area's corner, and the sample start that
// runs the sequence and reports the ring's angle.
#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
void AddPracticeContent(TableTree& tree);
} // namespace sampletable
