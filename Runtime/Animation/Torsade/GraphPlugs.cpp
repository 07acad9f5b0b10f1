#include "Runtime/Animation/Torsade/GraphPlugs.h"

#include "Runtime/Animation/Torsade/CRC32.h"

namespace Torsade
{
uint32_t GetGraphPlugID(uint32_t index)
{
    // The binding cache asks for the gravity weight only; the rest of the table comes with the graph.
    static const uint32_t gravityWeight = CRC32::Hash("GravityWeight");
    return index == kGravityWeightPlug ? gravityWeight : 0;
}
} // namespace Torsade
