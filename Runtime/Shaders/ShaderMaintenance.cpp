// Shader-wide operations: the pending-unload queue, reload and reparse after a device reset, the global
// maximum LOD, shutdown, and the slots through which the player and the shader builder reach shaders.
#include <algorithm>

#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

PlayerLoopSlots& GetPlayerLoopSlots();

namespace
{
DynamicArray<int32_t>& PendingUnloads()
{
    static DynamicArray<int32_t> pending(kMemShader);
    return pending;
}

void ReleasePendingUnloads() { PendingUnloads().Clear(); }
// The player runs the cleanup callbacks from an exit handler registered after the initialise callbacks: the
// statics that the cleanup touches (the queue, and the tag registry the shader system's cleanup empties) are
// made here so that they outlive it.
void MakeCleanupStatics()
{
    PendingUnloads();
    Vitrail::GetShaderTagName(-1);
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(MakeCleanupStatics, ReleasePendingUnloads, 0);

Shader* LoadedShader(int32_t id)
{
    Object* object = Object::FindLoadedObject(id);
    if (object == nullptr || !object->IsDerivedFromClassID(Shader::kClassID))
        return nullptr;
    return static_cast<Shader*>(object);
}

void ClearMaterialPassCachesThroughHooks()
{
    if (GetShaderMaterialHooks().clearAllPassCaches != nullptr)
        GetShaderMaterialHooks().clearAllPassCaches();
}

// Shader names met while a runtime shader is built resolve through the shader being built (its dependency
// list, or the ScriptMapper when it is not baked). A found shader without a runtime shader of its own yet
// (it is being built itself) is answered without one: the builder counts that as not found.
Vitrail::ReferencedShader LookupShaderForBuild(const std::string& name, const Vitrail::ShaderLookupContext& context)
{
    Vitrail::ReferencedShader answer;
    std::vector<PPtr<Shader>> scratch;
    std::vector<PPtr<Shader>>& dependencies = context.shader != nullptr ? context.shader->GetDependencies() : scratch;
    answer.shader = FindReferencedShader(name, dependencies, context.isBaked);
    if (answer.shader != nullptr)
        answer.runtimeShader = answer.shader->GetRuntimeShader();
    return answer;
}

// A pass whose combined program lacks its vertex half draws with the error shader's first pass instead.
Vitrail::Pass* ErrorShaderFirstPass()
{
    Shader* errorShader = Shader::GetErrorShader();
    Vitrail::RuntimeShader* runtime = errorShader != nullptr ? errorShader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetActiveSubShaderIndex() < 0 ||
        runtime->GetActiveSubShaderIndex() >= runtime->GetSubShaderCount())
        return nullptr;
    const Vitrail::SubShader& subShader = runtime->GetActiveSubShader();
    return subShader.GetPassCount() > 0 ? subShader.GetPass(0) : nullptr;
}

void InstallShaderSlots()
{
    Vitrail::SetErrorShaderHooks(&ErrorShaderFirstPass, &QueueShaderForUnload);
    Vitrail::SetReferencedShaderLookup(&LookupShaderForBuild);
    // After a lost context every shader is parsed again and the materials' state keys recomputed.
    SetReloadAllShadersSlot(&ReloadAllShaders);
    GetPlayerLoopSlots().unloadPendingShaders = &UnloadPendingShaders;
    EngineStartupSlots& slots = GetEngineStartupSlots();
    slots.shutdownShaderSystem = &ShutdownShaderSystem;
    slots.initializeBuiltinTextures = &InitializeBuiltinTextureSlots;
    if (slots.initializeShaderSystem == nullptr)
        slots.initializeShaderSystem = &Vitrail::InitializeShaderSystem;
    // The material module may put its own start-up here that loads the error shader too.
    if (slots.initializeMaterialDefaults == nullptr)
        slots.initializeMaterialDefaults = &InitializeShaderDefaults;
}
} // namespace

ShaderMaterialHooks& GetShaderMaterialHooks()
{
    static ShaderMaterialHooks hooks;
    return hooks;
}

void Shader::InitializeClass() { InstallShaderSlots(); }

