#include "Runtime/Shaders/Material.h"

#include <algorithm>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kHiddenAndUnsaved = 13;

// Ors a material's keywords into the global keyword mask for the duration of a draw call set-up; the saved
// mask comes back however the scope is left.
class KeywordMaskScope
{
public:
    explicit KeywordMaskScope(ShaderKeywordMask materialMask) : m_Saved(GetGlobalKeywordMask())
    {
        GetGlobalKeywordMask() |= materialMask;
    }
    ~KeywordMaskScope() { GetGlobalKeywordMask() = m_Saved; }
    KeywordMaskScope(const KeywordMaskScope&) = delete;
    KeywordMaskScope& operator=(const KeywordMaskScope&) = delete;

private:
    ShaderKeywordMask m_Saved;
};

int32_t s_DefaultMaterialID = 0;
int32_t s_SharedHiddenMaterialID = 0;
} // namespace

namespace Orvel
{
Material::Material(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode),
      m_Properties(nullptr),
      m_CustomRenderQueue(-1),
      m_InstanceOwner(0),
      m_ShaderKeywordMask(0),
      m_ShadowCollectorStateKey(0),
      m_ShadowCasterStateKey(0),
      m_StateKey(0)
{
}

Material::~Material()
{
    DropSheet();
    ClearPassCache();
}

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    if constexpr (TransferFunction::IsWriting())
    {
        // A material never drawn still lists every property of its shader.
        Shader* shader = m_Shader.Get();
        if (m_Properties == nullptr && shader != nullptr && shader->GetRuntimeShader() != nullptr &&
            shader->GetRuntimeShader()->GetDefaultProperties() != nullptr)
            m_SavedProperties.AddDefaultsFromShader(*shader->GetRuntimeShader()->GetDefaultProperties());
    }
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

void Material::FinishLoad(int32_t awakeMode)
{
    Super::FinishLoad(awakeMode);
    RebuildKeywordMask();
    ReleasePropertySheet();
    BuildProperties();
}

void Material::Reset()
{
    Super::Reset();
    m_CustomRenderQueue = -1;
    ReleasePropertySheet();
    m_SavedProperties.Clear();
    if (m_Shader.Get() == nullptr && Shader::GetErrorShader() == nullptr)
        return;
    RebuildKeywordMask();
    BuildProperties();
}

size_t Material::GetMemoryFootprint() const
{
    return sizeof(Material) + (m_Properties != nullptr ? m_Properties->GetMemoryUsage() : 0);
}

// ---- the property sheet and the state keys ----

Shader* Material::GetShader() const
{
    Shader* shader = m_Shader.Get();
    return shader != nullptr ? shader : Shader::GetErrorShader();
}

Vitrail::PropertySheet* Material::GetPropertySheet()
{
    EnsurePropertySheet();
    return m_Properties;
}

void Material::EnsurePropertySheet()
{
    if (m_Properties == nullptr)
        BuildProperties();
}

void Material::DropSheet()
{
    if (m_Properties != nullptr)
        m_Properties->Release(kMaterialLabel);
    m_Properties = nullptr;
}

void Material::CloneSheetFrom(const Vitrail::PropertySheet& source)
{
    DropSheet();
    m_Properties = ORVEL_NEW(Vitrail::PropertySheet, kMaterialLabel)(source);
    m_Properties->SetOwner(&m_SheetOwner);
}

void Material::BuildProperties()
{
    DropSheet();

    Shader* shader = GetShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    m_Properties = shader->CreatePropertySheet();
    if (m_Properties == nullptr)
        return;
    m_Properties->SetOwner(&m_SheetOwner);
    if (const Vitrail::PropertySheet* defaults = shader->GetRuntimeShader()->GetDefaultProperties())
        m_SavedProperties.AddDefaultsFromShader(*defaults);
    m_SavedProperties.ApplySavedProperties(*m_Properties);
    UpdateStateKeys();
}

void Material::ReleasePropertySheet()
{
    DropSheet();
    SetPassCacheDirty();
}

void Material::ClearPassCache()
{
    auto drop = [](ThreadSharedObject*& object) {
        if (object != nullptr)
            object->Release();
        object = nullptr;
    };
    for (CachedPass& record : m_PassCache)
    {
        for (ThreadSharedObject*& object : record.objects)
            drop(object);
        drop(record.first);
        drop(record.second);
    }
    m_SheetOwner.propertiesChanged = false;
}

void Material::UpdateShadowCasterKey(Shader& shader)
{
    Vitrail::Pass* pass = shader.GetShadowCasterPass();
    m_ShadowCasterStateKey =
        pass != nullptr ? int32_t(pass->ComputeProgramValuesHash(m_ShaderKeywordMask, m_Properties, &shader)) : 0;
}

void Material::UpdateShadowCollectorKey(Shader& shader)
{
    Vitrail::Pass* pass = shader.GetShadowCollectorPass();
    m_ShadowCollectorStateKey =
        pass != nullptr ? int32_t(pass->ComputeProgramValuesHash(m_ShaderKeywordMask, m_Properties, &shader)) : 0;
}

void Material::UpdateMainKey(Shader& shader)
{
    Vitrail::RuntimeShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr)
        return;
    const DynamicArray<int>& read = runtime->GetPropertiesReadByStates();
    m_StateKey = int32_t(Vitrail::HashFloatProperties(read.Data(), read.Size(), m_Properties));
    runtime->PrepareRenderStates(m_StateKey, m_Properties);
}

