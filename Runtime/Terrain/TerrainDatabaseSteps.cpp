// The detail steps the asset's after-loads call. Detail prototypes and the detail atlas are built by the detail
// module; until then each step only keeps its bookkeeping.
#include "Runtime/Terrain/DetailDatabase.h"

void DetailDatabase::RefreshPrototypesIfDirty() { m_PrototypesDirty = false; }
void DetailDatabase::BuildAtlasFromPreloadList() {}
