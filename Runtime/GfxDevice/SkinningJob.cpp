// The skinning job the device submits for each queued mesh, and the slot the mesh code fills with the
// routine that skins one mesh.
#include "Runtime/GfxDevice/SkinningJob.h"

#include <atomic>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
std::atomic<SkinMeshJobFunction> s_SkinMeshJob{nullptr};
} // namespace

void SkinningJobInfo::Release(SkinMeshInfo& record)
{
    if (record.tempOutput == nullptr)
        return;
    FreeWithLabel(record.tempOutput, record.tempLabel);
    record.tempOutput = nullptr;
}

void SetSkinMeshJob(SkinMeshJobFunction function) { s_SkinMeshJob.store(function); }
SkinMeshJobFunction GetSkinMeshJob() { return s_SkinMeshJob.load(); }

void* SkinMeshJob(void* userData)
{
    SkinMeshJobFunction function = s_SkinMeshJob.load();
    if (function != nullptr && userData != nullptr)
        function(*static_cast<SkinMeshInfo*>(userData));
    return nullptr;
}
