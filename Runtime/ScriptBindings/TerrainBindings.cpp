// The native bodies behind the script-side Terrain and TerrainData. A Terrain component owns a plain native
// terrain instance (no engine object) that Construct makes in a 16-aligned block of terrain memory and Cleanup
// destroys; every other call takes that instance as an opaque handle the script side passes unchanged.
#include <new>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Rendering/TerrainCulling.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainRecords.h"

namespace OrvelEngine
{
struct Vector3;
}

namespace
{
using OrvelEngine::Vector3;

// The script's TreeInstance is the stored record with its one unstored word.
static_assert(sizeof(TreeInstance) == 36);

TerrainInstance* Instance(void* handle)
{
    return static_cast<TerrainInstance*>(handle);
}

// The script component searched for on a terrain's game object, or null.
ScriptingObjectPtr TerrainComponentOf(TerrainInstance* instance)
{
    Orvel::GameObject* gameObject = instance != nullptr ? instance->GetGameObject() : nullptr;
    if (gameObject == nullptr)
        return nullptr;
    Orvel::Component* component = Orvel::FindFirstComponent(*gameObject, GetScriptingManager()->GetCommonClasses().terrain);
    return component != nullptr ? Orvel::GetComponentWrapper(component) : nullptr;
}

// Settings the bindings read and write in place: nothing is rebuilt and no change is signalled.
#define ORVEL_TERRAIN_FIELD(name, T, member)                                                                        \
    T Terrain_Get_##name(void* handle) { return Instance(handle)->member; }                                       \
    void Terrain_Set_##name(void* handle, T value) { Instance(handle)->member = value; }
ORVEL_TERRAIN_FIELD(EditorRenderFlags, int32_t, m_EditorRenderFlags)
ORVEL_TERRAIN_FIELD(TreeDistance, float, m_TreeDistance)
ORVEL_TERRAIN_FIELD(TreeBillboardDistance, float, m_TreeBillboardDistance)
ORVEL_TERRAIN_FIELD(TreeCrossFadeLength, float, m_TreeCrossFadeLength)
ORVEL_TERRAIN_FIELD(TreeMaximumFullLODCount, int32_t, m_TreeMaximumFullLODCount)
ORVEL_TERRAIN_FIELD(DetailObjectDistance, float, m_DetailObjectDistance)
ORVEL_TERRAIN_FIELD(HeightmapPixelError, float, m_HeightmapPixelError)
ORVEL_TERRAIN_FIELD(HeightmapMaximumLOD, int32_t, m_HeightmapMaximumLOD)
ORVEL_TERRAIN_FIELD(BasemapDistance, float, m_BasemapDistance)
ORVEL_TERRAIN_FIELD(CastShadows, bool, m_CastShadows)
ORVEL_TERRAIN_FIELD(DrawTreesAndFoliage, bool, m_DrawTreesAndFoliage)
ORVEL_TERRAIN_FIELD(CollectDetailPatches, bool, m_CollectDetailPatches)
#undef ORVEL_TERRAIN_FIELD

// These three write through the instance's own setters.
float Terrain_Get_DetailObjectDensity(void* handle) { return Instance(handle)->GetDetailObjectDensity(); }
void Terrain_Set_DetailObjectDensity(void* handle, float value) { Instance(handle)->SetDetailObjectDensity(value); }
int32_t Terrain_Get_LightmapIndex(void* handle) { return Instance(handle)->GetLightmapIndex(); }
void Terrain_Set_LightmapIndex(void* handle, int32_t value) { Instance(handle)->SetLightmapIndex(value); }
int32_t Terrain_Get_LightmapSize(void* handle) { return Instance(handle)->GetLightmapSize(); }
void Terrain_Set_LightmapSize(void* handle, int32_t value) { Instance(handle)->SetLightmapSize(value); }

ScriptingObjectPtr Terrain_Get_TerrainData(void* handle)
{
    return ScriptingWrapperFor(Instance(handle)->GetTerrainData());
}

// The wrapper's instance ID as it is, even when its asset is gone; 0 for null.
void Terrain_Set_TerrainData(void* handle, ScriptingObjectPtr data)
{
    Instance(handle)->SetTerrainDataID(GetInstanceIDFromScriptingWrapper(data));
}

ScriptingObjectPtr Terrain_Get_MaterialTemplate(void* handle)
{
    return ScriptingWrapperFor(Instance(handle)->GetMaterialTemplate());
}

// A destroyed material stores 0.
void Terrain_Set_MaterialTemplate(void* handle, ScriptingObjectPtr material)
{
    Instance(handle)->SetMaterialTemplate(ScriptingObjectToNative<Orvel::Material>(material));
}

void TerrainCollider_Set_TerrainData(ScriptingObjectPtr self, ScriptingObjectPtr data)
{
    GetNativeOrThrow<TerrainCollider>(self)->SetTerrainData(PPtr<TerrainData>(GetInstanceIDFromScriptingWrapper(data)));
}

bool TerrainData_HasUser(ScriptingObjectPtr self, ScriptingObjectPtr user)
{
    TerrainData* data = GetNativeOrThrow<TerrainData>(self);
    return data->HasUser(ScriptingObjectToGameObject(user));
}

// Raises nothing, also for a destroyed component: the answer is dropped.
void Terrain_MakeSureObjectIsAlive(ScriptingObjectPtr self)
{
    (void)ScriptingObjectToNative<Orvel::MonoBehaviour>(self);
}

void* Terrain_Construct(ScriptingObjectPtr self)
{
    void* block = ORVEL_MALLOC_ALIGNED(kMemTerrain, sizeof(TerrainInstance), 16);
    Orvel::GameObject* gameObject = nullptr;
    try
    {
        gameObject = GetNativeOrThrow<Orvel::MonoBehaviour>(self)->GetGameObjectPtr();
    }
    catch (...)
    {
        ORVEL_FREE(kMemTerrain, block);
        throw;
    }
    return new (block) TerrainInstance(gameObject);
}

// The instance leaves the other instances' neighbours and the manager's lists as it goes.
void Terrain_Cleanup(void* handle)
{
    if (handle != nullptr)
        Instance(handle)->~TerrainInstance();
    ORVEL_FREE(kMemTerrain, handle);
}

float Terrain_SampleHeight(ScriptingObjectPtr, void* handle, const Vector3f* worldPosition)
{
    return Instance(handle)->SampleHeight(*worldPosition);
}

void Terrain_ApplyDelayedHeightmapModification(void* handle)
{
    Instance(handle)->ApplyDelayedHeightmapModification();
}

void Terrain_AddTreeInstance(ScriptingObjectPtr, void* handle, const TreeInstance* tree)
{
    Instance(handle)->AddTreeInstance(*tree);
}

void Terrain_SetNeighbors(void* handle, void* left, void* top, void* right, void* bottom)
{
    Instance(handle)->SetNeighbors(Instance(left), Instance(top), Instance(right), Instance(bottom));
}

Vector3f Terrain_GetPosition(void* handle)
{
    return Instance(handle)->GetPosition();
}

void Terrain_Flush(void* handle)
{
    Instance(handle)->Flush();
}

// The script's Vector2 is (x, z) on the terrain's plane.
void Terrain_RemoveTrees(ScriptingObjectPtr, void* handle, const float* position, float radius, int32_t prototypeIndex)
{
    Instance(handle)->RemoveTrees(position[0], position[1], radius, prototypeIndex);
}

void Terrain_OnTerrainChanged(void* handle, int32_t flags)
{
    Instance(handle)->OnTerrainChanged(flags);
}

void Terrain_OnEnable(void* handle)
{
    Instance(handle)->OnEnable();
    GetITerrainManager()->AddActiveTerrain(Instance(handle));
}

void Terrain_OnDisable(void* handle)
{
    GetITerrainManager()->RemoveActiveTerrain(Instance(handle));
    Instance(handle)->OnDisable();
    Instance(handle)->Flush();
}

ScriptingObjectPtr Terrain_Get_ActiveTerrain()
{
    return TerrainComponentOf(GetITerrainManager()->GetActiveTerrain());
}

ScriptingArrayRef Terrain_Get_ActiveTerrains()
{
    const std::vector<TerrainInstance*> active = GetITerrainManager()->GetActiveTerrains();
    ScriptingArrayRef array =
        NewScriptingArray(GetScriptingManager()->GetCommonClasses().terrain, static_cast<int32_t>(active.size()));
    for (size_t i = 0; i < active.size(); ++i)
        ScriptingArraySetElementRef(array.Get(), static_cast<int32_t>(i), TerrainComponentOf(active[i]));
    return array;
}

// Whether a script component runs the built-in script "Terrain" (an additively loaded level's terrains are told
// to shift their lightmap indices).
bool UsesTerrainScript(Object* scriptComponent)
{
    if (scriptComponent == nullptr || !scriptComponent->IsDerivedFromClassID(Object::kMonoBehaviourClassID))
        return false;
    ScriptingClassPtr terrain = GetScriptingManager()->GetCommonClasses().terrain;
    return terrain != nullptr && static_cast<Orvel::MonoBehaviour*>(scriptComponent)->GetClass() == terrain;
}

void RegisterTerrainBindings()
{
    GetLightmapSlots().usesTerrainScript = &UsesTerrainScript;
    RegisterInternalCall("OrvelEngine.Terrain::GetEditorRenderFlags", &Terrain_Get_EditorRenderFlags);
    RegisterInternalCall("OrvelEngine.Terrain::SetEditorRenderFlags", &Terrain_Set_EditorRenderFlags);
#define ORVEL_TERRAIN_PAIR(name)                                                                                    \
    RegisterInternalCall("OrvelEngine.Terrain::Internal_Get" #name, &Terrain_Get_##name);                         \
    RegisterInternalCall("OrvelEngine.Terrain::Internal_Set" #name, &Terrain_Set_##name);
    ORVEL_TERRAIN_PAIR(TreeDistance)
    ORVEL_TERRAIN_PAIR(TreeBillboardDistance)
    ORVEL_TERRAIN_PAIR(TreeCrossFadeLength)
    ORVEL_TERRAIN_PAIR(TreeMaximumFullLODCount)
    ORVEL_TERRAIN_PAIR(DetailObjectDistance)
    ORVEL_TERRAIN_PAIR(DetailObjectDensity)
    ORVEL_TERRAIN_PAIR(HeightmapPixelError)
    ORVEL_TERRAIN_PAIR(HeightmapMaximumLOD)
    ORVEL_TERRAIN_PAIR(BasemapDistance)
    ORVEL_TERRAIN_PAIR(LightmapIndex)
    ORVEL_TERRAIN_PAIR(LightmapSize)
    ORVEL_TERRAIN_PAIR(CastShadows)
    ORVEL_TERRAIN_PAIR(DrawTreesAndFoliage)
    ORVEL_TERRAIN_PAIR(CollectDetailPatches)
    ORVEL_TERRAIN_PAIR(TerrainData)
    ORVEL_TERRAIN_PAIR(MaterialTemplate)
#undef ORVEL_TERRAIN_PAIR
    RegisterInternalCall("OrvelEngine.TerrainData::HasUser", &TerrainData_HasUser);
    RegisterInternalCall("OrvelEngine.TerrainCollider::set_terrainData", &TerrainCollider_Set_TerrainData);
    RegisterInternalCall("OrvelEngine.Terrain::MakeSureObjectIsAlive", &Terrain_MakeSureObjectIsAlive);
    RegisterInternalCall("OrvelEngine.Terrain::Construct", &Terrain_Construct);
    RegisterInternalCall("OrvelEngine.Terrain::Cleanup", &Terrain_Cleanup);
    RegisterInternalCall("OrvelEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight", &Terrain_SampleHeight);
    RegisterInternalCall("OrvelEngine.Terrain::Internal_ApplyDelayedHeightmapModification",
                         &Terrain_ApplyDelayedHeightmapModification);
    RegisterInternalCall("OrvelEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance", &Terrain_AddTreeInstance);
    RegisterInternalCall("OrvelEngine.Terrain::Internal_SetNeighbors", &Terrain_SetNeighbors);
    RegisterInternalCallReturning<Vector3>("OrvelEngine.Terrain::Internal_GetPosition", &Terrain_GetPosition);
    RegisterInternalCall("OrvelEngine.Terrain::Internal_Flush", &Terrain_Flush);
    RegisterInternalCall("OrvelEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees", &Terrain_RemoveTrees);
    RegisterInternalCall("OrvelEngine.Terrain::Internal_OnTerrainChanged", &Terrain_OnTerrainChanged);
    RegisterInternalCall("OrvelEngine.Terrain::Internal_OnEnable", &Terrain_OnEnable);
    RegisterInternalCall("OrvelEngine.Terrain::Internal_OnDisable", &Terrain_OnDisable);
    RegisterInternalCall("OrvelEngine.Terrain::get_activeTerrain", &Terrain_Get_ActiveTerrain);
    RegisterInternalCall("OrvelEngine.Terrain::get_activeTerrains", &Terrain_Get_ActiveTerrains);
}

const bool s_TerrainBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTerrainBindings);
    return true;
}();
} // namespace
