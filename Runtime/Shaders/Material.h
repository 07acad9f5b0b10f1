#pragma once
// The material: names a shader, keeps the property values authored for it (saved properties), its shader
// keywords and an optional render queue, and owns the runtime property sheet built from the shader's defaults
// and those values. Renderers set properties by id and call SetPass to make one pass of the shader current.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"

class Shader;
class Texture;
class ThreadSharedObject;
struct VertexChannelBinding;

namespace Vitrail
{
class Pass;
}

namespace Orvel
{
class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject, 21)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int kVersion = 3;
    // The label materials and their sheets are made with.
    static constexpr MemLabelId kMaterialLabel = kMemShader;

    typedef std::vector<std::string> KeywordList;

    // One record of the per-pass cache: reference-counted objects recorded for a pass (released here only).
    struct CachedPass
    {
        std::vector<ThreadSharedObject*> objects;
        ThreadSharedObject* first = nullptr;
        ThreadSharedObject* second = nullptr;
    };

    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    void FinishLoad(int32_t awakeMode) override;
    void Reset() override;
    size_t GetMemoryFootprint() const override;

    // Setters: each stores into the saved record when it holds the id, updates the sheet and ends with
    // OnPropertyChanged.
    void SetFloat(int id, float value);
    void SetColor(int id, const ColorRGBAf& color);
    // component 0 r, 1 g, 2 b, 3 a; a component outside 0..3 is refused with an error.
    void SetColorIndexed(int id, int component, float value);
    void SetTexture(int id, Texture* texture);
    // A texture known only by its device id and size (a renderer's property block hands these over).
    void SetTextureID(int id, TextureID texture, int width, int height);
    void SetTextureOffset(int id, float x, float y);
    void SetTextureScale(int id, float x, float y);
    // 0, 1 the scale's x and y, 2, 3 the offset's; another component is refused with an error.
    void SetTextureScaleOffsetComponent(int id, int component, float value);
    void SetMatrix(int id, const float values[16]);

    float GetFloat(int id);
    ColorRGBAf GetColor(int id);
    Texture* GetTexture(int id);
    bool HasProperty(int id);
    std::string GetTag(const std::string& tag, bool searchFallbacks, const std::string& defaultValue);

    // The shader of m_Shader, or the error shader when it does not resolve.
    Shader* GetShader() const;
    int32_t GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }
    int GetPassCount() const;
    int GetEffectiveRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }

    // A shader builds the properties and clears the pass cache; null stores no shader and keeps the rest.
    void SetShader(Shader* shader);
    void SetShaderKeywords(const KeywordList& keywords);
    const KeywordList& GetShaderKeywords() const { return m_ShaderKeywords; }
    ShaderKeywordMask GetKeywordMask() const { return m_ShaderKeywordMask; }
    void RebuildKeywordMask();

    // Makes a pass of the shader current (indexes are the caller's to check); the channel binding to draw
    // with, or null when nothing is to be drawn.
    const VertexChannelBinding* SetPass(int passIndex, int subShaderIndex = 0);
    const VertexChannelBinding* ApplyPassOfShader(int passIndex, Shader* shader, int subShaderIndex);
    const VertexChannelBinding* SetShadowCasterPass(int subShaderIndex);
    const VertexChannelBinding* SetShadowCollectorPass(int subShaderIndex);
    const VertexChannelBinding* ApplyShadowCasterPassOfShader(Shader* shader, int subShaderIndex);
    const VertexChannelBinding* ApplyShadowCollectorPassOfShader(Shader* shader, int subShaderIndex);

    int32_t GetStateKey() const { return m_StateKey; }
    int32_t GetShadowCasterStateKey() const { return m_ShadowCasterStateKey; }
    int32_t GetShadowCollectorStateKey() const { return m_ShadowCollectorStateKey; }
    // Recomputes the three keys and prepares the shader's render states for the main one.
    void UpdateStateKeys();
    // Recomputes only the keys whose property lists hold id.
    void OnPropertyChanged(int id);

    // The sheet, built first when missing (still null without a usable shader).
    Vitrail::PropertySheet* GetPropertySheet();
    // The sheet as it is (no build).
    Vitrail::PropertySheet* GetPropertySheetIfBuilt() const { return m_Properties; }
    void BuildProperties();
    // Releases the sheet (rebuilt on next use) and marks the pass cache dirty.
    void ReleasePropertySheet();
    void ClearPassCache();
    bool IsPassCacheDirty() const { return m_SheetOwner.propertiesChanged; }
    std::vector<CachedPass>& GetPassCache() { return m_PassCache; }

    void CopyPropertiesFromMaterial(Material& other);

    OrvelPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const OrvelPropertySheet& GetSavedProperties() const { return m_SavedProperties; }

    int32_t GetInstanceOwner() const { return m_InstanceOwner; }

    // Allocates, gives an instance id, resets and finishes loading (awake mode given).
    static Material* NewMaterial(int32_t awakeMode, MemLabelId label);
    static Material* CreateMaterial(Shader* shader, uint32_t hideFlags);
    static Material* CreateMaterialCopy(const Material& source, uint32_t hideFlags);
    // The private copy of material for owner (material itself when it already is owner's copy); a null
    // material stands for the default material.
    static Material* GetInstantiatedMaterial(Material* material, const Object* owner, bool quiet);
    // How a procedural material (class 185) makes its instance copy; filled by the procedural module, an
    // empty slot copies it as a plain material.
    static constexpr int32_t kProceduralMaterialClassID = 185;
    typedef Material* (*ProceduralCloneFunction)(Material& source);
    static void SetProceduralCloneSlot(ProceduralCloneFunction function);
    static ProceduralCloneFunction GetProceduralCloneSlot();
    static Material* GetDefaultMaterial();
    static Material* GetSharedHiddenMaterial();

