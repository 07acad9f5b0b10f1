#pragma once
// The table's catch rewards: the coin (a spinning toolkit sprite), the floating number (a toolkit text mesh) and
// the reward plate (a sprite with its icon and amount children), each with its motions' behaviour, under an
// inactive holder; the reward pool over them; and the object deciding what each catch shows.
#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
// A coin's sprite side before its burst scales it (world units).
constexpr float kCoinSide = 2.5f;

void AddTableRewards(TableTree& tree);
} // namespace sampletable
