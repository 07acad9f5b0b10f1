#include "Runtime/Substance/ProceduralMaterial.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

namespace
{
bool MaterialGeneratesWhenRebuilt(int32_t behavior)
{
    return behavior != kProceduralLoadingNothing && behavior != kProceduralLoadingDoNothingAndCache;
}

template <class T>
T* MaterialResolve(PPtr<T>& reference, bool threaded, int32_t classID)
{
    Object* object = nullptr;
    if (threaded)
    {
        object = GetObjectByInstanceIDThreadSafe(reference.GetInstanceID());
        if (object != nullptr && !object->IsDerivedFromClassID(classID))
            object = nullptr;
    }
    else
        object = reference.Get();
    if (object == nullptr)
        reference.SetInstanceID(0);
    return static_cast<T*>(object);
}
} // namespace

// The material part is transferred by the material's own routines, which the four transfers reach here.
template <class TransferFunction>
void ProceduralMaterial::TransferMaterialPart(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        Material::TransferRead(transfer);
    else if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>)
        Material::TransferWrite(transfer);
    else if constexpr (std::is_same_v<TransferFunction, RemapTransfer>)
        Material::TransferRemap(transfer);
    else
        Material::TransferTypeTree(transfer);
}

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Material(label, mode)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_CreationEpoch = system->GetEpoch();
}

ProceduralMaterial::~ProceduralMaterial()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        EndObjectCreationLock();
        system->ForgetMaterial(this);
        BeginObjectCreationLock();
    }
    ReleaseSubstanceHandle();
    m_TextureInputs.clear();
    for (ProceduralTexture* texture : m_ResolvedTextures)
        if (texture != nullptr)
            texture->ForgetOwner(this);
}

void ProceduralMaterial::ForgetTexture(const ProceduralTexture* texture)
{
    for (ProceduralTexture*& entry : m_ResolvedTextures)
        if (entry == texture)
            entry = nullptr;
}

ProceduralMaterial* ProceduralMaterial::CreateAtRunTime(int32_t mode, MemLabelId label)
{
    ProceduralMaterial* material =
        static_cast<ProceduralMaterial*>(ProduceObjectOfClass<ProceduralMaterial>(label, kCreateObjectDefault));
    Object::AssignNewInstanceID(material);
    material->Reset();
    material->FinishLoad(mode);
    return material;
}

void ProceduralMaterial::ResolveReferences(bool threaded)
{
    if (m_Textures.empty())
    {
        SetFlag(kProceduralBroken);
        return;
    }
    m_ResolvedPackage = MaterialResolve(m_SubstancePackage, threaded, SubstanceArchive::kClassID);
    if (m_ResolvedPackage == nullptr && m_LoadingBehavior != kProceduralLoadingBaked)
    {
        SetFlag(kProceduralBroken);
        return;
    }
    size_t imageInputs = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != 5)
            continue;
        if (m_TextureInputs.size() <= imageInputs)
            m_TextureInputs.resize(imageInputs + 1);
        m_TextureInputs[imageInputs].sourceTexture = MaterialResolve(input.value.texture, threaded, Texture2D::kClassID);
        ++imageInputs;
    }
    m_ResolvedTextures.assign(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = MaterialResolve(m_Textures[i], threaded, ProceduralTexture::kClassID);
        if (texture == nullptr)
        {
            SetFlag(kProceduralBroken);
            return;
        }
        m_ResolvedTextures[i] = texture;
        texture->SetOwnerIfNone(this);
    }
}

void ProceduralMaterial::ResolveAlphaSources()
{
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        if (texture == nullptr || texture->GetAlphaSource() == 0 || (texture->GetAlphaSourceUID() >> 32) != 0)
            continue;
        for (ProceduralTexture* source : m_ResolvedTextures)
            if (source != nullptr && source->GetType() == texture->GetAlphaSource())
            {
                const uint64_t high = source->GetSubstanceTextureUID() & 0xFFFFFFFF00000000ull;
                texture->SetAlphaSourceUID(high | (texture->GetAlphaSourceUID() & 0xFFFFFFFFull));
                break;
            }
    }
}

void ProceduralMaterial::FinishLoadThreaded()
{
    ResolveReferences(true);
    ResolveAlphaSources();
    if (m_LoadingBehavior == kProceduralLoadingGenerate || m_LoadingBehavior == kProceduralLoadingCache)
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueuePacking(this);
}

