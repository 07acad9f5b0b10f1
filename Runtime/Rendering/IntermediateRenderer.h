#pragma once
// Renderers that draw one mesh submesh with one material for one frame, with no game object behind them.
// They come from block pools, keep the world data they were made with, and are deleted when the camera or
// frame that holds them is done. While alive a mesh renderer is a user of its mesh, so a mesh deleted in
// mid-frame is forgotten, not drawn.
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

class Camera;
class Mesh;

class IntermediateRenderer : public BaseRenderer, public IObjectUser
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    // Appends a mesh renderer to the camera's list, or the culling scene's when camera is null.
    static IntermediateRenderer* AddMesh(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Orvel::Material> material,
                                         int layer, bool castShadows, bool receiveShadows, int submeshIndex,
                                         Camera* camera);
    static IntermediateRenderer* AddMeshWithDistanceSortingOrder(const Matrix4x4f& matrix, Mesh* mesh,
                                                                 int16_t sortingOrder, const AABB& localAABB,
                                                                 PPtr<Orvel::Material> material, int layer,
                                                                 bool castShadows, bool receiveShadows,
                                                                 int submeshIndex, Camera* camera);

    void Initialize(const Matrix4x4f& matrix, const AABB& localAABB, PPtr<Orvel::Material> material, int layer,
                    bool castShadows, bool receiveShadows);

    // The world data is fixed at creation.
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Orvel::Material> GetMaterial(int) const override { return m_Material; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }

    void OnAssetChanged() override {}

    // The block the renderer owns; point the drawn block at it, or at one of the creator's.
    RendererPropertyBlock& GetOwnedProperties() { return m_Properties; }
    void SetPropertyBlock(RendererPropertyBlock* block) { m_CustomProperties = block; }

protected:
    ObjectUserList::Node m_UserNode;

private:
    PPtr<Orvel::Material> m_Material;
    int32_t m_Layer;
    RendererPropertyBlock m_Properties;
};

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    MeshIntermediateRenderer() = default;

    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localAABB, PPtr<Orvel::Material> material,
                    int layer, bool castShadows, bool receiveShadows, int submeshIndex);
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    void OnAssetDeleted() override;

    Mesh* GetMesh() const { return m_Mesh; }

    // Blocks of the "MeshIntermediateRenderer" pool.
    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    Mesh* m_Mesh = nullptr;
    int32_t m_SubMeshIndex = 0;
};

class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    explicit MeshIntermediateRendererWithDistanceSortingOrder(int16_t sortingOrder) : m_SortingOrder(sortingOrder) {}
    float GetDistanceSortOrder() const override { return float(m_SortingOrder); }

    // Blocks of the "MeshIntermediateRendererWithDistanceSortingOrder" pool.
    static void* operator new(size_t size);
    static void operator delete(void* block);

private:
    int16_t m_SortingOrder;
};

// The three pools, made at start-up and given back at shutdown (at once when no renderer is alive, else when
// the last one goes).
void CreateIntermediateRendererPools();
void DestroyIntermediateRendererPools();
