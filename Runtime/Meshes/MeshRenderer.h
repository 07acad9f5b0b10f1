#pragma once
// The renderer that draws the mesh its game object's filter hands it, one submesh per material. It follows the
// mesh's changes through the mesh's user list, bakes a non-uniform scale into a private copy of the mesh, and
// draws runs of queued mesh renderers as static or dynamic batches.
#include <cstdint>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Rendering/Renderer.h"

struct DrawBatchEntry;

class MeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(MeshRenderer, Renderer, 23)
    DECLARE_OBJECT_SERIALIZE()
public:
    MeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    static void InitializeClass();

    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int index, int value) override;

    void Render(int subsetIndex, const VertexChannelBinding& channels) override;
    int GetStaticBatchKey() const override;
    int GetMeshKey() const override;

    void SetSharedMesh(int32_t meshID);
    int32_t GetSharedMeshID() const { return m_MeshID; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    // The cached mesh, or its copy carrying the non-uniform scale of the drawing transform; null without a mesh.
    Mesh* GetMeshForRendering();
    // The scale copy, when one is kept.
    Mesh* GetScaledMeshCopy() const { return m_ScaledMesh; }
    bool IsStaticallyBatched() const { return !GetSubsetIndices().Empty(); }

    // Draws a run of queued mesh renderers: static runs and dynamic runs in one draw each, the rest one by one.
    static void DrawBatch(const DrawBatchEntry* items, int count, const VertexChannelBinding& channels);

private:
    // Message handlers.
    void TransformChanged(MessageData& data);
    void MeshBoundsChanged();
    void MeshDeleted();
    void MeshChanged();

    void FreeScaledMesh();

    Mesh::UserNode m_MeshNode;
    Mesh* m_CachedMesh;
    int32_t m_MeshID;
    Matrix4x4f m_ScaledMatrix;
    Mesh* m_ScaledMesh;
    bool m_ScaleDirty;
    bool m_MeshModified;
};

// Whether a mesh of this many vertices may be pre-transformed into a dynamic batch with these channels.
bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
