#pragma once
// The two tab-separated boot tables as text: the gun levels (305 lines, 61 per gun, five decimals and
// an integer per line) and the group formations (45 lines of two integers). Lines end at line feeds;
// one empty line after a final line feed is allowed. The whole text is checked before anything is
// handed back, so a bad asset changes nothing; numbers read the same in every locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BootTableText
{
constexpr int32_t kGunCount = 5;
constexpr int32_t kLevelsPerGun = 61;
constexpr int32_t kGunLevelLines = kGunCount * kLevelsPerGun;
constexpr int32_t kFormationLines = 45;

struct GunLevelRow
{
    float values[5];
    int32_t extra;
};

struct FormationPair
{
    int32_t a;
    int32_t b;
};

// Group sizes in the order their lines follow one another.
struct FormationGroup
{
    int32_t size;
    int32_t firstLine;
};
constexpr FormationGroup kFormationGroups[7] = {{8, 0}, {9, 8}, {10, 17}, {3, 27}, {4, 30}, {5, 34}, {6, 39}};

// On failure `error` names the line (counted from 1) and what is wrong, and `rows` is left as it was.
bool ParseGunLevels(std::string_view text, std::vector<GunLevelRow>& rows, std::string& error);
bool ParseFormations(std::string_view text, std::vector<FormationPair>& pairs, std::string& error);
} // namespace BootTableText