private:
    void EnsurePropertySheet();
    // Releases the property sheet, if any; the pass cache is left alone.
    void DropSheet();
    // Replaces the property sheet with a copy of another one, owned by this material.
    void CloneSheetFrom(const Vitrail::PropertySheet& source);
    template <class SheetChange>
    void ChangeSheetProperty(int id, SheetChange change);
    void SetPassCacheDirty() { m_SheetOwner.propertiesChanged = true; }
    void UpdateShadowCasterKey(Shader& shader);
    void UpdateShadowCollectorKey(Shader& shader);
    void UpdateMainKey(Shader& shader);
    const VertexChannelBinding* ApplyShadowPass(Shader* shader, Vitrail::Pass* pass);

    PPtr<Shader> m_Shader;
    Vitrail::PropertySheet* m_Properties;
    Vitrail::PropertySheetOwner m_SheetOwner;
    std::vector<CachedPass> m_PassCache;
    int32_t m_CustomRenderQueue;
    int32_t m_InstanceOwner;
    OrvelPropertySheet m_SavedProperties;
    KeywordList m_ShaderKeywords;
    ShaderKeywordMask m_ShaderKeywordMask;
    int32_t m_ShadowCollectorStateKey;
    int32_t m_ShadowCasterStateKey;
    int32_t m_StateKey;
};
} // namespace Orvel

// Every loaded material drops its per-pass caches (after shaders were unloaded).
void ClearAllMaterialPassCaches();
// Every loaded material recomputes its state keys (after shaders were reparsed).
void UpdateAllMaterialStateKeys();
// Every loaded material releases its property sheet (graphics shutdown).
void ReleaseAllMaterialPropertySheets();
// The graphics start-up step: the error shader, then the default material.
void InitializeMaterialAndShaderDefaults();
// Fill and clear the engine start-up slots of materials (class initialise and cleanup).
void InstallMaterialStartupSlots();
void RemoveMaterialStartupSlots();