void Material::UpdateStateKeys()
{
    m_ShadowCollectorStateKey = m_ShadowCasterStateKey = m_StateKey = 0;
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || m_Properties == nullptr)
        return;
    UpdateShadowCasterKey(*shader);
    UpdateShadowCollectorKey(*shader);
    UpdateMainKey(*shader);
}

void Material::OnPropertyChanged(int id)
{
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || m_Properties == nullptr)
        return;
    if (Vitrail::Pass* pass = shader->GetShadowCasterPass(); pass != nullptr && pass->HasReferencedProperty(id))
        UpdateShadowCasterKey(*shader);
    if (Vitrail::Pass* pass = shader->GetShadowCollectorPass(); pass != nullptr && pass->HasReferencedProperty(id))
        UpdateShadowCollectorKey(*shader);
    Vitrail::RuntimeShader* runtime = shader->GetRuntimeShader();
    if (runtime == nullptr)
        return;
    const DynamicArray<int>& read = runtime->GetPropertiesReadByStates();
    if (std::find(read.begin(), read.end(), id) != read.end())
        UpdateMainKey(*shader);
}

// ---- setters ----

// Every setter: the saved record is changed first (by the caller), then the sheet (built when missing), the pass
// cache is marked dirty and the keys that read the id are recomputed.
template <class SheetChange>
void Material::ChangeSheetProperty(int id, SheetChange change)
{
    EnsurePropertySheet();
    SetPassCacheDirty();
    if (m_Properties != nullptr)
        change(*m_Properties);
    OnPropertyChanged(id);
}

void Material::SetFloat(int id, float value)
{
    if (float* saved = m_SavedProperties.FindFloat(OrvelPropertySheet::NameOf(id)))
        *saved = value;
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) { sheet.SetFloat(id, value); });
}

void Material::SetColor(int id, const ColorRGBAf& color)
{
    if (ColorRGBAf* saved = m_SavedProperties.FindColor(OrvelPropertySheet::NameOf(id)))
        *saved = color;
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) {
        const ColorRGBAf value = IsLinearColorSpace() && sheet.IsColorProperty(id) ? SRGBToLinear(color) : color;
        sheet.SetVector(id, Vector4f(value.r, value.g, value.b, value.a));
    });
}

void Material::SetColorIndexed(int id, int component, float value)
{
    // The component comes from animation data: only r, g, b and a exist.
    if (component < 0 || component > 3)
    {
        ErrorString("Material::SetColorIndexed: colour component out of range");
        return;
    }
    if (ColorRGBAf* saved = m_SavedProperties.FindColor(OrvelPropertySheet::NameOf(id)))
    {
        float* channels[4] = {&saved->r, &saved->g, &saved->b, &saved->a};
        *channels[component] = value;
    }
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) {
        // In linear space every component is converted, alpha included.
        sheet.SetVectorComponent(id, component,
                                 IsLinearColorSpace() && sheet.IsColorProperty(id) ? SRGBToLinear(value) : value);
    });
}

