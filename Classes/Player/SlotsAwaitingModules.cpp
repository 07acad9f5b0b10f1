// The slots orvel-player leaves empty because the module that fills them is not built yet, each with that
// module. A module that lands fills its slots and takes its rows out; the census test fails on a filled slot
// still listed here and on an empty slot missing from it. Every module is built: the table is empty.
#include "Classes/Player/SlotCensus.h"

std::span<const AwaitedSlot> GetAwaitedSlots() { return {}; }

namespace
{
const AwaitedSlot kDoingNothingByDesign[] = {
    {"HostGLESEntries.presentFrame", "the display manager presents the frame once the device is done with it"},
    {"MetalHostHooks.presentFrame", "the display manager presents the frame once the device is done with it"},
};
} // namespace

std::span<const AwaitedSlot> GetSlotsDoingNothingByDesign() { return kDoingNothingByDesign; }
