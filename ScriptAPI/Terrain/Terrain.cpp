#include "ScriptAPI/Terrain/Terrain.h"

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Terrain/TerrainCollider.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(TerrainChangedFlags, "OrvelEngine.dll", "OrvelEngine", "TerrainChangedFlags");
ORVEL_DEFINE_CLASS(Terrain, MonoBehaviour, "OrvelEngine.dll", "OrvelEngine", "Terrain")
{
    c.Sealed();
}

namespace
{
// The internal-call pairs of the settings: the getter reads the instance, the setter writes it.
template <class T>
using InstanceGetter = T (*)(void*);
template <class T>
using InstanceSetter = void (*)(void*, T);

#define ORVEL_TERRAIN_GETTER(T, name) ORVEL_ICALL(InstanceGetter<T>, "OrvelEngine.Terrain::Internal_Get" name "(System.IntPtr)")
#define ORVEL_TERRAIN_SETTER(T, name, argument)                                                                     \
    ORVEL_ICALL(InstanceSetter<T>, "OrvelEngine.Terrain::Internal_Set" name "(System.IntPtr," argument ")")

// One writer per setting, each its own call site.
#define ORVEL_TERRAIN_WRITER(T, name, argument)                                                                     \
    void Set##name##Of(void* instance, T value) { ORVEL_TERRAIN_SETTER(T, #name, argument)(instance, value); }
ORVEL_TERRAIN_WRITER(TerrainData*, TerrainData, "OrvelEngine.TerrainData")
ORVEL_TERRAIN_WRITER(float, TreeDistance, "System.Single")
ORVEL_TERRAIN_WRITER(float, TreeBillboardDistance, "System.Single")
ORVEL_TERRAIN_WRITER(float, TreeCrossFadeLength, "System.Single")
ORVEL_TERRAIN_WRITER(int32_t, TreeMaximumFullLODCount, "System.Int32")
ORVEL_TERRAIN_WRITER(float, DetailObjectDistance, "System.Single")
ORVEL_TERRAIN_WRITER(float, DetailObjectDensity, "System.Single")
ORVEL_TERRAIN_WRITER(float, HeightmapPixelError, "System.Single")
ORVEL_TERRAIN_WRITER(float, BasemapDistance, "System.Single")
ORVEL_TERRAIN_WRITER(int32_t, HeightmapMaximumLOD, "System.Int32")
ORVEL_TERRAIN_WRITER(bool, CastShadows, "System.Boolean")
ORVEL_TERRAIN_WRITER(int32_t, LightmapIndex, "System.Int32")
ORVEL_TERRAIN_WRITER(int32_t, LightmapSize, "System.Int32")
ORVEL_TERRAIN_WRITER(bool, DrawTreesAndFoliage, "System.Boolean")
ORVEL_TERRAIN_WRITER(bool, CollectDetailPatches, "System.Boolean")
ORVEL_TERRAIN_WRITER(Material*, MaterialTemplate, "OrvelEngine.Material")
#undef ORVEL_TERRAIN_WRITER

// A plain value's getter: the field goes back into the instance when the instance holds another value (a NaN
// field never equals, so it is written on every read).
template <class T>
T KeptInStep(T field, void* instance, T (*read)(void*), void (*write)(void*, T))
{
    if (!(read(instance) == field))
        write(instance, field);
    return field;
}
} // namespace

void Terrain::Ctor()
{
    m_TerrainData = nullptr;
    m_TreeDistance = 5000.0f;
    m_TreeBillboardDistance = 50.0f;
    m_TreeCrossFadeLength = 5.0f;
    m_TreeMaximumFullLODCount = 50;
    m_DetailObjectDistance = 80.0f;
    m_DetailObjectDensity = 1.0f;
    m_HeightmapPixelError = 5.0f;
    m_BasemapDistance = 1000.0f;
    m_HeightmapMaximumLOD = 0;
    m_CastShadows = true;
    m_LightmapIndex = -1;
    m_LightmapSize = 1024;
    m_DrawTreesAndFoliage = true;
    m_CollectDetailPatches = true;
    m_MaterialTemplate = nullptr;
    m_TerrainInstance = nullptr;
}

