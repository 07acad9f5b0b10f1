#pragma once
// Applying a mesh's blend shapes: the active channels' frames add their weighted position (and, where the job
// and the frame both carry them, normal and tangent) deltas to a copy of the vertices.
#include <cstdint>

struct BlendShapeData;
struct MeshBlendShape;

// What the application reads of a skinning job.
struct BlendShapeJobInputs
{
    const uint8_t* sourceVertices = nullptr;
    uint32_t stride = 0, vertexCount = 0;
    bool hasNormals = false, hasTangents = false;
    uint32_t normalOffset = 0, tangentOffset = 0;
    const float* weights = nullptr; // one per channel, channels 0 .. weightCount - 1
    uint32_t weightCount = 0;
    const BlendShapeData* shapes = nullptr;
};

// Copies stride x vertex count bytes to destination, then adds every channel whose weight is above 0.0001.
// Non-finite weights count as 0; frame indices, vertex ranges and target vertices outside the data are skipped.
void ApplyBlendShapes(const BlendShapeJobInputs& job, uint8_t* destination);
// Adds one frame with weight x (nothing at or below 0.0001, at most 1).
void ApplyBlendShapeFrame(const MeshBlendShape& frame, const BlendShapeData& data, const BlendShapeJobInputs& job,
                          uint8_t* destination, float weight);
