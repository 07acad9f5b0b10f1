#pragma once
// The phone's system font sets: which one the device profile's system version selects, and its rows.
#include "Runtime/Text/SystemFonts.h"

enum class SystemFontRowSet
{
    kA, // 7.0 up to 8.0
    kB, // 8.0 up to 8.1
    kC, // 8.1 up to 8.2
    kD, // 8.2 up to 9.0
    kE, // 9.0 and later
};

// Compares the profile's system version with "8.0", "8.1", "8.2" and "9.0" (digit runs by value, so "8.10"
// is above "8.2"), lowest first: the first it is below selects the set under that version.
SystemFontRowSet ChooseSystemFontRowSet();

// Writes every row of the set through FontCatalogue::AddFace.
void AddSystemFontRowSet(SystemFontCatalogue& catalogue, SystemFontRowSet set);