void Material::SetTexture(int id, Texture* texture)
{
    if (OrvelTexEnv* saved = m_SavedProperties.FindTexEnv(OrvelPropertySheet::NameOf(id)))
        saved->m_Texture = texture;
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
    {
        OnPropertyChanged(id);
        return;
    }
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) { sheet.SetTexture(id, texture); });
}

void Material::SetTextureID(int id, TextureID texture, int width, int height)
{
    const float texelX = width > 0 ? 1.0F / float(width) : 0.0F, texelY = height > 0 ? 1.0F / float(height) : 0.0F;
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) {
        sheet.SetTextureWithSize(id, texture, width, height, texelX, texelY, 1.0F, 1.0F);
    });
}

void Material::SetTextureOffset(int id, float x, float y)
{
    if (OrvelTexEnv* saved = m_SavedProperties.FindTexEnv(OrvelPropertySheet::NameOf(id)))
        saved->m_Offset = Vector2f(x, y);
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) { sheet.SetTextureOffset(id, x, y); });
}

void Material::SetTextureScale(int id, float x, float y)
{
    if (OrvelTexEnv* saved = m_SavedProperties.FindTexEnv(OrvelPropertySheet::NameOf(id)))
        saved->m_Scale = Vector2f(x, y);
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) { sheet.SetTextureScale(id, x, y); });
}

void Material::SetTextureScaleOffsetComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
    {
        ErrorString("Material::SetTextureScaleOffsetComponent: component out of range");
        return;
    }
    if (OrvelTexEnv* saved = m_SavedProperties.FindTexEnv(OrvelPropertySheet::NameOf(id)))
    {
        float* parts[4] = {&saved->m_Scale.x, &saved->m_Scale.y, &saved->m_Offset.x, &saved->m_Offset.y};
        *parts[component] = value;
    }
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) {
        sheet.SetTextureScaleOffsetComponent(id, component, value);
    });
}

void Material::SetMatrix(int id, const float values[16])
{
    ChangeSheetProperty(id, [&](Vitrail::PropertySheet& sheet) { sheet.SetFloatArray(id, 16, values); });
}

// ---- getters ----

float Material::GetFloat(int id)
{
    EnsurePropertySheet();
    if (m_Properties == nullptr)
        return 0.0F;
    auto found = m_Properties->GetFloats().find(id);
    return found != m_Properties->GetFloats().end() ? found->second : 0.0F;
}

ColorRGBAf Material::GetColor(int id)
{
    EnsurePropertySheet();
    if (m_Properties == nullptr)
        return ColorRGBAf();
    auto found = m_Properties->GetVectors().find(id);
    if (found == m_Properties->GetVectors().end())
        return ColorRGBAf();
    const Vector4f& v = found->second;
    const ColorRGBAf color(v.x, v.y, v.z, v.w);
    return IsLinearColorSpace() && m_Properties->IsColorProperty(id) ? LinearToSRGB(color) : color;
}

Texture* Material::GetTexture(int id)
{
    EnsurePropertySheet();
    const OrvelTexEnv* saved = m_SavedProperties.FindTexEnv(OrvelPropertySheet::NameOf(id));
    return saved != nullptr ? saved->m_Texture.Get() : nullptr;
}

bool Material::HasProperty(int id)
{
    EnsurePropertySheet();
    return m_Properties != nullptr && m_Properties->HasProperty(id);
}

std::string Material::GetTag(const std::string& tag, bool searchFlag, const std::string& defaultValue)
{
    EnsurePropertySheet();
    Shader* shader = m_Shader.Get();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return defaultValue;
    const int value = shader->GetRuntimeShader()->GetTag(Vitrail::GetShaderTagID(tag), searchFlag);
    return value != -1 ? Vitrail::GetShaderTagName(value) : defaultValue;
}

int Material::GetPassCount() const
{
    Shader* shader = GetShader();
    Vitrail::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    return runtime->GetActiveSubShader().GetPassCount();
}

int Material::GetEffectiveRenderQueue() const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShader();
    Vitrail::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetRenderQueue() : 2000;
}

// ---- shader and keywords ----

void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    if (m_Properties != nullptr)
        m_Properties->MarkChanged();
    if (shader == nullptr)
        return;
    BuildProperties();
    ClearPassCache();
}

void Material::SetShaderKeywords(const KeywordList& keywords)
{
    m_ShaderKeywords = keywords;
    RebuildKeywordMask();
    UpdateStateKeys();
}

