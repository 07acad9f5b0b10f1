// The two boot-table readers on arbitrary text: they either hand back complete tables or name a
// line, and never read past the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Shell/BootTableText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<BootTableText::GunLevelRow> rows;
    if (BootTableText::ParseGunLevels(text, rows, error) && rows.size() != BootTableText::kGunLevelLines)
        __builtin_trap();
    std::vector<BootTableText::FormationPair> pairs;
    if (BootTableText::ParseFormations(text, pairs, error) && pairs.size() != BootTableText::kFormationLines)
        __builtin_trap();
    return 0;
}
