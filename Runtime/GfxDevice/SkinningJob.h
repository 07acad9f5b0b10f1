#pragma once
// The CPU skinning job record the device queues, and the slot through which the mesh code provides the job
// that skins one mesh.
#include <cstddef>
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"

// One mesh to skin: 120 bytes. The device writes only outVertices (the mapped stream 0 of the destination).
struct SkinMeshInfo
{
    const void* inVertices = nullptr;
    const float* boneMatrices = nullptr;
    const void* boneWeights = nullptr;
    int32_t vertexCount = 0, inStride = 0;
    void* outVertices = nullptr;
    int32_t outStride = 0, boneCount = 0;
    int32_t bonesPerVertex = 0, channelFlags = 0;
    // A temporary output buffer the record owns (freed with tempLabel), or null.
    void* tempOutput = nullptr;
    int32_t tempLabel = kMemSkinning, reserved0 = 0;
    void* userData[5] = {};
    uint32_t reserved1[2] = {};
};
static_assert(sizeof(SkinMeshInfo) == 120, "the skinning job record is 120 bytes");

namespace SkinningJobInfo
{
// Frees the record's temporary output buffer when it has one.
void Release(SkinMeshInfo& record);
}

// The job that skins one mesh on a job thread; user data is one SkinMeshInfo. The mesh code fills the slot;
// while it is empty a queued job writes nothing.
typedef void (*SkinMeshJobFunction)(SkinMeshInfo& record);
void SetSkinMeshJob(SkinMeshJobFunction function);
SkinMeshJobFunction GetSkinMeshJob();
// The job-scheduler entry point: runs the slot's job on the record given as user data.
void* SkinMeshJob(void* userData);
