#pragma once
// The flags of the "OnTerrainChanged" message a terrain asset sends its users.
enum TerrainChangedFlags : int
{
    kTerrainRebuildAll = 1,
    kTerrainTreeInstancesChanged = 2,
    kTerrainHeightsChanged = 4,
    kTerrainFlushRenderers = 8,
    kTerrainDetailPatchesChanged = 16,
    kTerrainDataDestroyed = 256,
};
