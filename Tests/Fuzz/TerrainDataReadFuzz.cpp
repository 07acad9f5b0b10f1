// libFuzzer target over a terrain asset as stored: the first byte picks the reading (bit 0: references as a
// serialized file stores them; bit 1: after-load as prepared on the loading thread), the rest is the asset's body.
// The asset is read, its type tree built, its threaded and main-thread after-loads and its consistency check
// run with a physics module and a user, the alphamaps made, the base map rebuilt, the splat materials and a patch
// renderer made, then every query of the heightmap, the strips and the trees is asked, the first 16 detail patches'
// meshes and the trees' cells are built, and the asset is written back and destroyed with the alphamaps it made.
#include <algorithm>
#include <cmath>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/SplatMaterialSet.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeCellTree.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

using namespace Orvel;

namespace
{
GameObject* s_TerrainUser = nullptr;
constexpr int32_t kFuzzBaseMapResolution = 64;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    TimeManager* time = CreateResetForFuzzing<TimeManager>();
    SetGlobalManager(kTimeManager, time);
    PhysicsManager* physics = CreateResetForFuzzing<PhysicsManager>();
    SetGlobalManager(kPhysicsManager, physics);
    physics->FinishLoad(0);
    s_TerrainUser = CreateResetForFuzzing<GameObject>();
    Transform* transform = CreateResetForFuzzing<Transform>();
    s_TerrainUser->AttachComponent(*transform);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    const UInt32 flags = (data[0] & 1) != 0 ? kReadWriteFromSerializedFile : kNoTransferInstructionFlags;
    TerrainData* terrain = CreateResetForFuzzing<TerrainData>();
    terrain->AddUser(s_TerrainUser);
    ReadObjectFromMemory(*terrain, body, flags);
    // A usable base map resolution above 64 is read as 64: the blend runs once a texel for every splat, three
    // times an input, and at the stored 512 or more it took nine tenths of the time (under twenty inputs a
    // second) for no path a smaller map misses. Resolutions outside the usable range are kept for the refusal.
    SplatDatabase& stored = terrain->GetSplatDatabase();
    if (stored.m_BaseMapResolution > kFuzzBaseMapResolution && stored.m_BaseMapResolution <= kSplatMaxResolution)
        stored.m_BaseMapResolution = kFuzzBaseMapResolution;
    // The same for the alphamaps: their stored textures are not loaded, so the terrain makes each one at the
    // stored resolution (up to 4,096 a side), fills it, builds its mip levels and reads its weights back, which
    // after the base map took most of what was left.
    if (stored.m_AlphamapResolution > kFuzzBaseMapResolution && stored.m_AlphamapResolution <= kSplatMaxResolution)
        stored.m_AlphamapResolution = kFuzzBaseMapResolution;
    TypeTree tree;
    BuildTypeTree(*terrain, tree, flags);
    terrain->FinishLoadThreaded();
    terrain->FinishLoad((data[0] & 2) != 0 ? kTerrainLoadedOnLoadingThread : 0);
    terrain->CheckConsistency();
    SplatDatabase& splats = terrain->GetSplatDatabase();
    splats.EnsureAlphamaps(0);
    splats.RebuildBaseMap(false);
    {
        SplatMaterialSet materials(terrain->GetInstanceID());
        int passes = 0;
        (void)materials.GetPassMaterials(nullptr, passes);
        (void)materials.GetBaseMapMaterial(nullptr);
        TerrainPatchRenderer patches(terrain->GetInstanceID(), Vector3f(0, 0, 0), -1);
        patches.EnforceNeighbourLevels();
    }

    Heightmap& map = terrain->GetHeightmap();
    const float probes[] = {0.0f, 0.5f, 1.0f, -0.01f, 1e30f, NAN, INFINITY};
    for (float u : probes)
    {
        (void)map.InterpolateHeight(u, 1.0f - u);
        (void)map.InterpolateNormal(u, u);
    }
    (void)map.GetHeight(-1, 1 << 30);
    (void)map.ComputeNormal(map.GetWidth(), -1);
    std::vector<float> vertices(Heightmap::kPatchVertexCount * 8);
    for (int level = -1; level <= map.GetLevels() + 1; ++level)
    {
        map.FillPatchVertices(vertices.data(), 0, 0, level, nullptr);
        (void)map.GetPatchError(0, 0, level);
        (void)map.GetPatchBounds(0, 0, level);
    }
    std::vector<int32_t> recomputed;
    map.RecomputeStalePatches(recomputed);
    (void)GetPatchIndexStrip(data[0]);

    TreeDatabase& trees = terrain->GetTreeDatabase();
    TreeInstance tree0;
    tree0.position = TerrainVector3{0.5f, 0.0f, 0.5f};
    trees.AddTree(tree0);
    trees.RemoveTrees(0.5f, 0.5f, 0.1f, -1);
    trees.RecalculateTreePositions();

    // Every detail patch's mesh in every mode, and the trees' cells with one more tree put in.
    DetailDatabase& details = terrain->GetDetailDatabase();
    details.RefreshPrototypes();
    const Vector3f terrainSize = map.GetSize();
    // The first 16 patches (each may hold 50,000 vertices): every placement path, in bounded time.
    const int patchCount = details.GetUsablePatchCount();
    for (int patch = 0; patch < std::min(patchCount * patchCount, 16); ++patch)
        for (int mode = 0, x = patch % patchCount, z = patch / patchCount; mode < kDetailRenderModeCount; ++mode)
                if (Mesh* mesh = details.BuildPatchMesh(x, z, mode, terrainSize.x, terrainSize.z, (data[0] & 4) != 0 ? 0.5f : 1.0f))
                    DeleteObjectImmediately(mesh);
    if (std::unique_ptr<TreeCell> cells = TreeCellTree::Build(trees, trees.GetInstances(), Vector3f(0, 0, 0), terrainSize, 500))
    {
        trees.GetInstances().push_back(tree0);
        (void)TreeCellTree::Insert(*cells, trees, trees.GetInstances(), Vector3f(0, 0, 0), terrainSize, 500);
        trees.GetInstances().pop_back();
    }

    std::vector<UInt8> written;
    WriteObjectToMemory(*terrain, written, flags);
    // The stored alphamaps name textures of a file that is not loaded, so each one the terrain uses it made
    // itself; they are objects of their own and outlive it, so they go with the input.
    std::vector<Texture2D*> alphamaps;
    for (size_t i = 0; i < splats.m_AlphaTextures.size(); ++i)
        if (Texture2D* alphamap = splats.GetAlphamapTexture(int(i)))
            alphamaps.push_back(alphamap);
    DeleteObjectImmediately(terrain);
    for (Texture2D* alphamap : alphamaps)
        DeleteObjectImmediately(alphamap);
    return 0;
}
