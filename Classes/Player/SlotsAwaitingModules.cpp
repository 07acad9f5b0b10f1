// The slots orvel-player leaves empty because the module that fills them is not built yet, each with that
// module. A module that lands fills its slots and takes its rows out; the census test fails on a filled slot
// still listed here and on an empty slot missing from it.
#include "Classes/Player/SlotCensus.h"

namespace
{
const char kLightmaps[] = "the lightmap settings";

const AwaitedSlot kAwaitedSlots[] = {
    {"LightmapSlots.lightmapCount", kLightmaps},
    {"LightmapSlots.lightmapsMode", kLightmaps},
    {"LightmapSlots.appendLightmaps", kLightmaps},
};
} // namespace

std::span<const AwaitedSlot> GetAwaitedSlots() { return kAwaitedSlots; }
