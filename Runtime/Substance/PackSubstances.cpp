// Package linking: one kit handle per packing batch. Each package is pushed once, every output of the batch
// selected, one link made, and every material that comes through takes a share of the handle. Materials with
// inputs cannot be linked yet and are Broken.
#include <cstring>
#include <string>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The material being linked, read by the linker's renumbering callback; packings never overlap.
ProceduralMaterial* s_LinkedMaterial = nullptr;

void LinkerUIDCollisionCallback(int kind, uint32_t previous, uint32_t renumbered)
{
    ProceduralMaterial* material = s_LinkedMaterial;
    if (material == nullptr)
        return;
    if (kind == 0)
    {
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture == nullptr)
                continue;
            if ((texture->GetSubstanceTextureUID() >> 32) == previous)
                texture->SetLinkedUID(renumbered);
            if ((texture->GetAlphaSourceUID() >> 32) == previous)
                texture->SetAlphaSourceUID((texture->GetAlphaSourceUID() & 0xFFFFFFFF00000000ull) | renumbered);
        }
    }
    else if (kind == 1)
    {
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == previous)
            {
                input.m_LinkedUID = renumbered;
                break;
            }
    }
}

struct PackingRun
{
    substancekit::LinkerContext* context = nullptr;
    substancekit::LinkerHandle* handle = nullptr;
    std::vector<SubstanceArchive*> packages;

    void Close()
    {
        for (SubstanceArchive* package : packages)
        {
            package->m_Pushed = false;
            package->m_PushedPrototypes.clear();
        }
        packages.clear();
        if (handle != nullptr)
            substancekit::LinkerHandleRelease(handle);
        if (context != nullptr)
            substancekit::LinkerContextRelease(context);
        handle = nullptr;
        context = nullptr;
        s_LinkedMaterial = nullptr;
    }
};

void PackingBreakAll(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->SetFlag(kProceduralBroken);
}

