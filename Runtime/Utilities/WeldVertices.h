#pragma once
// Merges vertices with identical positions of an indexed triangle mesh.
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/DynamicArray.h"

// True when vertices were merged: the positions are shrunk to the kept ones (in order of first
// occurrence) and every index is remapped. False, with positions and indices unchanged and the
// remap the identity, when nothing merged; also false, with nothing changed, for more than 65536
// vertices or an index outside the positions.
bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices, DynamicArray<uint16_t>& remap);
