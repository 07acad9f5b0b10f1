#pragma once
// The census of the engine's slots: every member of every slot structure by name ("PlayerLoopSlots.
// beginDeviceFrame") and whether it is filled, checked against the slots whose filling module is not built
// yet (SlotsAwaitingModules.cpp). orvel-player --list-slots prints it once the engine runs.
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

struct SlotState
{
    std::string name;
    bool filled = false;
};

// A slot nothing fills yet, with the module that will.
struct AwaitedSlot
{
    const char* name;
    const char* module;
};

std::vector<SlotState> TakeSlotCensus();
std::span<const AwaitedSlot> GetAwaitedSlots();
// One line per fault: an empty slot the table does not name, a slot the table names that is filled, and a
// table row naming no slot. Empty when the census agrees with the table.
std::vector<std::string> CheckSlotCensus(const std::vector<SlotState>& census, std::span<const AwaitedSlot> awaited);
// The census as "  NAME filled" and "  NAME empty: MODULE" lines under a summary, then the faults.
void PrintSlotCensus(FILE* out);
