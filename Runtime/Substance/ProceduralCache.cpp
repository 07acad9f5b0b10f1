// The generated-texture cache: nothing is cached yet, so every load misses and nothing is written.
#include "Runtime/Substance/ProceduralMaterial.h"

bool LoadProceduralCache(ProceduralMaterial&, std::set<uint32_t>&) { return false; }

void SaveProceduralCache(ProceduralMaterial&, const SubstanceResults&, const std::set<uint32_t>&) {}
