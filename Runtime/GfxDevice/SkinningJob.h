#pragma once
// The CPU skinning job record the device queues, and the slot through which the mesh code provides the job
// that skins one mesh.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/ThreadSharedObject.h"

class GPUSkinningInfo;
struct BlendShapeData;

// A mesh's blend-shape tables as a record reads them. Counted, so a job that runs after the queueing call
// returns can hold them; their owner copies rather than changes tables someone else holds.
class SharedBlendShapeData : public ThreadSharedObject
{
public:
    explicit SharedBlendShapeData(const BlendShapeData* tables) : m_Tables(tables) {}
    const BlendShapeData* GetTables() const { return m_Tables; }

private:
    const BlendShapeData* m_Tables;
};

// One mesh to skin: 120 bytes. The device writes only output (the mapped stream 0 of the destination). The
// record owns its block (matrices, then weights) from Allocate until Release, and a reference to its blend
// tables when holdsBlendData is set.
struct SkinningJobInfo
{
    int32_t bonesPerVertex = 0;      // 1, 2 or 4
    const void* influences = nullptr; // the mesh's influences in the form for bonesPerVertex
    int32_t boneCount = 0;           // 0: no skinning
    const void* input = nullptr;
    void* output = nullptr;
    int32_t inputStride = 0, outputStride = 0;
    int32_t normalOffset = 0, tangentOffset = 0;
    bool hasNormals = false, hasTangents = false;
    int32_t vertexCount = 0;
    void* block = nullptr;
    float* matrices = nullptr; // boneCount column-major 4x4 matrices in the block
    float* weights = nullptr;  // weightCount blend-shape weights in the block
    int32_t weightCount = 0;   // 0: no blend shapes
    SharedBlendShapeData* blendData = nullptr;
    bool onGPU = false;
    bool holdsBlendData = false; // Release drops one reference to blendData
    GPUSkinningInfo* gpuSkinning = nullptr;

    // One 64-byte-aligned block of boneCount x 64 + weightCount x 4 bytes (none for size 0); false when it
    // could not be reserved.
    static bool Allocate(SkinningJobInfo& record);
    static void Release(SkinningJobInfo& record);
    // Bytes of the block Allocate reserves.
    static uint64_t BlockSize(const SkinningJobInfo& record);
    // Bytes of one vertex's influences for 1, 2 or 4 bones per vertex (0 for any other count).
    static uint32_t InfluenceBytes(int32_t bonesPerVertex);
    // Gives the record a block of its own holding its matrices, weights, input vertices and influences, so a
    // job that runs later on another thread reads nothing the caller may change or free meanwhile. Blend-shape
    // tables are not copied but held (their owner copies them before a change). False, the record unchanged,
    // when the block could not be reserved.
    static bool OwnInputs(SkinningJobInfo& record);
};
static_assert(sizeof(SkinningJobInfo) == 120, "the skinning job record is 120 bytes");
static_assert(offsetof(SkinningJobInfo, output) == 32, "the device writes the fifth 8-byte field");

// The job that skins one mesh on a job thread; user data is one SkinningJobInfo. The mesh code fills the slot;
// while it is empty a queued job writes nothing.
typedef void (*SkinMeshJobFunction)(SkinningJobInfo& record);
void SetSkinMeshJob(SkinMeshJobFunction function);
SkinMeshJobFunction GetSkinMeshJob();
// The job-scheduler entry point: runs the slot's job on the record given as user data.
void* SkinMeshJob(void* userData);
