// Package linking: one kit handle per packing batch. Each package is pushed once per graph set, every texture
// gets a shuffled output in its own format, the outputs of the batch are selected, one link is made, and every
// material that comes through takes a share of the handle with its inputs found in it.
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

// Learns the package UIDs of a material's inputs from a link of its package of its own.
bool PackingLearnIdentifiers(ProceduralMaterial& material, SubstanceArchive& package)
{
    substancekit::LinkerContext* context = nullptr;
    substancekit::LinkerHandle* linker = nullptr;
    const void* linked = nullptr;
    size_t bytes = 0;
    const bool ok = substancekit::LinkerContextInit(&context, 0x10001, 19) == 0 &&
                    substancekit::LinkerHandleInit(&linker, context) == 0 &&
                    substancekit::LinkerHandlePushAssemblyMemory(linker, package.GetPackageData(), package.GetPackageSize()) == 0 &&
                    substancekit::LinkerHandleLink(linker, &linked, &bytes) == 0;
    substancekit::Handle* handle = nullptr;
    if (ok && substancekit::HandleInit(&handle, GetSubstanceSystem()->GetContext(), linked, bytes, nullptr) == 0)
    {
        for (SubstanceInput& input : material.GetInputs())
        {
            substancekit::InputDesc desc = {};
            if (substancekit::HandleGetInputDesc(handle, input.internalIndex, &desc) == 0)
                input.internalIdentifier = desc.uid;
        }
        substancekit::HandleRelease(handle);
    }
    if (linker != nullptr)
        substancekit::LinkerHandleRelease(linker);
    if (context != nullptr)
        substancekit::LinkerContextRelease(context);
    return ok;
}

substancekit::ShuffleChannel PackingChannel(uint32_t uid, uint32_t channel, float low, float high)
{
    return substancekit::ShuffleChannel{uid, channel, low, high};
}

// Finds each input's index in the linked handle by its linked UID; false when one that must be there is not.
bool PackingFindInputIndices(ProceduralMaterial& material, substancekit::Handle* handle)
{
    bool ok = true;
    for (SubstanceInput& input : material.GetInputs())
    {
        input.internalIndex = uint32_t(-1);
        substancekit::InputDesc desc = {};
        for (uint32_t index = 0; substancekit::HandleGetInputDesc(handle, index, &desc) == 0; ++index)
            if (desc.uid == input.m_LinkedUID)
            {
                input.internalIndex = index;
                break;
            }
        if (input.internalIndex == uint32_t(-1) &&
            !(material.HasFlag(kProceduralSizeAndSeedLinked) && IsSizeOrSeedInput(input.name)))
            ok = false;
    }
    return ok;
}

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

int GetLinkerFormatCode(int32_t textureFormat)
{
    switch (textureFormat)
    {
    case kTexFormatDXT1:
        return 1;
    case kTexFormatDXT5:
        return 17;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return 7;
    case kTexFormatETC1:
        return 11;
    default:
        return 0;
    }
}

substancekit::ShuffleDesc MakeShuffleDesc(const ProceduralTexture& texture, int32_t generatedFormat)
{
    const uint32_t u = texture.GetSelectedUID();
    substancekit::ShuffleChannel rgba[4];
    int32_t useLevels = 0;
    if (texture.GetLightmapFormat() == 3)
    {
        for (int c = 0; c < 3; ++c)
            rgba[c] = PackingChannel(u, 1, 1, 0);
        rgba[3] = PackingChannel(u, 0, 0, 1);
        useLevels = 1;
    }
    else if (texture.GetLightmapFormat() == 4)
    {
        rgba[0] = PackingChannel(u, 0, 0, 1);
        rgba[1] = PackingChannel(u, 1, 1, 0);
        rgba[2] = PackingChannel(u, 2, 0, 1);
        rgba[3] = PackingChannel(u, 3, 0, 1);
        useLevels = 1;
    }
    else
    {
        for (uint32_t c = 0; c < 3; ++c)
            rgba[c] = PackingChannel(u, c, 0, 1);
        const uint32_t alphaLinked = static_cast<uint32_t>(texture.GetAlphaSourceUID());
        const uint32_t alphaSource = texture.GetAlphaSource() != 0 && alphaLinked != 0 ? alphaLinked : u;
        rgba[3] = PackingChannel(alphaSource, texture.IsAlphaSourceGrayscale() ? 0 : 3, 0, 1);
    }
    substancekit::ShuffleDesc desc = {};
    // ARGB32 keeps alpha first.
    const bool alphaFirst = generatedFormat == kTexFormatARGB32;
    for (int c = 0; c < 4; ++c)
        desc.channels[c] = alphaFirst ? rgba[(c + 3) % 4] : rgba[c];
    desc.useLevels = useLevels;
    return desc;
}

