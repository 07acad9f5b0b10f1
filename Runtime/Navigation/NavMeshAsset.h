#pragma once
// The baked navigation mesh of a scene: the tile set bytes and the terrains whose height maps give exact ground
// heights. Loading builds the runtime mesh, its query (2048 nodes) and, when needed, the height query.
#include <vector>

#include "Runtime/Navigation/NavMeshRecords.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Utilities/DynamicArray.h"

class dtNavMesh;
class dtNavMeshQuery;
class HeightMeshQuery;

class NavMesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(NavMesh, NamedObject, 194)
    DECLARE_OBJECT_SERIALIZE()
public:
    NavMesh(MemLabelId label, ObjectCreationMode mode);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    void FinishLoad(int32_t mode) override;
    void rebuildNavMeshRuntime();
    void releaseNavMeshRuntime();

    dtNavMesh* runtimeMesh() const { return m_Mesh; }
    dtNavMeshQuery* runtimeQuery() const { return m_Query; }
    const HeightMeshQuery* heightQuery() const { return m_HeightQuery; }
    const DynamicArray<UInt8>& meshData() const { return m_MeshData; }
    DynamicArray<UInt8>& meshData() { return m_MeshData; }
    std::vector<HeightmapData>& heightmaps() { return m_Heightmaps; }

private:
    DynamicArray<UInt8> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    dtNavMesh* m_Mesh;
    dtNavMeshQuery* m_Query;
    HeightMeshQuery* m_HeightQuery;
};
