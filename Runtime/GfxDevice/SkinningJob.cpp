// The skinning job the device submits for each queued mesh, and the slot the mesh code fills with the
// routine that skins one mesh.
#include "Runtime/GfxDevice/SkinningJob.h"

#include <atomic>

#include <cstdint>
#include <cstring>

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

uint32_t SkinningJobInfo::InfluenceBytes(int32_t bonesPerVertex)
{
    // One index; two weights and two indices; four of each.
    return bonesPerVertex == 1 ? 4 : bonesPerVertex == 2 ? 16 : bonesPerVertex == 4 ? 32 : 0;
}

bool SkinningJobInfo::OwnInputs(SkinningJobInfo& record)
{
    const auto alignUp = [](uint64_t bytes) { return (bytes + 63) & ~uint64_t(63); };
    const uint64_t vertices = record.vertexCount > 0 ? uint64_t(record.vertexCount) : 0;
    const uint64_t inputBytes =
        record.input != nullptr && record.inputStride > 0 ? uint64_t(record.inputStride) * vertices : 0;
    const uint64_t influenceBytes = record.influences != nullptr ? InfluenceBytes(record.bonesPerVertex) * vertices : 0;
    const uint64_t matrixBytes = record.matrices != nullptr && record.boneCount > 0 ? uint64_t(record.boneCount) * 64 : 0;
    const uint64_t weightBytes = record.weights != nullptr && record.weightCount > 0 ? uint64_t(record.weightCount) * 4 : 0;
    // Each part 64-byte aligned, as the kernels' loads like it.
    const uint64_t weightsAt = alignUp(matrixBytes), inputAt = alignUp(weightsAt + weightBytes);
    const uint64_t influencesAt = alignUp(inputAt + inputBytes), size = influencesAt + influenceBytes;
    if (size == 0)
        return true;
    if (size > SIZE_MAX)
        return false;
    void* block = MallocWithLabel(size_t(size), 64, kMemSkinning, kAllocateOptionReturnNullOnFailure, "", __LINE__);
    if (block == nullptr)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(block);
    SkinningJobInfo owned = record;
    owned.block = block;
    owned.matrices = matrixBytes != 0 ? reinterpret_cast<float*>(bytes) : nullptr;
    owned.weights = weightBytes != 0 ? reinterpret_cast<float*>(bytes + weightsAt) : nullptr;
    if (matrixBytes != 0)
        memcpy(owned.matrices, record.matrices, size_t(matrixBytes));
    if (weightBytes != 0)
        memcpy(owned.weights, record.weights, size_t(weightBytes));
    if (inputBytes != 0)
    {
        memcpy(bytes + inputAt, record.input, size_t(inputBytes));
        owned.input = bytes + inputAt;
    }
    if (influenceBytes != 0)
    {
        memcpy(bytes + influencesAt, record.influences, size_t(influenceBytes));
        owned.influences = bytes + influencesAt;
    }
    // Tables are read only with weights; without them the record keeps none.
    owned.holdsBlendData = weightBytes != 0 && record.blendData != nullptr;
    if (owned.holdsBlendData)
        owned.blendData->AddRef();
    else
        owned.blendData = nullptr;
    Release(record);
    record = owned;
    return true;
}

void SkinningJobInfo::Release(SkinningJobInfo& record)
{
    if (record.block != nullptr)
        FreeWithLabel(record.block, kMemSkinning);
    record.block = nullptr;
    record.matrices = nullptr;
    record.weights = nullptr;
    if (record.holdsBlendData && record.blendData != nullptr)
    {
        record.blendData->Release();
        record.blendData = nullptr;
    }
    record.holdsBlendData = false;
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
