#pragma once
// The identifiers of the evaluation graph's plugs: the name hash of each plug name by its index.
#include <cstdint>

namespace Torsade
{
enum GraphPlugIndex : uint32_t
{
    kGravityWeightPlug = 43,
};

// The ID of the plug at the index; 0 for an index the table does not hold.
uint32_t GetGraphPlugID(uint32_t index);
} // namespace Torsade