void Material::RebuildKeywordMask()
{
    m_ShaderKeywordMask = 0;
    for (const std::string& keyword : m_ShaderKeywords)
        EnableKeyword(m_ShaderKeywordMask, KeywordRegistry::GetKeywordIndex(keyword.c_str()));
    if (m_Properties != nullptr)
        m_Properties->MarkChanged();
}

// ---- drawing ----

const VertexChannelBinding* Material::SetPass(int passIndex, int subShaderIndex)
{
    KeywordMaskScope keywords(m_ShaderKeywordMask);
    Shader* shader = GetShader();
    EnsurePropertySheet();
    if (IsPassCacheDirty())
        ClearPassCache();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return nullptr;
    return shader->SetPass(subShaderIndex, passIndex, m_StateKey, m_Properties);
}

const VertexChannelBinding* Material::ApplyPassOfShader(int passIndex, Shader* shader, int subShaderIndex)
{
    if (shader == GetShader())
        return SetPass(passIndex, subShaderIndex);
    KeywordMaskScope keywords(m_ShaderKeywordMask);
    EnsurePropertySheet();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return nullptr;
    return shader->SetPass(subShaderIndex, passIndex, m_StateKey, m_Properties);
}

const VertexChannelBinding* Material::ApplyShadowPass(Shader* shader, Vitrail::Pass* pass)
{
    if (pass == nullptr)
        return nullptr;
    return pass->ApplyPass(m_StateKey, m_Properties, shader);
}

const VertexChannelBinding* Material::SetShadowCasterPass(int subShaderIndex)
{
    return ApplyShadowCasterPassOfShader(GetShader(), subShaderIndex);
}

const VertexChannelBinding* Material::SetShadowCollectorPass(int subShaderIndex)
{
    return ApplyShadowCollectorPassOfShader(GetShader(), subShaderIndex);
}

const VertexChannelBinding* Material::ApplyShadowCasterPassOfShader(Shader* shader, int subShaderIndex)
{
    KeywordMaskScope keywords(m_ShaderKeywordMask);
    EnsurePropertySheet();
    return shader != nullptr ? ApplyShadowPass(shader, shader->GetShadowCasterPassToUse(subShaderIndex)) : nullptr;
}

const VertexChannelBinding* Material::ApplyShadowCollectorPassOfShader(Shader* shader, int subShaderIndex)
{
    KeywordMaskScope keywords(m_ShaderKeywordMask);
    EnsurePropertySheet();
    return shader != nullptr ? ApplyShadowPass(shader, shader->GetShadowCollectorPassToUse(subShaderIndex))
                             : nullptr;
}

// ---- creation and copies ----

Material* Material::NewMaterial(int32_t awakeMode, MemLabelId label)
{
    Object* object = ProduceObjectOfClass<Material>(label, kCreateObjectDefault);
    Material* material = static_cast<Material*>(object);
    Object::AssignNewInstanceID(material);
    material->Reset();
    material->FinishLoad(awakeMode);
    return material;
}

Material* Material::CreateMaterial(Shader* shader, uint32_t hideFlags)
{
    Material* material = NewMaterial(4, kMaterialLabel);
    material->SetHideFlags(hideFlags);
    material->SetName(shader != nullptr ? shader->GetName() : "");
    material->m_Shader = shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, uint32_t hideFlags)
{
    Material* material = NewMaterial(4, kMaterialLabel);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.MergeMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    if (&other == this)
        return;
    m_SavedProperties = other.m_SavedProperties;
    other.EnsurePropertySheet();
    if (other.m_Properties != nullptr)
        CloneSheetFrom(*other.m_Properties);
    else
        DropSheet();
    SetPassCacheDirty();
    UpdateStateKeys();
}

namespace
{
Material::ProceduralCloneFunction s_ProceduralMaterialClone = nullptr;
} // namespace

void Material::SetProceduralCloneSlot(ProceduralCloneFunction function) { s_ProceduralMaterialClone = function; }
Material::ProceduralCloneFunction Material::GetProceduralCloneSlot() { return s_ProceduralMaterialClone; }

