#pragma once
// The tutorial room's own fish on the practice table: the tutorial fish spawner, its script asset local ID 5320 of
// the main data.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampletutorialroom
{
constexpr int32_t kTutorialSpawnerScript = 5320;

void AddTutorialScripts(SerializedFileWriter& file);
std::vector<int32_t> TutorialMainDataIDs();
void AddTutorialSpawner(sampletable::TableTree& tree);
} // namespace sampletutorialroom