void* Terrain::get_nativeInstance()
{
    ORVEL_ICALL(void (*)(Terrain*), "OrvelEngine.Terrain::MakeSureObjectIsAlive()")(this);
    if (m_TerrainInstance != nullptr)
        return m_TerrainInstance;
    m_TerrainInstance = ORVEL_ICALL(void* (*)(Terrain*), "OrvelEngine.Terrain::Construct()")(this);
    void* instance = m_TerrainInstance;
    SetTerrainDataOf(instance, m_TerrainData.Get());
    SetTreeDistanceOf(instance, m_TreeDistance);
    SetTreeBillboardDistanceOf(instance, m_TreeBillboardDistance);
    SetTreeCrossFadeLengthOf(instance, m_TreeCrossFadeLength);
    SetTreeMaximumFullLODCountOf(instance, m_TreeMaximumFullLODCount);
    SetDetailObjectDistanceOf(instance, m_DetailObjectDistance);
    SetDetailObjectDensityOf(instance, m_DetailObjectDensity);
    SetHeightmapPixelErrorOf(instance, m_HeightmapPixelError);
    SetBasemapDistanceOf(instance, m_BasemapDistance);
    SetHeightmapMaximumLODOf(instance, m_HeightmapMaximumLOD);
    SetCastShadowsOf(instance, m_CastShadows);
    SetLightmapIndexOf(instance, m_LightmapIndex);
    SetLightmapSizeOf(instance, m_LightmapSize);
    SetDrawTreesAndFoliageOf(instance, m_DrawTreesAndFoliage);
    SetCollectDetailPatchesOf(instance, m_CollectDetailPatches);
    SetMaterialTemplateOf(instance, m_MaterialTemplate.Get());
    return instance;
}

Ref<TerrainData> Terrain::get_terrainData()
{
    Ref<TerrainData> field = m_TerrainData;
    void* instance = get_nativeInstance();
    Ref<TerrainData> current = ORVEL_TERRAIN_GETTER(TerrainData*, "TerrainData")(instance);
    if (Object::op_Inequality(field.Get(), current.Get()))
        SetTerrainDataOf(instance, field.Get());
    return field;
}

void Terrain::set_terrainData(TerrainData* value)
{
    m_TerrainData = value;
    SetTerrainDataOf(get_nativeInstance(), value);
}

Ref<Material> Terrain::get_materialTemplate()
{
    Ref<Material> field = m_MaterialTemplate;
    void* instance = get_nativeInstance();
    Ref<Material> current = ORVEL_TERRAIN_GETTER(Material*, "MaterialTemplate")(instance);
    if (Object::op_Inequality(field.Get(), current.Get()))
        SetMaterialTemplateOf(instance, field.Get());
    return field;
}

void Terrain::set_materialTemplate(Material* value)
{
    m_MaterialTemplate = value;
    SetMaterialTemplateOf(get_nativeInstance(), value);
}

