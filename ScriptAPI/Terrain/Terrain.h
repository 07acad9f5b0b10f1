#pragma once
// OrvelEngine.Terrain: the script component that shows a terrain. Its settings live in its fields; its rendering
// state lives in a native terrain instance made on first use, kept as an opaque handle and destroyed with the
// component. Every setter writes the field and the instance; every getter writes the field into the instance
// when the two differ (the instance may clamp, or the field may have been filled without the setter), then
// answers the field.
#include <cstdint>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Terrain/TerrainChangedFlags.h"
#include "ScriptAPI/Terrain/TerrainData.h"
#include "ScriptAPI/Terrain/TreeInstance.h"

namespace OrvelEngine
{
class Terrain : public MonoBehaviour
{
    ORVEL_CLASS(Terrain)
public:
    ORVEL_DECLARE_FIELD_WITH(m_TerrainData, (.Private().template Attribute<SerializeField>()), managed::Ref<TerrainData>);
    ORVEL_DECLARE_FIELD_WITH(m_TreeDistance, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_TreeBillboardDistance, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_TreeCrossFadeLength, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_TreeMaximumFullLODCount, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_DetailObjectDistance, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_DetailObjectDensity, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_HeightmapPixelError, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_BasemapDistance, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(m_HeightmapMaximumLOD, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_CastShadows, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_LightmapIndex, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_LightmapSize, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_DrawTreesAndFoliage, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_CollectDetailPatches, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_MaterialTemplate, (.Private().template Attribute<SerializeField>()), managed::Ref<Material>);
    ORVEL_DECLARE_FIELD_WITH(m_TerrainInstance, (.Private().NotSerialized()), void*);

    void Ctor();

    // Made on first use and given every setting, in the order of the fields.
    void* get_nativeInstance();
    ORVEL_EXPOSE(get_nativeInstance);
    void set_nativeInstance(void* value) { m_TerrainInstance = value; }
    ORVEL_EXPOSE(set_nativeInstance);

    managed::Ref<TerrainData> get_terrainData();
    ORVEL_EXPOSE(get_terrainData);
    void set_terrainData(TerrainData* value);
    ORVEL_EXPOSE(set_terrainData);
    float get_treeDistance();
    ORVEL_EXPOSE(get_treeDistance);
    void set_treeDistance(float value);
    ORVEL_EXPOSE(set_treeDistance);
    float get_treeBillboardDistance();
    ORVEL_EXPOSE(get_treeBillboardDistance);
    void set_treeBillboardDistance(float value);
    ORVEL_EXPOSE(set_treeBillboardDistance);
    float get_treeCrossFadeLength();
    ORVEL_EXPOSE(get_treeCrossFadeLength);
    void set_treeCrossFadeLength(float value);
    ORVEL_EXPOSE(set_treeCrossFadeLength);
    int32_t get_treeMaximumFullLODCount();
    ORVEL_EXPOSE(get_treeMaximumFullLODCount);
    void set_treeMaximumFullLODCount(int32_t value);
    ORVEL_EXPOSE(set_treeMaximumFullLODCount);
    float get_detailObjectDistance();
    ORVEL_EXPOSE(get_detailObjectDistance);
    void set_detailObjectDistance(float value);
    ORVEL_EXPOSE(set_detailObjectDistance);
    // The instance clamps to 0..1: a field outside that range is written again on every read.
    float get_detailObjectDensity();
    ORVEL_EXPOSE(get_detailObjectDensity);
    void set_detailObjectDensity(float value);
    ORVEL_EXPOSE(set_detailObjectDensity);
    float get_heightmapPixelError();
    ORVEL_EXPOSE(get_heightmapPixelError);
    void set_heightmapPixelError(float value);
    ORVEL_EXPOSE(set_heightmapPixelError);
    int32_t get_heightmapMaximumLOD();
    ORVEL_EXPOSE(get_heightmapMaximumLOD);
    void set_heightmapMaximumLOD(int32_t value);
    ORVEL_EXPOSE(set_heightmapMaximumLOD);
    float get_basemapDistance();
    ORVEL_EXPOSE(get_basemapDistance);
    void set_basemapDistance(float value);
    ORVEL_EXPOSE(set_basemapDistance);
    float get_basemapDistanceAlias() { return get_basemapDistance(); }
    ORVEL_EXPOSE(get_basemapDistanceAlias);
    void set_basemapDistanceAlias(float value) { set_basemapDistance(value); }
    ORVEL_EXPOSE(set_basemapDistanceAlias);
    int32_t get_lightmapIndex();
    ORVEL_EXPOSE(get_lightmapIndex);
    void set_lightmapIndex(int32_t value);
    ORVEL_EXPOSE(set_lightmapIndex);
    void AssignLightmapIndex(int32_t value) { set_lightmapIndex(value); }
    ORVEL_EXPOSE(AssignLightmapIndex);
    void OffsetLightmapIndex(int32_t offset) { set_lightmapIndex(get_lightmapIndex() + offset); }
    ORVEL_EXPOSE(OffsetLightmapIndex);
    // The instance keeps its own size whatever is set.
    int32_t get_lightmapSize();
    ORVEL_EXPOSE(get_lightmapSize);
    void set_lightmapSize(int32_t value);
    ORVEL_EXPOSE(set_lightmapSize);
    bool get_castShadows();
    ORVEL_EXPOSE(get_castShadows);
    void set_castShadows(bool value);
    ORVEL_EXPOSE(set_castShadows);
    bool get_drawTreesAndFoliage();
    ORVEL_EXPOSE(get_drawTreesAndFoliage);
    void set_drawTreesAndFoliage(bool value);
    ORVEL_EXPOSE(set_drawTreesAndFoliage);
    bool get_collectDetailPatches();
    ORVEL_EXPOSE(get_collectDetailPatches);
    void set_collectDetailPatches(bool value);
    ORVEL_EXPOSE(set_collectDetailPatches);
    managed::Ref<Material> get_materialTemplate();
    ORVEL_EXPOSE(get_materialTemplate);
    void set_materialTemplate(Material* value);
    ORVEL_EXPOSE(set_materialTemplate);
    int32_t get_editorRenderFlags();
    ORVEL_EXPOSE(get_editorRenderFlags);
    void set_editorRenderFlags(int32_t value);
    ORVEL_EXPOSE(set_editorRenderFlags);

    // The ground's height above the terrain's base at the world point's x and z.
    float SampleHeight(Vector3 worldPosition);
    ORVEL_EXPOSE(SampleHeight);
    void ApplyDelayedHeightmapModification();
    ORVEL_EXPOSE(ApplyDelayedHeightmapModification);
    void AddTreeInstance(TreeInstance instance);
    ORVEL_EXPOSE(AddTreeInstance);
    // Null neighbours pass no instance; a neighbour's instance may be made here.
    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    ORVEL_EXPOSE(SetNeighbors);
    Vector3 GetPosition();
    ORVEL_EXPOSE(GetPosition);
    void Flush();
    ORVEL_EXPOSE(Flush);
    void RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex);
    ORVEL_EXPOSE(RemoveTrees);
    void OnTerrainChanged(TerrainChangedFlags flags);
    ORVEL_EXPOSE(OnTerrainChanged);

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    // Disabled first, then the instance is destroyed and the handle cleared.
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    // The most recently enabled terrain that is still enabled, or null.
    static managed::Ref<Terrain> get_activeTerrain();
    ORVEL_EXPOSE(get_activeTerrain);
    // The enabled terrains in the order they were enabled; never null.
    static managed::Ref<managed::Array<Terrain>> get_activeTerrains();
    ORVEL_EXPOSE(get_activeTerrains);
    // A static game object with a terrain showing the data, enabled.
    static managed::Ref<GameObject> NewTerrainGameObject(TerrainData* assignTerrain);
    ORVEL_EXPOSE(NewTerrainGameObject);
    // Terrains whose data is gone leave the active list; those whose data lost them as a user join it again.
    static void ReattachTerrainData();
    ORVEL_EXPOSE(ReattachTerrainData);
};
} // namespace OrvelEngine
