#pragma once
// OrvelEngine.TerrainChangedFlags: what changed in a terrain's asset; the bits go to the native terrain as they are.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"

namespace OrvelEngine
{
enum class TerrainChangedFlags : int32_t
{
    NoChange = 0,
    Heightmap = 1,
    TreeInstances = 2,
    DelayedHeightmapUpdate = 4,
    FlushEverythingImmediately = 8,
    RemoveDirtyDetailsImmediately = 16,
    WillBeDestroyed = 256
};
ORVEL_DECLARE_ENUM(TerrainChangedFlags);
} // namespace OrvelEngine