#define ORVEL_TERRAIN_VALUE_PROPERTY(T, property, field, name)                                            \
    T Terrain::get_##property()                                                                                    \
    {                                                                                                              \
        const T value = field;                                                                                     \
        void* instance = get_nativeInstance();                                                                     \
        return KeptInStep<T>(value, instance, ORVEL_TERRAIN_GETTER(T, #name), &Set##name##Of);                     \
    }                                                                                                              \
    void Terrain::set_##property(T value)                                                                          \
    {                                                                                                              \
        field = value;                                                                                             \
        Set##name##Of(get_nativeInstance(), value);                                                                \
    }

ORVEL_TERRAIN_VALUE_PROPERTY(float, treeDistance, m_TreeDistance, TreeDistance)
ORVEL_TERRAIN_VALUE_PROPERTY(float, treeBillboardDistance, m_TreeBillboardDistance, TreeBillboardDistance)
ORVEL_TERRAIN_VALUE_PROPERTY(float, treeCrossFadeLength, m_TreeCrossFadeLength, TreeCrossFadeLength)
ORVEL_TERRAIN_VALUE_PROPERTY(int32_t, treeMaximumFullLODCount, m_TreeMaximumFullLODCount, TreeMaximumFullLODCount)
ORVEL_TERRAIN_VALUE_PROPERTY(float, detailObjectDistance, m_DetailObjectDistance, DetailObjectDistance)
ORVEL_TERRAIN_VALUE_PROPERTY(float, detailObjectDensity, m_DetailObjectDensity, DetailObjectDensity)
ORVEL_TERRAIN_VALUE_PROPERTY(float, heightmapPixelError, m_HeightmapPixelError, HeightmapPixelError)
ORVEL_TERRAIN_VALUE_PROPERTY(int32_t, heightmapMaximumLOD, m_HeightmapMaximumLOD, HeightmapMaximumLOD)
ORVEL_TERRAIN_VALUE_PROPERTY(float, basemapDistance, m_BasemapDistance, BasemapDistance)
ORVEL_TERRAIN_VALUE_PROPERTY(int32_t, lightmapIndex, m_LightmapIndex, LightmapIndex)
ORVEL_TERRAIN_VALUE_PROPERTY(int32_t, lightmapSize, m_LightmapSize, LightmapSize)
ORVEL_TERRAIN_VALUE_PROPERTY(bool, castShadows, m_CastShadows, CastShadows)
ORVEL_TERRAIN_VALUE_PROPERTY(bool, drawTreesAndFoliage, m_DrawTreesAndFoliage, DrawTreesAndFoliage)
ORVEL_TERRAIN_VALUE_PROPERTY(bool, collectDetailPatches, m_CollectDetailPatches, CollectDetailPatches)
#undef ORVEL_TERRAIN_VALUE_PROPERTY

int32_t Terrain::get_editorRenderFlags()
{
    return ORVEL_ICALL(int32_t (*)(void*), "OrvelEngine.Terrain::GetEditorRenderFlags(System.IntPtr)")(get_nativeInstance());
}

void Terrain::set_editorRenderFlags(int32_t value)
{
    ORVEL_ICALL(void (*)(void*, int32_t), "OrvelEngine.Terrain::SetEditorRenderFlags(System.IntPtr,System.Int32)")(
        get_nativeInstance(), value);
}

float Terrain::SampleHeight(Vector3 worldPosition)
{
    void* instance = get_nativeInstance();
    Vector3 position = worldPosition;
    return ORVEL_ICALL(float (*)(Terrain*, void*, Vector3*),
                       "OrvelEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight(OrvelEngine.Terrain,System.IntPtr,"
                       "OrvelEngine.Vector3&)")(this, instance, &position);
}

void Terrain::ApplyDelayedHeightmapModification()
{
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Terrain::Internal_ApplyDelayedHeightmapModification(System.IntPtr)")(
        get_nativeInstance());
}

void Terrain::AddTreeInstance(TreeInstance instance)
{
    void* handle = get_nativeInstance();
    TreeInstance tree = instance;
    ORVEL_ICALL(void (*)(Terrain*, void*, TreeInstance*),
                "OrvelEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance(OrvelEngine.Terrain,System.IntPtr,"
                "OrvelEngine.TreeInstance&)")(this, handle, &tree);
}

void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom)
{
    void* own = get_nativeInstance();
    auto handleOf = [](Terrain* neighbour) -> void* {
        return Object::op_Inequality(neighbour, nullptr) ? neighbour->get_nativeInstance() : nullptr;
    };
    void* leftHandle = handleOf(left);
    void* topHandle = handleOf(top);
    void* rightHandle = handleOf(right);
    void* bottomHandle = handleOf(bottom);
    ORVEL_ICALL(void (*)(void*, void*, void*, void*, void*),
                "OrvelEngine.Terrain::Internal_SetNeighbors(System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr,"
                "System.IntPtr)")(own, leftHandle, topHandle, rightHandle, bottomHandle);
}

Vector3 Terrain::GetPosition()
{
    return ORVEL_ICALL(Vector3 (*)(void*), "OrvelEngine.Terrain::Internal_GetPosition(System.IntPtr)")(
        get_nativeInstance());
}

