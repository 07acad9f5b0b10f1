#pragma once
// The one-frame renderer of one terrain patch and material: a mesh one-frame renderer without a mesh that draws
// its node's buffer, filling it first when its vertices or indices are due. Blocks come from the process pool
// "QuadTreeNodeRenderer" (64 KiB chunks), made by the terrain module's start-up hook.
#include <cstddef>

#include "Runtime/Rendering/IntermediateRenderer.h"

class TerrainPatchRenderer;
struct QuadTreeNode;

class QuadTreeNodeRenderer : public MeshIntermediateRenderer
{
public:
    // Appended to the camera's one-frame list for the layer (the scene's when camera is null).
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& localAABB, int32_t materialID, int layer,
                                        bool castShadows, bool receiveShadows, Camera* camera);
    ~QuadTreeNodeRenderer() override = default;
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    void Bind(TerrainPatchRenderer* renderer, QuadTreeNode* node)
    {
        m_PatchRenderer = renderer;
        m_Node = node;
    }

    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    TerrainPatchRenderer* m_PatchRenderer = nullptr;
    QuadTreeNode* m_Node = nullptr;
};

void CreateQuadTreeNodeRendererPool();
void DestroyQuadTreeNodeRendererPool();
