#pragma once
// The table game's sounds, synthesised: one short clip per row of the sound table (cannon fire per gun, the
// net's splash, the coin's chime, the catch voices, the button click, the fish's calls and a few effects) and
// four background tracks that follow one another. Mono frames at one rate; a bundle stores each clip under the
// resource name the sound table gives its row.
#include <cstdint>
#include <string>
#include <vector>

namespace synth
{
struct GameSound
{
    int32_t row = 0;        // the sound table's row
    std::string what;       // what it sounds like, for logs and notes
    bool music = false;     // a background track (long: stored compressed)
    std::vector<float> frames;
};

constexpr int32_t kGameSoundRate = 22050;
// Rows 1001 to 1038 of the sound table, in order.
constexpr int32_t kGameSoundFirstRow = 1001;
constexpr int32_t kGameSoundLastRow = 1038;

std::vector<GameSound> GameSounds();
} // namespace synth
