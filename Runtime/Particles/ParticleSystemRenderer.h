#pragma once
// The renderer (class 199, kind 8) of the particle system on its game object: render and sort modes, the size
// limit, the stretch settings and up to four meshes for mesh particles, with its place in dynamic batching.
// Its drawing and bounds come with the particle geometry; until then it stays out of the scene.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Rendering/Renderer.h"

struct DrawBatchEntry;
struct VertexChannelBinding;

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

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    // The renderer's check, then the size limit at least 0 and the normal direction into [0, 1].
    void CheckConsistency() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateLocalAABB() override;
    float GetSortingFudge() const override { return m_SortingFudge; }
    // Nothing is drawn yet.
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    // Draws queued particle renderers as one chunk and reports it with GfxDevice::CountBatchedDraw. No particle
    // renderer is in the scene yet, so there is nothing to draw.
    static void PrepareBatch(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding);

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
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
    PPtr<Mesh> m_Meshes[kMaxMeshes];
    AABB m_LocalAABB;
};
