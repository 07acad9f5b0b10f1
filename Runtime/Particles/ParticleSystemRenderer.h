#pragma once
// The renderer (class 199, kind 8) of the particle system on its game object: render and sort modes, the size
// limit, the stretch settings and up to four meshes for mesh particles, with its place in dynamic batching. It
// draws its own system and the renderer-less particle systems below it, alone or with other queued particle
// renderers in one dynamic buffer; it is in the scene only while its game object has a particle system.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Utilities/DynamicArray.h"

struct DrawBatchEntry;
struct VertexChannelBinding;
class ParticleSystem;
struct MessageData;

enum ParticleSystemRenderMode : int32_t
{
    kRenderBillboard = 0,
    kRenderStretched = 1,
    kRenderHorizontal = 2,
    kRenderVertical = 3,
    kRenderMesh = 4,
};

enum ParticleSystemSortMode : int32_t
{
    kSortNone = 0,
    kSortByDepth = 1,
    kSortYoungestFirst = 2,
    kSortOldestFirst = 3,
};

class ParticleSystemRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleSystemRenderer, Renderer, 199)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr int kMaxMeshes = 4;

    // At most this many particles go into one lock and draw of the dynamic buffer (four vertices each).
    static constexpr size_t kMaxParticlesPerBatch = 5333;

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    static void InitializeClass();

    void Reset() override;
    // The renderer's check, then the size limit at least 0, the normal direction into [0, 1], and render and
    // sort modes outside their ranges back to 0.
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateLocalAABB() override;
    // The renderer's bounds, with the world bounds taken through position and rotation only.
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    float GetSortingFudge() const override { return m_SortingFudge; }
    // Draws this renderer alone.
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    // The batch drawer of queued particle renderers: groups of fewer than 5334 particles, each in one draw.
    static void PrepareBatch(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding);
    // One group: a single locked buffer for up to 5333 particles, or each renderer on its own above that.
    static void DrawBatch(const DrawBatchEntry* entries, int count, size_t total, const VertexChannelBinding& binding);
    // The particles this renderer draws as vertices: written at destination (batches) or drawn in chunks. False
    // when nothing was written (no camera, no particles, no memory).
    static bool GenerateGeometry(ParticleSystem& system, ParticleSystemRenderer& renderer,
                                 const VertexChannelBinding& binding, void* destination, size_t count);

    // Caches the meshes of the four slots, packed to the front, with a triangle-list copy of their indices.
    void UpdateCachedMeshes();
    void OnMeshDeleted(MessageData& data);
    Mesh* GetCachedMesh(int index) const { return m_CachedMesh[index]; }
    const DynamicArray<uint16_t>& GetCachedMeshIndices(int index) const { return m_CachedMeshIndices[index]; }
    int GetCachedMeshCount() const;

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    void SetMaxParticleSize(float value) { m_MaxParticleSize = value; }
    void SetCameraVelocityScale(float value) { m_CameraVelocityScale = value; }
    void SetVelocityScale(float value) { m_VelocityScale = value; }
    void SetNormalDirection(float value) { m_NormalDirection = value; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetLengthScale(float value) { m_LengthScale = value; }
    float GetNormalDirection() const { return m_NormalDirection; }
    // The mesh a slot names; none for an empty slot or one naming an object of another class.
    Mesh* GetMesh(int slot) const;
    int32_t GetMeshInstanceID(int slot) const { return m_Meshes[slot].GetInstanceID(); }
    void SetMeshInstanceID(int slot, int32_t id) { m_Meshes[slot].SetInstanceID(id); }
    void SetLocalAABB(const AABB& aabb);
    const AABB& GetLocalAABB() const { return m_LocalAABB; }

private:
    int32_t m_RenderMode;
    int32_t m_SortMode;
    float m_MaxParticleSize;
    float m_CameraVelocityScale;
    float m_VelocityScale;
    float m_LengthScale;
    float m_SortingFudge;
    float m_NormalDirection;
    Mesh* m_CachedMesh[kMaxMeshes];
    Mesh::UserNode m_MeshUserNode[kMaxMeshes];
    DynamicArray<uint16_t> m_CachedMeshIndices[kMaxMeshes];
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    AABB m_LocalAABB;
};
