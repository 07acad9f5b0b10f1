#pragma once
// The census of the engine's slots: every member of every slot structure, every one-function slot a lower
// module offers a higher one and every host table, by name ("PlayerLoopSlots.beginDeviceFrame"), whether it is
// filled and whether its filler does nothing (its code is a bare return, or it is still the table's stand-in),
// checked against the slots whose filling module is not built yet and the few left empty on purpose
// (SlotsAwaitingModules.cpp). orvel-player --list-slots prints it once the engine runs.
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

struct SlotState
{
    std::string name;
    bool filled = false;
    // Filled, but with a function that returns at once.
    bool doesNothing = false;
};

// A slot nothing fills yet, with the module that will.
struct AwaitedSlot
{
    const char* name;
    const char* module;
};

std::vector<SlotState> TakeSlotCensus();
// The game's own slots (its settings' volume slots); only the player, which links the game, adds them.
void AddGameSlotsToCensus(std::vector<SlotState>& census);
std::span<const AwaitedSlot> GetAwaitedSlots();
// Slots whose filler does nothing on purpose, each with the reason (the module names it).
std::span<const AwaitedSlot> GetSlotsDoingNothingByDesign();
// Whether a function's code is a bare return (x86-64; false elsewhere).
bool IsBareReturn(const void* code);
// One line per fault: an empty slot the table does not name, a slot the table names that is filled, a table
// row naming no slot, and a filler that does nothing not named as such by design. Empty when the census agrees
// with the tables.
std::vector<std::string> CheckSlotCensus(const std::vector<SlotState>& census, std::span<const AwaitedSlot> awaited);
// The census as "  NAME filled" and "  NAME empty: MODULE" lines under a summary, then the faults.
void PrintSlotCensus(FILE* out, const std::vector<SlotState>& census);
