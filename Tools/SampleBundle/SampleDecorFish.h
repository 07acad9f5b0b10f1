#pragma once
// The practice table's decorative fish: six fish prefabs of kinds 0 to 5 in the boot bundle's main data, found by
// the random spawner under the resource paths "DecorFish/Fish0" to "DecorFish/Fish5", drawn with their own copy of
// the table's sprite collection there; and the thirty decorative paths the spawner sends them along.
#include <cstdint>

class ObjectBodyWriter;
class SerializedFileWriter;

namespace sampletable
{
class TableTree;

// Local IDs of the main data: the prefabs' tree from here on, the last objects of the file.
constexpr int32_t kDecorFishFirstLocalID = 6000;

// The resource manager's entries of the six prefabs, and how many they are.
void AddDecorFishResources(ObjectBodyWriter& body);
int32_t DecorFishResourceCount();
// The sprite collection (local IDs 1900 to 1909 of the main data, as the level's) and then, separately, the prefabs.
bool AddDecorFishSprites(SerializedFileWriter& file);
void AddDecorFishPrefabs(SerializedFileWriter& file);
// The path root with its thirty paths across the sea, in a level's tree.
void AddDecorFishPaths(TableTree& tree);
} // namespace sampletable
