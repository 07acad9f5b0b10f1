#pragma once
// The sample level's pool: "SampleSparksPool" with a verbose pool preloading three copies of the inactive
// template "Spark" and two of "Bubble", and the sample script that spawns and despawns sparks by name frame
// after frame.
#include <cstdint>

class SerializedFileWriter;

namespace samplepool
{
// Local IDs 700..707 of the main data: the two script assets, then the pool object and the template.
constexpr int32_t kPoolScriptLocalID = 700;
constexpr int32_t kCyclerScriptLocalID = 701;
constexpr int32_t kFirstObjectLocalID = 702;
constexpr int32_t kPreloadCount = 3;
// The second stock, of the template "Bubble" (written with the scene behaviours).
constexpr int32_t kBubblePreloadCount = 2;

void AddPoolObjects(SerializedFileWriter& file);
} // namespace samplepool