Material* Material::GetInstantiatedMaterial(Material* material, const Object* owner, bool quiet)
{
    if (material == nullptr)
        material = GetDefaultMaterial();
    if (material == nullptr)
        return nullptr;
    const int32_t ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    if (material->m_InstanceOwner == ownerID)
        return material;
    if (!quiet && !IsScenePlaying())
        ErrorStringObject("Instantiating material due to calling renderer.material during edit mode. This will leak "
                          "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                          ownerID);

    // A procedural material clones itself (its package, graph and textures) through the slot its module
    // fills; the material part below is copied alike for every source.
    Material* copy = nullptr;
    if (s_ProceduralMaterialClone != nullptr && material->IsDerivedFromClassID(kProceduralMaterialClassID))
        copy = s_ProceduralMaterialClone(*material);
    if (copy == nullptr)
        copy = NewMaterial(4, kMaterialLabel);
    std::string name = material->GetName();
    name += " (Instance)";
    copy->SetName(name.c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_InstanceOwner = ownerID;
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_ShaderKeywordMask = material->m_ShaderKeywordMask;
    if (material->m_Properties != nullptr)
    {
        copy->CloneSheetFrom(*material->m_Properties);
        copy->m_ShadowCollectorStateKey = material->m_ShadowCollectorStateKey;
        copy->m_ShadowCasterStateKey = material->m_ShadowCasterStateKey;
        copy->m_StateKey = material->m_StateKey;
    }
    else
    {
        // The source was never built: build the copy from the copied shader rather than keep the sheet its
        // own creation made without one.
        copy->BuildProperties();
    }
    return copy;
}

Material* Material::GetDefaultMaterial()
{
    if (Material* existing = PPtr<Material>(s_DefaultMaterialID).Get())
        return existing;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    if (shader == nullptr)
        shader = Shader::GetErrorShader();
    Material* material = CreateMaterial(shader, kHiddenAndUnsaved);
    s_DefaultMaterialID = material->GetInstanceID();
    return material;
}

Material* Material::GetSharedHiddenMaterial()
{
    if (Material* existing = PPtr<Material>(s_SharedHiddenMaterialID).Get())
        return existing;
    Material* material = NewMaterial(4, kMaterialLabel);
    material->SetHideFlags(kHiddenAndUnsaved);
    s_SharedHiddenMaterialID = material->GetInstanceID();
    return material;
}

IMPLEMENT_OBJECT_CLASS(Material)
IMPLEMENT_OBJECT_SERIALIZE(Material)
} // namespace Orvel

namespace
{
template <class Function>
void ForEachLoadedMaterial(Function function)
{
    std::vector<Object*> materials;
    Object::ListObjectsOfClass(Orvel::Material::kClassID, &materials, false);
    for (Object* object : materials)
        function(*static_cast<Orvel::Material*>(object));
}
} // namespace

void ClearAllMaterialPassCaches()
{
    ForEachLoadedMaterial([](Orvel::Material& material) { material.ClearPassCache(); });
}

void UpdateAllMaterialStateKeys()
{
    ForEachLoadedMaterial([](Orvel::Material& material) { material.UpdateStateKeys(); });
}

void ReleaseAllMaterialPropertySheets()
{
    ForEachLoadedMaterial([](Orvel::Material& material) { material.ReleasePropertySheet(); });
}

void InitializeMaterialAndShaderDefaults()
{
    InitializeShaderDefaults();
    Orvel::Material::GetDefaultMaterial();
}

void InstallMaterialStartupSlots()
{
    EngineStartupSlots& slots = GetEngineStartupSlots();
    slots.initializeMaterialDefaults = &InitializeMaterialAndShaderDefaults;
    slots.releaseMaterials = &ReleaseAllMaterialPropertySheets;
    ShaderMaterialHooks& hooks = GetShaderMaterialHooks();
    hooks.clearAllPassCaches = &ClearAllMaterialPassCaches;
    hooks.updateAllStateKeys = &UpdateAllMaterialStateKeys;
}

void RemoveMaterialStartupSlots()
{
    EngineStartupSlots& slots = GetEngineStartupSlots();
    if (slots.initializeMaterialDefaults == &InitializeMaterialAndShaderDefaults)
        slots.initializeMaterialDefaults = nullptr;
    if (slots.releaseMaterials == &ReleaseAllMaterialPropertySheets)
        slots.releaseMaterials = nullptr;
    ShaderMaterialHooks& hooks = GetShaderMaterialHooks();
    hooks.clearAllPassCaches = nullptr;
    hooks.updateAllStateKeys = nullptr;
}