int ShuffleOutputs(substancekit::LinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        texture->SetSelectedUID(static_cast<uint32_t>(texture->GetSubstanceTextureUID()));
        const substancekit::ShuffleDesc desc = MakeShuffleDesc(*texture, texture->GetDeviceFormat());
        uint32_t made = 0;
        const int result = substancekit::LinkerHandleCreateShuffledOutput(
            linker, &made, GetLinkerFormatCode(texture->GetDeviceFormat()), texture->GetMipmaps(), 2, &desc);
        if (result != 0)
            return result;
        texture->SetLinkedUID(made);
        if (texture->GetAlphaSource() != 0)
        {
            const uint32_t alphaPackage = static_cast<uint32_t>(texture->GetAlphaSourceUID() >> 32);
            const uint32_t own = static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32);
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(alphaPackage) != 0)
                    input.alteredTexturesUID.insert(own);
        }
    }
    return 0;
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    // Input values and the size-and-seed flag stay as they are while a run reads them.
    Mutex::AutoLock inputs(GetProceduralInputMutex());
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
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !PackingLearnIdentifiers(*material, *package))
        {
            ErrorStringObject("Failed to initialize substance linker", material->GetInstanceID());
            material->SetFlag(kProceduralBroken);
            continue;
        }
        for (SubstanceInput& input : inputs)
            input.m_LinkedUID = input.internalIdentifier;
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
        const int shuffled = ShuffleOutputs(run.handle, material->GetResolvedTextures(), inputs);
        if (shuffled != 0)
        {
            ErrorStringObject(("Failed to pack substance (ShuffleOutputs, " + std::to_string(shuffled) + ")").c_str(),
                              material->GetInstanceID());
            material->SetFlag(kProceduralBroken);
            continue;
        }
        if (material->HasFlag(kProceduralSizeAndSeedLinked))
            for (const SubstanceInput& input : inputs)
            {
                if (!IsSizeOrSeedInput(input.name))
                    continue;
                int32_t values[4];
                for (int c = 0; c < 4; ++c)
                    values[c] = SubstanceFloatToInt(input.value.scalar[c]);
                if (substancekit::LinkerHandleSetConstantInput(run.handle, input.m_LinkedUID, values) != 0)
                    break;
            }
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
                                                                  texture->GetSelectedUID());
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
            if (!PackingFindInputIndices(*material, holder->handle))
            {
                ErrorStringObject("Failed to pack substances (SubstanceInputDesc)", material->GetInstanceID());
                material->SetFlag(kProceduralBroken);
                continue;
            }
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
    if (SubstanceHandleHolder* holder = m_SubstanceHandle.exchange(nullptr))
    {
        if (holder->shareCount == 1)
        {
            substancekit::HandleRelease(holder->handle);
            if (!holder->linkedDataOfPackage)
                FreeWithLabel(holder->linkedData, kMemSubstance);
            delete holder;
        }
        else
            --holder->shareCount;
    }
    Mutex::AutoLock inputs(GetProceduralInputMutex());
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputDirty;
}
