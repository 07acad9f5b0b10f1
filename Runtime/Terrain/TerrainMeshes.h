#pragma once
// Meshes terrain makes for its own drawing (detail patches, tree billboards): engine objects never saved.
#include <cstdint>

class Mesh;

// A new empty mesh made from code with the hide flags; null when none can be made.
Mesh* NewTerrainMesh(uint32_t hideFlags);
