#pragma once
// The shader asset: the text of one shader in the engine's shader language and the runtime shader built
// from it. A Shader that cannot be used draws with the shared error runtime shader.
#include <string>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/TextAsset.h"

struct VertexChannelBinding;
namespace Vitrail
{
class RuntimeShader;
class Pass;
class PropertySheet;
} // namespace Vitrail

class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset, 48)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::vector<PPtr<Shader>> Dependencies;

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;
    // Class start-up and cleanup: the player-loop, start-up and shader-lookup slots.
    static void InitializeClass();
    static void CleanupClass();

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    void FinishLoadThreaded() override;
    // The name the shader text declares, not the object name.
    const char* GetName() const override { return m_ShaderName.c_str(); }
    std::string GetScriptClassName() const override { return m_ShaderName; }
    bool SetScriptText(const std::string& script) override { return SetScriptAndReparse(script); }

    // Stores the text, parses it and answers whether the shader is usable (not on the error shader).
    bool SetScriptAndReparse(const std::string& text);
    const std::string& GetShaderName() const { return m_ShaderName; }

    // Builds the runtime shader from a text; falls back to the error runtime shader (see the console lines).
    void Parse(const char* text, size_t length);
    // Takes the answer of a parse (owned from now on, null for none) with the shader name the parser read:
    // inserts the default pass in front of shadow-only passes on devices that need programs, and falls back
    // to the error runtime shader for none or one without subshaders (with their console lines).
    void AdoptParsedRuntimeShader(Vitrail::RuntimeShader* parsed);
    // Selects subshaders and remembers the shadow caster and collector passes.
    void PostParse();
    // Parses when the shader waits for a parse; the parser's current shader name is kept.
    static void EnsureParsed(Shader* shader);

    bool IsSupported() const;
    int GetActiveSubShaderIndex() const;
    // A new sheet copied from the runtime shader's defaults; the caller owns it. Null without a runtime shader.
    Vitrail::PropertySheet* CreatePropertySheet() const;
    // Applies a pass of a subshader; indexes are not checked (callers pass valid ones).
    const VertexChannelBinding* SetPass(int subShaderIndex, int passIndex, int stateKey, Vitrail::PropertySheet* sheet);
    Vitrail::Pass* GetShadowCasterPassToUse(int subShaderIndex) const;
    Vitrail::Pass* GetShadowCollectorPassToUse(int subShaderIndex) const;
    Vitrail::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Vitrail::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // Index of the first subshader whose tags hold that value for that tag, or -1.
    int FindSubShaderWithTagValue(int tagID, int valueID) const;
    // The shader a dependency of that name in the text refers to, or null.
    Shader* FindDependency(const std::string& name);

    Vitrail::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    bool GetNeedsParse() const { return m_NeedsParse; }
    const Dependencies& GetDependencies() const { return m_Dependencies; }
    Dependencies& GetDependencies() { return m_Dependencies; }
    bool GetShaderIsBaked() const { return m_ShaderIsBaked; }
    void SetShaderIsBaked(bool baked) { m_ShaderIsBaked = baked; }

    // The built-in error shader ("Internal-ErrorShader.shader") and clear shader ("Internal-Clear.shader");
    // null while the built-in resource is missing (looked up again on the next call).
    static Shader* GetErrorShader();
    static Shader* GetClearShader();
    // The runtime shader of the error shader, shared by every shader that cannot be used; may be null.
    static Vitrail::RuntimeShader* GetErrorRuntimeShader();

    // Stores a new maximum LOD; a change lets every loaded shader choose its subshaders again.
    static void SetGlobalMaximumLOD(int lod);

    // Drops an own runtime shader and waits for a parse (device loss); the error runtime shader stays.
    void UnloadRuntimeShader();
    // Puts the shader on the error runtime shader (its programs failed); needs parse is left as it is.
    void UseErrorRuntimeShader();

private:
    friend void DestroyErrorRuntimeShader();
    friend void RemakeErrorRuntimeShader();
    void DestroyOwnRuntimeShader();
    void ClearShadowPasses() { m_ShadowCasterPass = m_ShadowCollectorPass = nullptr; }

    Vitrail::RuntimeShader* m_RuntimeShader;
    Vitrail::Pass* m_ShadowCasterPass;
    Vitrail::Pass* m_ShadowCollectorPass;
    std::string m_ShaderName;
    Dependencies m_Dependencies;
    bool m_ShaderIsBaked;
    bool m_NeedsParse;
};

// What the shader-wide operations ask of the loaded materials; the material module fills it (unset: skipped).
struct ShaderMaterialHooks
{
    void (*clearAllPassCaches)() = nullptr;   // every loaded material drops its per-pass caches
    void (*updateAllStateKeys)() = nullptr;   // every loaded material recomputes its state keys
};
ShaderMaterialHooks& GetShaderMaterialHooks();

// The shader half of the graphics start-up's material-and-shader defaults: loads the error shader.
void InitializeShaderDefaults();

// Queues a shader whose programs failed for UnloadPendingShaders (null queues 0).
void QueueShaderForUnload(Shader* shader);
// Puts every queued shader still loaded on the error runtime shader; the player loop calls it once per frame.
void UnloadPendingShaders();
// After a device reset: drops every runtime shader, then parses every shader again.
void ReloadAllShaders();
void UnloadAllRuntimeShaders(std::vector<int32_t>& outShaderIDs);
void ReparseAllShaders(const std::vector<int32_t>& shaderIDs);
// Gives every shader's device objects (programs, texture combiners) back while the device still exists; the
// shared error runtime shader gives its own back once.
void ReleaseAllShaderGpuResources();
// Destroys the error runtime shader; ShutdownShaderSystem then cleans up the shader system.
void DestroyErrorRuntimeShader();
// After a lost context: the error runtime shader is parsed again from the error shader's text (its programs died
// with the context); every shader that fell back to the old one lets go of it.
void RemakeErrorRuntimeShader();
void ShutdownShaderSystem();