void Terrain::Flush()
{
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Terrain::Internal_Flush(System.IntPtr)")(get_nativeInstance());
}

void Terrain::RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex)
{
    void* handle = get_nativeInstance();
    Vector2 at = position;
    ORVEL_ICALL(void (*)(Terrain*, void*, Vector2*, float, int32_t),
                "OrvelEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees(OrvelEngine.Terrain,System.IntPtr,"
                "OrvelEngine.Vector2&,System.Single,System.Int32)")(this, handle, &at, radius, prototypeIndex);
}

void Terrain::OnTerrainChanged(TerrainChangedFlags flags)
{
    ORVEL_ICALL(void (*)(void*, int32_t),
                "OrvelEngine.Terrain::Internal_OnTerrainChanged(System.IntPtr,OrvelEngine.TerrainChangedFlags)")(
        get_nativeInstance(), static_cast<int32_t>(flags));
}

void Terrain::OnEnable()
{
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Terrain::Internal_OnEnable(System.IntPtr)")(get_nativeInstance());
}

void Terrain::OnDisable()
{
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Terrain::Internal_OnDisable(System.IntPtr)")(get_nativeInstance());
}

void Terrain::OnDestroy()
{
    OnDisable();
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Terrain::Cleanup(System.IntPtr)")(m_TerrainInstance);
    m_TerrainInstance = nullptr;
}

Ref<Terrain> Terrain::get_activeTerrain()
{
    return ORVEL_ICALL(Terrain* (*)(), "OrvelEngine.Terrain::get_activeTerrain()")();
}

Ref<managed::Array<Terrain>> Terrain::get_activeTerrains()
{
    Ref<System::Array> terrains = ORVEL_ICALL(Ref<System::Array> (*)(), "OrvelEngine.Terrain::get_activeTerrains()")();
    return managed::Cast<managed::Array<Terrain>>(terrains);
}

Ref<GameObject> Terrain::NewTerrainGameObject(TerrainData* assignTerrain)
{
    Ref<managed::Array<System::Type>> types = managed::Array<System::Type>::New(2);
    (*types)[0] = managed::TypeOfClass<Terrain>();
    (*types)[1] = managed::TypeOfClass<TerrainCollider>();
    Ref<GameObject> gameObject = managed::New<GameObject>(ORVEL_STR("Terrain"), types);
    gameObject->set_isStatic(true);
    Ref<Component> found = gameObject->GetComponent(managed::TypeOfClass<Terrain>());
    Ref<Terrain> terrain = found != nullptr && found->GetClass() == Terrain::Class() ? managed::Cast<Terrain>(found)
                                                                                    : nullptr;
    Ref<Component> foundCollider = gameObject->GetComponent(managed::TypeOfClass<TerrainCollider>());
    Ref<TerrainCollider> collider = foundCollider != nullptr && foundCollider->GetClass() == TerrainCollider::Class()
                                        ? managed::Cast<TerrainCollider>(foundCollider)
                                        : nullptr;
    if (collider == nullptr)
        managed::RaiseNullReference();
    collider->set_terrainData(assignTerrain);
    if (terrain == nullptr)
        managed::RaiseNullReference();
    terrain->set_terrainData(assignTerrain);
    terrain->OnEnable();
    return gameObject;
}

void Terrain::ReattachTerrainData()
{
    Ref<managed::Array<Terrain>> active = get_activeTerrains();
    Ref<System::Collections::Generic::List<Terrain>> walk = managed::New<System::Collections::Generic::List<Terrain>>();
    for (int32_t i = 0; i < active->get_Length(); ++i)
        walk->Add((*active)[i]);
    for (Ref<Terrain> terrain : *walk)
    {
        Ref<TerrainData> data = terrain->get_terrainData();
        if (Object::op_Equality(data.Get(), nullptr))
        {
            terrain->OnDisable();
            continue;
        }
        Ref<GameObject> gameObject = terrain->get_gameObject();
        if (!data->HasUser(gameObject.Get()))
        {
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}
} // namespace OrvelEngine