void* PackingCopyBytes(const void* bytes, size_t count)
{
    void* copy = MallocWithLabel(count, 32, kMemSubstance, 0, __FILE__, __LINE__);
    if (copy != nullptr)
        std::memcpy(copy, bytes, count);
    return copy;
}
} // namespace

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    PackingRun run;
    if (substancekit::LinkerContextInit(&run.context, 0x10001, 19) != 0 ||
        substancekit::LinkerSetCallback(run.context, substancekit::kLinkerCallbackUIDCollision,
                                        reinterpret_cast<void*>(&LinkerUIDCollisionCallback)) != 0 ||
        substancekit::LinkerHandleInit(&run.handle, run.context) != 0)
    {
        ErrorString("Failed to initialize substance linker");
        PackingBreakAll(materials);
        run.Close();
        return;
    }
    std::vector<ProceduralMaterial*> batch;
    for (ProceduralMaterial* material : materials)
    {
        if (material->HasFlag(kProceduralBroken))
            continue;
        SubstanceArchive* package = material->GetResolvedPackage();
        if (package == nullptr)
        {
            material->SetFlag(kProceduralBroken);
            continue;
        }
        if (!material->GetInputs().empty())
        {
            ErrorStringObject(("Failed to pack substance '" + material->GetPrototypeName() +
                               "': materials with inputs cannot be linked yet")
                                  .c_str(),
                              material->GetInstanceID());
            material->SetFlag(kProceduralBroken);
            continue;
        }
        s_LinkedMaterial = material;
        bool texturesKnown = true;
        for (ProceduralTexture* texture : material->GetResolvedTextures())
            texturesKnown = texturesKnown && texture != nullptr;
        if (!texturesKnown)
        {
            material->SetFlag(kProceduralBroken);
            continue;
        }
        for (ProceduralTexture* texture : material->GetResolvedTextures())
            texture->SetLinkedUID(static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32));
        for (ProceduralTexture* texture : material->GetResolvedTextures())
            texture->SetAlphaSourceUID((texture->GetAlphaSourceUID() & 0xFFFFFFFF00000000ull) |
                                       (texture->GetAlphaSourceUID() >> 32));
        const bool pushedForOtherGraph =
            package->m_Pushed && package->m_PushedPrototypes.count(material->GetPrototypeName()) == 0;
        if (!pushedForOtherGraph)
        {
            if (substancekit::LinkerHandlePushAssemblyMemory(run.handle, package->GetPackageData(),
                                                             package->GetPackageSize()) != 0)
            {
                ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)",
                                  material->GetInstanceID());
                material->SetFlag(kProceduralBroken);
                continue;
            }
        }
        if (!package->m_Pushed)
            run.packages.push_back(package);
        package->m_Pushed = true;
        package->m_PushedPrototypes.insert(material->GetPrototypeName());
        batch.push_back(material);
    }
    if (batch.empty())
    {
        run.Close();
        return;
    }
    if (substancekit::LinkerHandleSelectOutputs(run.handle, substancekit::kLinkerSelectClear, 0) != 0)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        PackingBreakAll(batch);
        run.Close();
        return;
    }
    for (size_t i = batch.size(); i-- > 0;)
    {
        for (ProceduralTexture* texture : batch[i]->GetResolvedTextures())
        {
            const int r = substancekit::LinkerHandleSelectOutputs(run.handle, substancekit::kLinkerSelectSelect,
                                                                  static_cast<uint32_t>(texture->GetSubstanceTextureUID()));
            if (r != 0)
            {
                ErrorStringObject(("Failed to pack substance (Substance_Linker_Select_Select, " + std::to_string(r) + ")").c_str(),
                                  batch[i]->GetInstanceID());
                batch[i]->SetFlag(kProceduralBroken);
                batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    if (batch.empty())
    {
        run.Close();
        return;
    }
    SubstanceHandleHolder* holder = new (std::nothrow) SubstanceHandleHolder;
    if (holder == nullptr)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        PackingBreakAll(batch);
        run.Close();
        return;
    }
    ProceduralMaterial* first = batch.front();
    SubstanceArchive* firstPackage = first->GetResolvedPackage();
    const bool single = batch.size() == 1;
    const bool sharedStored = single && first->HasFlag(kProceduralShareLinkedData) &&
                              firstPackage->HasLinkedData(first->GetPrototypeName());
    const void* linked = nullptr;
    size_t linkedBytes = 0;
    if (!sharedStored && substancekit::LinkerHandleLink(run.handle, &linked, &linkedBytes) != 0)
    {
        ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first->GetInstanceID());
        PackingBreakAll(batch);
        delete holder;
        run.Close();
        return;
    }
    bool storedByPackage = false;
    size_t handleBytes = linkedBytes;
    if (single && first->HasFlag(kProceduralShareLinkedData))
    {
        if (sharedStored || firstPackage->SaveLinkedData(first->GetPrototypeName(), linked, linkedBytes))
        {
            const SubstanceArchive::LinkedBlock& block = firstPackage->GetLinkedData(first->GetPrototypeName());
            holder->linkedData = block.data;
            holder->linkedDataOfPackage = true;
            handleBytes = block.byteCount;
            storedByPackage = true;
        }
        else
            WarningString(("Failed to save SBSBIN data for material " + std::string(first->GetName())).c_str());
    }
    if (!storedByPackage)
    {
        holder->linkedData = PackingCopyBytes(linked, linkedBytes);
        if (holder->linkedData == nullptr)
        {
            ErrorString("Could not allocate memory for Substance linked data");
            PackingBreakAll(batch);
            delete holder;
            run.Close();
            return;
        }
    }
    run.Close();
    if (substancekit::HandleInit(&holder->handle, GetSubstanceSystem()->GetContext(), holder->linkedData, handleBytes,
                                 nullptr) != 0)
    {
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", first->GetInstanceID());
        PackingBreakAll(batch);
        holder->handle = nullptr;
    }
    else
        for (ProceduralMaterial* material : batch)
        {
            material->SetHandleHolder(holder);
            ++holder->shareCount;
        }
    if (holder->shareCount == 0)
    {
        if (holder->handle != nullptr)
            substancekit::HandleRelease(holder->handle);
        if (!storedByPackage)
            FreeWithLabel(holder->linkedData, kMemSubstance);
        delete holder;
        return;
    }
}

void ProceduralMaterial::ReleaseSubstanceHandle()
{
    if (m_SubstanceHandle != nullptr)
    {
        if (m_SubstanceHandle->shareCount == 1)
        {
            substancekit::HandleRelease(m_SubstanceHandle->handle);
            if (!m_SubstanceHandle->linkedDataOfPackage)
                FreeWithLabel(m_SubstanceHandle->linkedData, kMemSubstance);
            delete m_SubstanceHandle;
        }
        else
            --m_SubstanceHandle->shareCount;
    }
    m_SubstanceHandle = nullptr;
    Mutex::AutoLock inputs(GetProceduralInputMutex());
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputDirty;
}
