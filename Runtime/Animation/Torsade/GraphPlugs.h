#pragma once
// The identifiers of the evaluation graph's plugs: a fixed vocabulary of 103 names, each identified by the
// name hash of its name, built once on first use.
#include <cstdint>

namespace Torsade
{
enum GraphPlugIndex : uint32_t
{
    kGravityWeightPlug = 43,
    kGraphPlugCount = 103,
};

struct GraphPlug
{
    uint32_t ID;
    const char* name;
};

// The table of kGraphPlugCount entries in index order; any thread may make the first call.
const GraphPlug* GraphPlugTable();
// The ID of the plug at the index; 0 for an index the table does not hold.
uint32_t GetGraphPlugID(uint32_t index);
} // namespace Torsade
