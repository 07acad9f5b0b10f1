#pragma once
// The per-scene navigation settings (level manager 21): the scene's NavMesh asset, loaded into the runtime and
// handed to the navigation manager, and the off-mesh operations link components use on the scene's mesh.
#include "Runtime/Navigation/TileMesh/NavStatus.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"

class NavMesh;
class dtNavMesh;
typedef uint32_t dtPolygonRef;

class NavMeshSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshSettings, LevelGameManager, 196)
    DECLARE_OBJECT_SERIALIZE()
public:
    NavMeshSettings(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshSettings() override;

    void FinishLoad(int32_t mode) override;
    void Reset() override {}

    NavMesh* navMesh() const;
    void setNavMesh(NavMesh* mesh) { m_NavMesh = mesh; }
    dtNavMesh* sceneNavMesh() const;
    bool sceneSetOffMeshUserId(dtPolygonRef ref, uint32_t userId);
    dtStatusCode sceneSetOffMeshCostOverride(dtPolygonRef ref, float cost);
    dtStatusCode sceneSetOffMeshActive(dtPolygonRef ref, bool active);

    static void RegisterNavigationClasses();

private:
    PPtr<NavMesh> m_NavMesh;
};

// The loaded level's navigation settings, or null.
NavMeshSettings* GetNavMeshSettings();
