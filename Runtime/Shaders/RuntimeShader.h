#pragma once
// The runtime form of a shader asset: its subshaders in order of preference (own ones first, then those of the
// fallback), its default property values, its fallback and dependency names, and the choices drawing needs:
// the active subshader, one subshader per rendering path, the render queue and the ignore-projector flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Utilities/DynamicArray.h"

class Shader;

namespace Vitrail
{
class PropertySheet;
class RuntimeShader;

// What shader names met while a shader text is built (fallback, dependencies, used passes) are looked up
// with: the shader asset being built (its list of referenced shaders is refilled by the lookups unless it is
// baked). Tests use a null asset with their own lookup.
struct ShaderLookupContext
{
    Shader* shader = nullptr;
    bool isBaked = false;
};

// The answer of a shader lookup: the shader found (null: not found) and its runtime shader (null while that
// shader is itself being built, e.g. when two shaders fall back to each other).
struct ReferencedShader
{
    Shader* shader = nullptr;
    RuntimeShader* runtimeShader = nullptr;
};
typedef ReferencedShader (*ReferencedShaderLookup)(const std::string& name, const ShaderLookupContext& context);

// The lookup used by fallbacks, dependencies and used passes; the shader asset module installs it (null
// restores the built-in one, which finds nothing). Answers the previous lookup.
ReferencedShaderLookup SetReferencedShaderLookup(ReferencedShaderLookup lookup);
// Whether a lookup other than the built-in one is installed.
bool HasReferencedShaderLookup();
// Looks a name up through the installed lookup.
ReferencedShader LookupReferencedShader(const std::string& name, const ShaderLookupContext& context);

class RuntimeShader
{
public:
    typedef std::vector<SubShader*, StlAllocator<SubShader*, kMemShader>> SubShaderList;
    typedef std::basic_string<char, std::char_traits<char>, StlAllocator<char, kMemShader>> NameString;
    typedef std::pair<NameString, NameString> Dependency; // (dependency name, shader name)
    typedef std::vector<Dependency, StlAllocator<Dependency, kMemShader>> DependencyList;

    // No subshaders, no paths chosen, active subshader 0, queue 2000, LOD limit from the global maximum.
    RuntimeShader();
    // Releases the default sheet and destroys every subshader.
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    // Classifies every subshader, then chooses the active subshader and one per rendering path under the LOD
    // limit, the render queue and the ignore-projector flag of the active subshader.
    void SelectSubShaders();

    // A tag's value id, or -1. Flags bit 0: look only in the active subshader; otherwise the first subshader
    // that has the tag answers.
    int GetTag(int tagId, int flags) const;
    // The subshader's own queue, or the shader's queue when it has none.
    int GetSubShaderRenderQueue(int subShaderIndex) const;
    // The shader name stored with the first dependency of that name, or null.
    const char* FindDependency(const char* dependencyName) const;
    // A new sheet copied from the default properties (one reference, shader memory label).
    PropertySheet* CreatePropertySheet() const;

    // Appends copies of the fallback shader's subshaders after the own ones (builder, after the subshaders).
    void AppendFallback(const ShaderLookupContext& context);
    // Looks the dependencies up, drops the subshaders that cannot run (last to first), computes channels and
    // collects the properties the pass states read (builder, after AppendFallback).
    void ResolveDependencies(const ShaderLookupContext& context);
    // Makes the device render states of the counted passes for a state key.
    void PrepareRenderStates(int stateKey, const PropertySheet* sheet);
    void ReleaseGpuResources();

    // Takes ownership of the subshader (builder).
    void AddSubShader(SubShader* subShader);
    // Destroys the subshader at the index and removes it from the list.
    void RemoveSubShader(int index);
    int GetSubShaderCount() const { return int(m_SubShaders.size()); }
    SubShader& GetSubShader(int index) const { return *m_SubShaders[size_t(index)]; }
    const SubShaderList& GetSubShaders() const { return m_SubShaders; }

    // The subshader chosen for a rendering path (RenderPath), -1 for none.
    int GetPathSubShaderIndex(int path) const { return path >= 0 && path < kRenderPathCount ? m_PathSubShader[path] : -1; }
    int GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    SubShader& GetActiveSubShader() const { return *m_SubShaders[size_t(m_ActiveSubShader)]; }
    int GetRenderQueue() const { return m_RenderQueue; }
    // -1: the global maximum LOD applies.
    int GetMaximumLOD() const { return m_MaximumLOD; }
    void SetMaximumLOD(int lod) { m_MaximumLOD = lod; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector != 0; }
    const DynamicArray<int>& GetPropertiesReadByStates() const { return m_PropertiesReadByStates; }

    // The default sheet; the runtime shader holds one reference. Setting takes over the caller's reference.
    PropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    void SetDefaultProperties(PropertySheet* sheet);

    const NameString& GetCustomEditorName() const { return m_CustomEditorName; }
    void SetCustomEditorName(const char* name) { m_CustomEditorName = name; }
    const NameString& GetFallbackName() const { return m_FallbackName; }
    void SetFallbackName(const char* name) { m_FallbackName = name; }
    const DependencyList& GetDependencies() const { return m_Dependencies; }
    void AddDependency(const char* dependencyName, const char* shaderName);

private:
    SubShaderList m_SubShaders;
    int m_PathSubShader[kRenderPathCount];
    int m_ActiveSubShader = 0;
    int m_RenderQueue = 2000;
    int m_MaximumLOD = -1;
    uint8_t m_IgnoreProjector = 0;
    DynamicArray<int> m_PropertiesReadByStates;
    PropertySheet* m_DefaultProperties = nullptr;
    NameString m_CustomEditorName;
    NameString m_FallbackName;
    DependencyList m_Dependencies;
};
} // namespace Vitrail
