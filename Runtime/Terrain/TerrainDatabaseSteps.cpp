// The splat and detail steps the asset's after-loads call. Alphamaps, the base map, detail prototypes and the
// detail atlas are built by the splat and detail modules; until then each step only keeps its bookkeeping.
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/SplatDatabase.h"

void SplatDatabase::EnsureAlphamaps(int32_t) {}
void SplatDatabase::RebuildBaseMap() {}
void SplatDatabase::RebuildBaseMapIfDirty() {}
void SplatDatabase::ActivateBaseMap() {}

void DetailDatabase::RefreshPrototypesIfDirty() { m_PrototypesDirty = false; }
void DetailDatabase::BuildAtlasFromPreloadList() {}
