#pragma once
// Draws one terrain for one camera as a quad tree of 17 x 17 vertex patches: each frame it picks the coarsest
// level whose error projects to at most the pixel error, keeps neighbouring patches (also across neighbouring
// terrains) within one level of each other, chooses the strip that stitches each patch to coarser neighbours,
// and submits one one-frame renderer per drawn patch and material. Patch buffers come from a free list and are
// filled when first drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/QuadTreeNode.h"

class Camera;
class SplatMaterialSet;
class TerrainData;
class VBO;
namespace Orvel
{
class Material;
}

class TerrainPatchRenderer final : public HeightmapNeighbours
{
public:
    // Directions of the one-level rule and the edge mask: -x, +x, +z, -z.
    enum Direction
    {
        kDirectionLeft = 0,
        kDirectionRight = 1,
        kDirectionTop = 2,
        kDirectionBottom = 3
    };

    TerrainPatchRenderer(int32_t terrainDataID, const Vector3f& position, int lightmapIndex);
    ~TerrainPatchRenderer();
    TerrainPatchRenderer(const TerrainPatchRenderer&) = delete;
    TerrainPatchRenderer& operator=(const TerrainPatchRenderer&) = delete;

    void SetNeighbors(TerrainPatchRenderer* left, TerrainPatchRenderer* top, TerrainPatchRenderer* right,
                      TerrainPatchRenderer* bottom);
    void SelectLevels(Camera& camera, int maximumLOD, float pixelError, float basemapDistance);
    void EnforceNeighbourLevels();
    void Render(Camera* camera, int layer, bool castShadows, Orvel::Material* materialTemplate);

    void ReloadPrecomputedErrors();
    void ReloadBounds();
    void RebuildAll();
    void ReleaseGpuResources();
    void RestoreGpuResources() {}

    // The node at (x, z, level), stepping once into a neighbour across an edge; null when there is none.
    QuadTreeNode* FindNode(int x, int z, int level, TerrainPatchRenderer** owner);
    QuadTreeNode* GetTopNode() { return m_Nodes.empty() ? nullptr : &m_Nodes.back(); }
    std::vector<QuadTreeNode>& GetNodes() { return m_Nodes; }
    int GetLevels() const { return m_Levels; }
    int GetMaximumLevel() const { return m_MaximumLevel; }
    float GetLODFactor() const { return m_LODFactor; }
    TerrainData* GetTerrainData() const;
    SplatMaterialSet& GetSplatMaterialSet() { return *m_SplatMaterials; }
    size_t GetFreeBufferCount() const { return m_FreeBuffers.size(); }
    // Bits 0-3 per direction: set where the side meets a patch of the same or a finer level.
    uint32_t ComputeEdgeMask(const QuadTreeNode& node);

    int m_LightmapIndex;

    // Called by a patch's one-frame renderer when it draws.
    void DrawNode(QuadTreeNode& node, const VertexChannelBinding& channels);

    // HeightmapNeighbours
    const HeightmapNeighbours* GetNeighbour(Side side) const override;
    const Heightmap* GetNeighbourHeightmap() const override;

private:
    void BuildQuadTree();
    void ResetAllNodes();
    int NodeIndex(int x, int z, int level) const;
    QuadTreeNode* LocalNode(int x, int z, int level);
    void SelectNode(QuadTreeNode& node);
    void HideSubtree(QuadTreeNode& node);
    void EnforceFrom(QuadTreeNode& node);
    void ApplyOneLevelRule(QuadTreeNode& node);
    void ForceSplit(QuadTreeNode& node);
    bool IsNear(const QuadTreeNode& node) const;
    void RenderNode(QuadTreeNode& node);
    void SubmitNode(QuadTreeNode& node);
    void ReleaseSubtree(QuadTreeNode& node);
    void ReleaseNodeBuffer(QuadTreeNode& node);
    VBO* AcquireVertexBuffer();
    void DeleteFreeBuffers();

    TerrainPatchRenderer* m_Neighbours[4] = {}; // top, right, bottom, left
    Vector3f m_Scale;
    std::vector<QuadTreeNode> m_Nodes;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterialSet> m_SplatMaterials;
    Vector3f m_Position;
    bool m_CastShadows = true;
    Vector3f m_CameraPosition;
    int m_MaximumLevel = 0;
    float m_LODFactor = 0.0f;
    float m_BasemapDistanceSquared = 0.0f;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Orvel::Material* m_BaseMapMaterial = nullptr;
    int m_PassCount = 0;
    Orvel::Material** m_PassMaterials = nullptr;
    int32_t m_TerrainData;
    std::vector<VBO*> m_FreeBuffers;
};
