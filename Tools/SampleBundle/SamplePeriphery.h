#pragma once
// The boot bundle's "Periphery" level: a pool that serves a tone, a burst of sparks and a marker, spawned once a
// second by the level's cycler and given back by the pool itself (the tone once played, the sparks once dead, the
// marker after two seconds), and an object whose roll follows the heading the cycler turns.
#include <cstdint>

class SerializedFileWriter;

namespace sampleperiphery
{
constexpr char kLevelName[] = "Periphery";
constexpr char kPoolName[] = "PeripheryPool";
// Local IDs 5100..5101 of the boot bundle's main data: the script assets of the level's behaviours.
enum PeripheryScript : int32_t
{
    kCyclerScript = 5100,
    kTiltScript,
    kLastPeripheryScript = kTiltScript
};
void AddPeripheryScripts(SerializedFileWriter& file);
// The level's objects after its scene step (the level file's object 1); false when a script body is incomplete.
bool AddPeripheryLevel(SerializedFileWriter& file, int32_t mainDataFile);
} // namespace sampleperiphery
