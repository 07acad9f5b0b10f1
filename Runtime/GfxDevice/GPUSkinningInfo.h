#pragma once
// A skinned mesh's GPU skinning state, as the device's GPU skinning operations hand it around: the source
// layout (vertex count, channel map, stride, bones per vertex), the destination buffer, and the operations
// that upload the source and the bones and run the skinning.
#include <cstdint>

class VBO;

class GPUSkinningInfo
{
public:
    virtual ~GPUSkinningInfo() {}

    virtual uint32_t GetVertexCount() const = 0;
    // Bit 0 position, bit 1 normal, bit 5 tangent (channel numbers).
    virtual uint32_t GetChannelMap() const = 0;
    virtual int GetStride() const = 0;
    virtual VBO* GetDestination() const = 0;
    virtual int GetBonesPerVertex() const = 0;
    virtual void SetVertexCount(uint32_t count) = 0;
    virtual void SetChannelMap(uint32_t channels) = 0;
    virtual void SetStride(int stride) = 0;
    virtual void SetDestination(VBO* destination) = 0;
    virtual void SetBonesPerVertex(int bones) = 0;
    // vertices: stride bytes per vertex; weights: per vertex, for one bone its 32-bit index, for two bones two
    // weights then two indices, for four bones four weights then four indices.
    virtual void SetSourceData(const void* vertices, const void* weights, bool dirty) = 0;
    // count column-major 4x4 matrices.
    virtual void SetBones(int count, const float* matrices) = 0;
    virtual void Skin(bool runNow) = 0;
};