void Shader::CleanupClass()
{
    // The clean-up takes the shut-down slot back before the player would call it: the error runtime shader goes
    // here, or the next start in this process makes another over it.
    DestroyErrorRuntimeShader();
    if (GetPlayerLoopSlots().unloadPendingShaders == &UnloadPendingShaders)
        GetPlayerLoopSlots().unloadPendingShaders = nullptr;
    EngineStartupSlots& slots = GetEngineStartupSlots();
    if (slots.shutdownShaderSystem == &ShutdownShaderSystem)
        slots.shutdownShaderSystem = nullptr;
    if (slots.initializeBuiltinTextures == &InitializeBuiltinTextureSlots)
        slots.initializeBuiltinTextures = nullptr;
    if (slots.initializeShaderSystem == &Vitrail::InitializeShaderSystem)
        slots.initializeShaderSystem = nullptr;
    if (slots.initializeMaterialDefaults == &InitializeShaderDefaults)
        slots.initializeMaterialDefaults = nullptr;
    Vitrail::SetReferencedShaderLookup(nullptr);
    if (Vitrail::GetErrorShaderPassHook() == &ErrorShaderFirstPass)
        Vitrail::SetErrorShaderHooks(nullptr, nullptr);
    if (GetReloadAllShadersSlot() == &ReloadAllShaders)
        SetReloadAllShadersSlot(nullptr);
}

void QueueShaderForUnload(Shader* shader) { PendingUnloads().PushBack(shader != nullptr ? shader->GetInstanceID() : 0); }

void UnloadPendingShaders()
{
    DynamicArray<int32_t>& pending = PendingUnloads();
    if (pending.Empty())
        return;
    for (int32_t id : pending)
    {
        Shader* shader = LoadedShader(id);
        if (shader != nullptr)
            shader->UseErrorRuntimeShader();
    }
    pending.Clear();
    ClearMaterialPassCachesThroughHooks();
}

void ReleaseAllShaderGpuResources()
{
    std::vector<Object*> shaders;
    Object::ListObjectsOfClass(Shader::kClassID, &shaders, false);
    for (Object* object : shaders)
        static_cast<Shader*>(object)->CleanupOnMainThread();
    if (Vitrail::RuntimeShader* errorShader = Shader::GetErrorRuntimeShader())
        errorShader->ReleaseGpuResources();
}

void UnloadAllRuntimeShaders(std::vector<int32_t>& outShaderIDs)
{
    outShaderIDs.clear();
    Object::ListObjectIDsOfClass(Shader::kClassID, &outShaderIDs, false);
    for (int32_t id : outShaderIDs)
    {
        if (Shader* shader = LoadedShader(id))
            shader->UnloadRuntimeShader();
    }
    ClearMaterialPassCachesThroughHooks();
}

void ReparseAllShaders(const std::vector<int32_t>& shaderIDs)
{
    Shader* errorShader = Shader::GetErrorShader();
    for (int32_t id : shaderIDs)
    {
        Shader* shader = LoadedShader(id);
        if (shader == nullptr || shader == errorShader)
            continue;
        shader->Parse(shader->GetScript().data(), shader->GetScript().size());
        shader->PostParse();
    }
    if (GetShaderMaterialHooks().updateAllStateKeys != nullptr)
        GetShaderMaterialHooks().updateAllStateKeys();
}

void ReloadAllShaders()
{
    std::vector<int32_t> ids;
    UnloadAllRuntimeShaders(ids);
    // First: the shaders parsed next fall back to it, or copy its pass.
    RemakeErrorRuntimeShader();
    ReparseAllShaders(ids);
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    if (lod == Vitrail::GetGlobalMaximumLOD())
        return;
    Vitrail::SetGlobalMaximumLOD(lod);
    std::vector<int32_t> ids;
    Object::ListObjectIDsOfClass(Shader::kClassID, &ids, false);
    for (int32_t id : ids)
    {
        Shader* shader = LoadedShader(id);
        if (shader != nullptr && shader->GetRuntimeShader() != nullptr)
            shader->GetRuntimeShader()->SelectSubShaders();
    }
}

void ShutdownShaderSystem()
{
    DestroyErrorRuntimeShader();
    Vitrail::CleanupShaderSystem();
}
