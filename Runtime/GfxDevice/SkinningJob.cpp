// The skinning job the device submits for each queued mesh, and the slot the mesh code fills with the
// routine that skins one mesh.
#include "Runtime/GfxDevice/SkinningJob.h"

#include <atomic>

#include <cstdint>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
std::atomic<SkinMeshJobFunction> s_SkinMeshJob{nullptr};
} // namespace

uint64_t SkinningJobInfo::BlockSize(const SkinningJobInfo& record)
{
    const uint64_t bones = record.boneCount > 0 ? uint64_t(record.boneCount) : 0;
    const uint64_t weights = record.weightCount > 0 ? uint64_t(record.weightCount) : 0;
    return bones * 64 + weights * 4;
}

bool SkinningJobInfo::Allocate(SkinningJobInfo& record)
{
    record.block = nullptr;
    record.matrices = nullptr;
    record.weights = nullptr;
    const uint64_t size = BlockSize(record);
    if (size == 0)
        return true;
    if (size > SIZE_MAX)
        return false;
    record.block = MallocWithLabel(size_t(size), 64, kMemSkinning, kAllocateOptionReturnNullOnFailure, "", __LINE__);
    if (record.block == nullptr)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(record.block);
    if (record.boneCount > 0)
        record.matrices = reinterpret_cast<float*>(bytes);
    if (record.weightCount > 0)
        record.weights = reinterpret_cast<float*>(bytes + uint64_t(record.boneCount > 0 ? record.boneCount : 0) * 64);
    return true;
}

void SkinningJobInfo::Release(SkinningJobInfo& record)
{
    if (record.block != nullptr)
        FreeWithLabel(record.block, kMemSkinning);
    record.block = nullptr;
    record.matrices = nullptr;
    record.weights = nullptr;
}

void SetSkinMeshJob(SkinMeshJobFunction function) { s_SkinMeshJob.store(function); }
SkinMeshJobFunction GetSkinMeshJob() { return s_SkinMeshJob.load(); }

void* SkinMeshJob(void* userData)
{
    SkinMeshJobFunction function = s_SkinMeshJob.load();
    if (function != nullptr && userData != nullptr)
        function(*static_cast<SkinningJobInfo*>(userData));
    return nullptr;
}
