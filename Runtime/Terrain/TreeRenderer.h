#pragma once
// Draws a terrain's trees for one camera: each tree near enough is its prefab mesh, one renderer per sub-mesh
// made once from a bump allocator and handed to the camera's culling, bent by the wind every frame. The trees
// sit in a cell tree so that far cells are skipped whole.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Memory/LinearAllocator.h"
#include "Runtime/Rendering/SceneEntry.h"
#include "Runtime/Utilities/DynamicArray.h"

class Camera;
class Mesh;
class TreeDatabase;
class TreeImposterTexture;
struct TreeInstance;
namespace Orvel
{
class Material;
}
class TreeMeshIntermediateRenderer;
struct TreeCell;

// The mesh range and tree distance of one frame.
struct TreeDistances
{
    float start = 0;    // S: meshes up to here at full size
    float crossFade = 0; // F
    float treeSqr = 0;   // T^2
    float meshSqr = 0;   // M^2 = (S + F)^2
};
// B, D and C as the terrain gives them; without billboards (no render textures) D becomes B.
TreeDistances ComputeTreeDistances(float billboardDistance, float treeDistance, float crossFade, bool billboards);
// The mesh tree's fade: 1 up to S, down to 0 at S + F.
float TreeCrossFade(const TreeDistances& distances, float distanceSqr);

class TreeRenderer
{
public:
    TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    void Render(Camera& camera, int layer, float billboardDistance, float treeDistance, float crossFade);
    // The first four directional lights' directions and colours as global shader values; the colours of the
    // lights missing are zero.
    static void SetTreeLights(int layer);
    void CollectTreeRenderers(DynamicArray<SceneEntry>& entries, DynamicArray<AABB>& bounds) const;
    void InjectTree();
    void ReloadTrees();
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    bool IsInert() const { return m_Database == nullptr; }
    const TreeCell* GetRootCell() const { return m_Root.get(); }
    const std::vector<int32_t>& GetMeshTrees() const { return m_MeshTrees; }
    const TreeDistances& GetDistances() const { return m_Distances; }
    size_t GetRendererCount() const { return m_Entries.Size(); }
    TreeMeshIntermediateRenderer* GetRenderer(size_t index) const;
    // The same renderer as the scene sees it.
    const BaseRenderer* GetEntryRenderer(size_t index) const
    {
        return index < m_Entries.Size() ? m_Entries.Data()[index].renderer : nullptr;
    }
    const TreeImposterTexture* GetImposterTexture() const { return m_Imposter.get(); }
    const std::vector<TreeCell*>& GetCellsDrawn() const { return m_CellsDrawn; }
    const std::vector<int32_t>& GetLooseBillboards() const { return m_LooseBillboards; }
    Orvel::Material* GetBillboardMaterial() const;

    // A billboard's colour: the tree's colour times its lightmap colour, red, green and blue made linear when
    // asked.
    static ColorRGBA32 BillboardColor(const TreeInstance& tree, bool linear);
    // The cell's sector around the camera (0..8, 4 inside).
    static int CellSector(const Vector3f& eye, const AABB& box);
    // Fills the mesh's vertices and bounds for the trees; with triangles, also its indices in list order.
    void GenerateBillboardMesh(Mesh& mesh, const std::vector<int32_t>& trees, bool triangles) const;

private:
    struct InstanceRange
    {
        int32_t first;
        int32_t count;
    };
    void CreateTreeRenderers(size_t instance);
    void DeleteTreeRenderers();
    void CullCell(TreeCell* cell, const Vector3f& eye, const struct Plane* planes);
    void SetUpMeshTree(int32_t instance, const Vector3f& eye, const Vector3f& forward, float time, int layer,
                       float squash);
    void CreateBillboardMaterial();
    void ReplaceImposterTexture();
    void BindImposterTexture();
    void EnsureCellBillboardMesh(TreeCell& cell);
    void SortCellBillboards(TreeCell& cell, const Vector3f& eye);
    void SetBillboardCameraProperties(Camera& camera);
    void DrawBillboardMesh(Mesh& mesh, Camera& camera, int layer);
    void DrawLooseBillboards(Camera& camera, int layer);
    void ReleaseBillboardMeshes();
    void MarkCellsStale();
    void DropStaleCellMeshes();

    TreeDatabase* m_Database = nullptr;
    Vector3f m_TerrainSize = Vector3f(0, 0, 0);
    Vector3f m_TerrainPosition = Vector3f(0, 0, 0);
    std::unique_ptr<TreeCell> m_Root;
    TreeDistances m_Distances;
    int32_t m_LightmapIndex = -1;
    std::vector<int32_t> m_MeshTrees;
    LinearAllocator m_RendererAllocator;
    DynamicArray<SceneEntry> m_Entries;
    DynamicArray<AABB> m_Bounds;
    DynamicArray<InstanceRange> m_Ranges;
    std::unique_ptr<TreeImposterTexture> m_Imposter;
    Orvel::Material* m_BillboardMaterial = nullptr;
    int32_t m_BillboardMaterialID = 0;
    int32_t m_ColorSpace = 0;
    std::vector<TreeCell*> m_CellsDrawn;
    std::vector<TreeCell*> m_StaleCells;
    std::vector<int32_t> m_LooseBillboards;
    // The loose billboards' meshes, each holding at most as many trees as 16-bit indices reach.
    std::vector<int32_t> m_DynamicMeshIDs;
};
