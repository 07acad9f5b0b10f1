#include "Runtime/Navigation/NavMeshAsset.h"

#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshManagerSlots.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Serialize/TransferByteArray.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(NavMesh)
IMPLEMENT_OBJECT_SERIALIZE(NavMesh)

template <class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData", kAlignBytesFlag);
    transfer.Align();
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

NavMesh::NavMesh(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_MeshData(kMemNavigation), m_Mesh(nullptr), m_Query(nullptr), m_HeightQuery(nullptr)
{
}

NavMesh::~NavMesh() { releaseNavMeshRuntime(); }

void NavMesh::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    rebuildNavMeshRuntime();
    // The scene's settings may have finished loading first and handed over the runtime just replaced: the crowd
    // that ran on it was dropped, so it gets the new one.
    NavMeshSettings* settings = GetNavMeshSettings();
    if (NavMeshManagerSlots& slots = GetNavMeshManagerSlots(); settings && settings->navMesh() == this && slots.setNavMesh)
        slots.setNavMesh(m_Mesh, m_HeightQuery);
}

void NavMesh::releaseNavMeshRuntime()
{
    if (m_Mesh)
        if (NavMeshManagerSlots& slots = GetNavMeshManagerSlots(); slots.dropCrowdUsing)
            slots.dropCrowdUsing(m_Mesh);
    if (m_Query)
        m_Query->setHeightQuery(nullptr);
    destroyNavMeshQuery(m_Query);
    destroyNavMesh(m_Mesh);
    if (m_HeightQuery)
    {
        m_HeightQuery->~HeightMeshQuery();
        dtFree(m_HeightQuery);
    }
    m_Query = nullptr;
    m_Mesh = nullptr;
    m_HeightQuery = nullptr;
}

void NavMesh::rebuildNavMeshRuntime()
{
    releaseNavMeshRuntime();
    if (m_MeshData.Empty())
        return;
    m_Mesh = createNavMesh();
    if (!m_Mesh || dtStatusFailed(m_Mesh->loadTileSet(m_MeshData.Data(), int64_t(m_MeshData.Size()))))
    {
        const bool degenerate = navTileSetSizeIsDegenerate(m_MeshData.Data(), int64_t(m_MeshData.Size()));
        ErrorStringObject(degenerate ? "Creating NavMesh failed: degenerate tile size" : "Creating NavMesh failed",
                          GetInstanceID());
        releaseNavMeshRuntime();
        return;
    }
    if (m_Mesh->tileCount() == 0)
    {
        releaseNavMeshRuntime();
        return;
    }
    m_Query = createNavMeshQuery(m_Mesh, 2048);
    if (!m_Query)
    {
        ErrorStringObject("Creating NavMesh failed", GetInstanceID());
        releaseNavMeshRuntime();
        return;
    }
    const dtMeshHeader* first = m_Mesh->tileAtSlot(0)->header;
    if (!first)
        return;
    if ((first->flags & kNavHeightMeshFlag) || !m_Heightmaps.empty())
    {
        void* block = dtAlloc(sizeof(HeightMeshQuery));
        if (!block)
            return;
        m_HeightQuery = new (block) HeightMeshQuery(&m_Heightmaps, first->walkableClimb * 1.05f);
        m_Query->setHeightQuery(m_HeightQuery);
    }
}
