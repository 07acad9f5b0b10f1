#pragma once
// The navigation manager as the scene's navigation settings reach it: the runtime mesh and height query handed
// over after loading, and the requests to drop the crowd. Filled by the navigation manager; empty slots are
// skipped.
class dtNavMesh;
class dtHeightQuery;

struct NavMeshManagerSlots
{
    // Builds or rebuilds the crowd over the mesh (drops it for null or a mesh without tiles).
    void (*setNavMesh)(dtNavMesh* mesh, const dtHeightQuery* heights);
    // Drops the crowd and everything registered with it.
    void (*dropCrowd)();
    // Drops the crowd only when it runs on this mesh.
    void (*dropCrowdUsing)(const dtNavMesh* mesh);
};

NavMeshManagerSlots& GetNavMeshManagerSlots();
