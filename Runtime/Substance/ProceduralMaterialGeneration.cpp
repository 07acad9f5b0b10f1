// The generation step of a procedural material, on the worker: cache, budget, input and output pushes, the
// kit's computation and the cache save.
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Utilities/Log.h"

bool ProceduralMaterial::GenerateTextures(SubstanceResults& results)
{
    if (HasFlag(kProceduralBroken))
        return true;
    std::set<uint32_t> cacheHits;
    if (LoadProceduralCache(*this, cacheHits))
    {
        if (SubstanceJob* job = GetSubstanceSystem()->GetCurrentJob())
            job->fromCache = true;
        Mutex::AutoLock inputs(GetProceduralInputMutex());
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~uint32_t(kSubstanceInputDirty);
        return true;
    }
    SubstanceSystem& system = *GetSubstanceSystem();
    system.GrantWorkingBudget();
    std::set<uint32_t> altered;
    bool changed = false;
    ApplyInputs(changed, false, altered);
    if (HasFlag(kProceduralRegenerateAll))
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture != nullptr)
                altered.insert(static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32));
    ApplyOutputs(changed, false, altered, cacheHits);
    ApplyInputs(changed, true, altered);
    ApplyOutputs(changed, true, altered, cacheHits);
    substancekit::Handle* handle = GetSubstanceHandle();
    if (HasFlag(kProceduralRegenerateAll) || changed)
    {
        if (substancekit::HandleStart(handle, 0) != 0)
            ErrorStringObject("Failed to start substance computation", GetInstanceID());
        substancekit::HandleFlush(handle);
        SaveProceduralCache(*this, results, cacheHits);
        return true;
    }
    substancekit::HandleFlush(handle);
    return false;
}

void ProceduralMaterial::ApplyOutputs(bool& changed, bool hintPass, std::set<uint32_t>& alteredOutputs,
                                      const std::set<uint32_t>& cacheHits)
{
    if (!hintPass)
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture != nullptr && texture->GetDataWidth() == 0)
            {
                alteredOutputs.insert(static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32));
                changed = true;
            }
    SubstanceSystem& system = *GetSubstanceSystem();
    system.GetOutputTextures().clear();
    std::vector<uint32_t> outputs;
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        if (texture == nullptr)
            continue;
        const uint32_t linked = static_cast<uint32_t>(texture->GetSubstanceTextureUID());
        const uint32_t package = static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32);
        if (alteredOutputs.count(package) != 0 && cacheHits.count(package) == 0)
        {
            system.GetOutputTextures()[linked] = texture;
            outputs.push_back(linked);
        }
    }
    if (outputs.empty())
    {
        alteredOutputs.clear();
        changed = false;
        return;
    }
    if (substancekit::HandlePushOutputs(GetSubstanceHandle(), hintPass ? 0x802 : 2, outputs.data(), outputs.size()) != 0)
        ErrorStringObject("Failed to apply substance texture outputs", GetInstanceID());
}
