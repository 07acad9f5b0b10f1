#pragma once
// The skinned cloth's write-back on its own, free of the component: it runs on the job that stepped the cloth's
// scene, touching only the buffers it is given.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Vector3.h"

namespace Orvel
{
// What a write-back copies: for mesh vertex i the simulated vertex remap[i] (skipped at or beyond simulatedCount),
// rotated, into the skinned buffers at stride; the tangents rotated in place. Null normals or tangents are skipped.
struct SkinnedClothWriteBack
{
    const uint16_t* remap;
    size_t count;
    const Vector3f* positions;
    const Vector3f* normals;
    size_t simulatedCount;
    const Matrix3x3f* rotation;
    uint8_t* skinnedPositions;
    uint8_t* skinnedNormals;
    uint8_t* skinnedTangents;
    size_t stride;
};
void WriteSkinnedClothBack(const SkinnedClothWriteBack& job);
} // namespace Orvel