void ProceduralMaterial::FinishLoad(int32_t mode)
{
    Material::FinishLoad(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    if ((mode & 2) == 0)
    {
        ResolveReferences(false);
        ResolveAlphaSources();
        if (MaterialGeneratesWhenRebuilt(m_LoadingBehavior) && system != nullptr)
            system->QueueGeneration(this);
    }
    if (system != nullptr)
        system->RegisterAnimated(this);
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    ProceduralMaterial* clone = CreateAtRunTime(4, kMemBaseObject);
    clone->m_SubstancePackage = m_SubstancePackage;
    clone->m_PrototypeName = m_PrototypeName;
    clone->m_Width = m_Width;
    clone->m_Height = m_Height;
    clone->m_Textures = m_Textures;
    clone->m_AnimationUpdateRate = m_AnimationUpdateRate;
    {
        Mutex::AutoLock inputs(GetProceduralInputMutex());
        clone->m_Inputs = m_Inputs;
    }
    clone->m_LoadingBehavior = m_LoadingBehavior;
    clone->SetFlags((GetFlags() & ~uint32_t(kProceduralSizeAndSeedLinked)) | kProceduralShareLinkedData |
                    kProceduralTexturesNeedRefresh);
    clone->ResolveReferences(false);
    return clone;
}

void ProceduralMaterial::RebuildTextures()
{
    if (HasFlag(kProceduralTexturesNeedRefresh))
    {
        RefreshTextures();
        return;
    }
    if (IsScenePlaying() && m_LoadingBehavior == kProceduralLoadingBaked)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueGeneration(this);
}

void ProceduralMaterial::RefreshTextures()
{
    ClearFlag(kProceduralTexturesNeedRefresh);
    if (IsScenePlaying() && m_LoadingBehavior == kProceduralLoadingBaked)
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        ProceduralTexture* source = entry.Get();
        ProceduralTexture* copy = source != nullptr ? ProceduralTexture::CloneForMaterial(*source, this) : nullptr;
        entry.SetInstanceID(copy != nullptr ? copy->GetInstanceID() : 0);
    }
    {
        Mutex::AutoLock inputs(GetProceduralInputMutex());
        for (SubstanceInput& input : m_Inputs)
            input.flags |= kSubstanceInputDirty;
    }
    ResolveReferences(false);
    if (!MaterialGeneratesWhenRebuilt(m_LoadingBehavior))
        SetFlag(kProceduralGenerateRequested);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueuePacking(this);
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate < 1)
        return;
    if (time < m_AnimationLastTime || time > m_AnimationLastTime + static_cast<float>(m_AnimationUpdateRate) / 1000.0f)
    {
        m_AnimationLastTime = time;
        const float value[4] = {time, 0, 0, 0};
        SetInputValue("$time", value);
        RebuildTextures();
    }
}

void ReloadAllProceduralMaterials(bool unload, bool upload)
{
    std::vector<Object*> materials;
    Object::ListObjectsOfClass(ProceduralMaterial::kClassID, &materials, true);
    SubstanceSystem* system = GetSubstanceSystem();
    if (materials.empty() || system == nullptr)
        return;
    system->WaitForEpoch(nullptr);
    for (Object* object : materials)
    {
        ProceduralMaterial& material = *static_cast<ProceduralMaterial*>(object);
        bool regenerate = false;
        std::vector<ProceduralTexture*> textures;
        for (PPtr<ProceduralTexture>& entry : material.GetTextureReferences())
            if (ProceduralTexture* texture = entry.Get())
                textures.push_back(texture);
        for (ProceduralTexture* texture : textures)
        {
            const int32_t state = texture->GetContentState();
            if (state == ProceduralTexture::kContentBaked || state == ProceduralTexture::kContentGenerated)
            {
                texture->MarkNotGenerated();
                regenerate = regenerate || upload;
            }
        }
        if (material.GetLoadingBehavior() == kProceduralLoadingBaked || (unload && !upload))
            for (ProceduralTexture* texture : textures)
            {
                if (unload)
                    texture->ReleaseDeviceTexture(false);
                if (upload)
                    texture->RecreateDeviceTexture();
            }
        if (regenerate)
            material.RebuildTextures();
    }
    system->WaitForEpoch(nullptr);
}

IMPLEMENT_OBJECT_CLASS(ProceduralMaterial)
IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)
