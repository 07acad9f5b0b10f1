// What the system answers when the kit calls back during a generation, and the memory budget of each handle.
#include <cstdio>
#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceSystem.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr size_t kLimitsCoreCodesOffset = 4;
constexpr size_t kLimitsBudgetOffset = 72;
constexpr uint8_t kCoreUsable = 9;
constexpr uint8_t kCoreUnusable = 1;

void* OnMalloc(size_t size, size_t alignment)
{
    void* block = MallocWithLabel(size, alignment < 16 ? 16 : alignment, kMemSubstance, 0, __FILE__, __LINE__);
    if (block == nullptr)
        ErrorString("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return block;
}

void OnFree(void* block) { FreeWithLabel(block, kMemSubstance); }

// The kit asks for an image input of the material being generated.
void OnInputImage(substancekit::Handle*, void*, uint32_t inputIndex, void*, void* request)
{
    SubstanceSystem* system = GetSubstanceSystem();
    SubstanceJob* job = system != nullptr ? system->GetCurrentJob() : nullptr;
    if (job == nullptr)
    {
        ErrorString("Failed to push Substance texture input");
        return;
    }
    job->material->ApplyTextureInput(inputIndex, request);
}

void* OnPassThrough(void* value) { return value; }

void OnMemoryBudgetExceeded()
{
    SubstanceSystem* system = GetSubstanceSystem();
    SubstanceJob* job = system != nullptr ? system->GetCurrentJob() : nullptr;
    if (job != nullptr && job->material->GetMemoryBudgetStep() != 3)
        system->SetMemoryBudget(job->material, true, true);
}

void OnOutputCompleted(substancekit::Handle* handle, uint32_t outputIndex)
{
    SubstanceSystem* system = GetSubstanceSystem();
    SubstanceJob* job = system != nullptr ? system->GetCurrentJob() : nullptr;
    substancekit::OutputDesc desc = {};
    if (job == nullptr || substancekit::HandleGetOutputDesc(handle, outputIndex, &desc) != 0)
        return;
    auto found = system->GetOutputTextures().find(desc.uid);
    if (found == system->GetOutputTextures().end())
        return;
    ProceduralTexture* texture = found->second;
    if (static_cast<uint32_t>(texture->GetSubstanceTextureUID()) != desc.uid)
    {
        char message[96];
        std::snprintf(message, sizeof message, "Received Substance output %08x with no associated texture", desc.uid);
        WarningString(message);
        return;
    }
    SubstanceOutputTexture& slot = job->results[texture];
    if (substancekit::HandleGetOutputs(job->material->GetSubstanceHandle(), 2, desc.uid, 1, &slot) != 0)
    {
        slot = {};
        ErrorStringObject("Failed to retrieve substance texture data", job->material->GetInstanceID());
    }
}
} // namespace

uint64_t SubstanceBudgetOfStep(int32_t step)
{
    switch (step)
    {
    case 0:
        return 0x4000000;
    case 1:
        return 0x8000000;
    case 2:
        return 0x10000000;
    case 3:
        return 0;
    default:
        return 1;
    }
}

substancekit::ResourceLimits MakeSubstanceResourceLimits(uint64_t budget)
{
    substancekit::ResourceLimits limits;
    std::memset(limits.bytes, 0, sizeof limits.bytes);
    for (int core = 0; core < 32; ++core)
        limits.bytes[kLimitsCoreCodesOffset + core] = core == 0 ? kCoreUsable : kCoreUnusable;
    std::memcpy(limits.bytes + kLimitsBudgetOffset, &budget, sizeof budget);
    return limits;
}

void* AllocateSubstancePixels(size_t size) { return OnMalloc(size, 16); }

void FreeSubstancePixels(void* pixels)
{
    if (pixels != nullptr)
        FreeWithLabel(pixels, kMemSubstance);
}

void SubstanceSystem::RegisterKitCallbacks()
{
    using namespace substancekit;
    ContextSetCallback(m_Context, kCallbackMalloc, reinterpret_cast<void*>(&OnMalloc));
    ContextSetCallback(m_Context, kCallbackFree, reinterpret_cast<void*>(&OnFree));
    ContextSetCallback(m_Context, kCallbackInputImage, reinterpret_cast<void*>(&OnInputImage));
    ContextSetCallback(m_Context, kCallbackPassThrough, reinterpret_cast<void*>(&OnPassThrough));
    ContextSetCallback(m_Context, kCallbackMemoryBudgetExceeded, reinterpret_cast<void*>(&OnMemoryBudgetExceeded));
    ContextSetCallback(m_Context, kCallbackOutputCompleted, reinterpret_cast<void*>(&OnOutputCompleted));
}

void SubstanceSystem::SetMemoryBudget(ProceduralMaterial* material, bool working, bool raise)
{
    substancekit::Handle* handle = material->GetSubstanceHandle();
    if (handle == nullptr)
        return;
    if (raise)
        material->SetMemoryBudgetStep(material->GetMemoryBudgetStep() + 1);
    uint64_t budget;
    if (working)
    {
        budget = SubstanceBudgetOfStep(material->GetMemoryBudgetStep());
        if (budget == 1)
            budget = 0x4000000;
    }
    else
        budget = SubstanceBudgetOfStep(material->GetMemoryBudgetSetting());
    const substancekit::ResourceLimits limits = MakeSubstanceResourceLimits(budget);
    if (substancekit::HandleSwitchResources(handle, 0, &limits, nullptr, 0) != 0)
        ErrorStringObject("Failed to set substance memory budget", material->GetInstanceID());
    if (!raise && substancekit::HandleStart(handle, 0) != 0)
        ErrorStringObject("Failed to update substance memory budget", material->GetInstanceID());
}

void SubstanceSystem::GrantWorkingBudget()
{
    Mutex::AutoLock budget(m_BudgetMutex);
    if (m_CurrentJob == nullptr)
        return;
    ProceduralMaterial* material = m_CurrentJob->material;
    if (m_BudgetHolder != nullptr && m_BudgetHolder->GetSubstanceHandle() != material->GetSubstanceHandle())
        SetMemoryBudget(m_BudgetHolder, false, false);
    m_BudgetHolder = material;
    SetMemoryBudget(material, true, false);
}
