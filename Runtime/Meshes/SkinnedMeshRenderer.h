#pragma once
// The renderer of a mesh deformed by bone transforms (or an animator's skeleton) and blend shapes. It keeps its
// bones, root bone, blend-shape weights, bones per vertex and a cached bounding box in the root bone's space,
// follows its mesh through the mesh's user list, finds its bone and skinning matrices, and computes its world
// matrix and bounds for culling. Renderers that are visible, enabled and active are kept in one global list, in
// the order they entered it, for the per-frame skinning pass.
#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Utilities/DynamicArray.h"

class VBO;
class GPUSkinningInfo;
struct SkinningJobInfo;

// The record handed to the animation module's skinning-matrix job: output[i] = root matrix x world matrix of
// skeleton node boneIndexMap[i] x bindPoses[i] for i < bindPoseCount. A null pose: the record is unused.
struct AnimatorSkinningJob
{
    const void* skeletonPose;
    const uint16_t* boneIndexMap;
    Matrix4x4f rootMatrix;
    int32_t bindPoseCount;
    const Matrix4x4f* bindPoses;
    Matrix4x4f* output;
};

// Flags of one skinning pass, handed to every preparation.
enum SkinningPassFlags
{
    kSkinIntoCPUOutput = 2,       // write the renderer's CPU skin output, not its skin buffer
    kSkinRootByTranslation = 4,   // the root matrix is the root bone's negated world position
    kSkinOnGPUAllowed = 8,
};

class SkinnedMeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SkinnedMeshRenderer, Renderer, 137)
    DECLARE_OBJECT_SERIALIZE()
public:
    // A node of the global list; the head links to itself while the list is empty.
    struct ListNode
    {
        ListNode* next = this;
        ListNode* previous = this;
        SkinnedMeshRenderer* owner = nullptr;
        bool IsLinked() const { return next != this; }
    };

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    // Draws from the skin buffer, skinning first when the buffer is stale or the pass has not skinned it yet.
    void Render(int subsetIndex, const VertexChannelBinding& channels) override;

    // The per-frame pass over the global list. Mode 1: every renderer without a cloth (all of them while not
    // playing); mode 0: the renderers that drive a cloth while playing, which out (when given) receives.
    static void UpdateAllSkinnedMeshes(int mode, std::vector<SkinnedMeshRenderer*>* out);
    // Copies each listed renderer's CPU skin output into its skin buffer.
    static void UploadClothSkin(const std::vector<SkinnedMeshRenderer*>& renderers);
    // Fills the job (and the animator record when given and used); false skips the renderer this time.
    bool PrepareSkinningJob(uint32_t channelMask, int passFlags, SkinningJobInfo& job, AnimatorSkinningJob* animatorJob);
    bool PrepareSkinning(uint32_t channelMask, int passFlags, SkinningJobInfo& job, AnimatorSkinningJob* animatorJob);
    // Keeps the skin buffer in the form the job needs; false when there is nothing to skin.
    bool PrepareSkinBuffer(bool skinning, bool blendShapes, bool gpu);
    void SubmitSkinning(SkinningJobInfo& job, bool lastGpuJob, uint32_t fence, int passFlags);
    bool SkinImmediately(uint32_t channelMask);
    void PassSkinToCloth(const SkinningJobInfo& job);
    VBO* GetSkinBuffer() const { return m_SkinBuffer; }
    const DynamicArray<uint8_t>& GetCPUSkinOutput() const { return m_CPUSkinOutput; }

    Mesh* GetMesh() const { return m_CachedMesh; }
    void SetMesh(PPtr<Mesh> mesh);
    Orvel::Transform* GetEffectiveRootBone();
    void UpdateCachedMesh();
    void BindToAnimator();
    void UnbindAnimator();
    void UpdateSkinnedListMembership(bool active);
    bool IsInSkinnedList() const { return m_SkinnedNode.IsLinked(); }

    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float value);
    uint32_t GetBlendShapeCount() const { return m_BlendShapeCount; }
    const DynamicArray<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }

    // World matrices of the bones (identity for a missing one); false when none could be produced.
    bool GetBoneWorldMatrices(Matrix4x4f* out, uint32_t count);
    // out[i] = root x bone world matrix i x bind pose i.
    bool CalculateSkinningMatrices(const Matrix4x4f& root, Matrix4x4f* out, uint32_t count);
    // The mesh's per-bone boxes transformed by the matrices; boxes of bones that influence nothing are skipped.
    bool CalculateBoneBounds(const Matrix4x4f* matrices, uint32_t count, MinMaxBox& out);
    // The skinned mesh's box in the root bone's space.
    bool CalculateRootLocalBounds(MinMaxBox& out);

    // 0 (the quality level's blend weights), 1, 2 or 4.
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality);
    int GetBonesPerVertex() const;
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool value);
    const AABB& GetLocalBounds() const { return m_AABB; }
    void SetLocalBounds(const AABB& bounds);
    bool IsAABBDirty() const { return m_DirtyAABB; }
    DynamicArray<PPtr<Orvel::Transform>>& GetBones() { return m_Bones; }
    void SetRootBone(PPtr<Orvel::Transform> root) { m_RootBone = root; }
    PPtr<Orvel::Transform> GetRootBone() const { return m_RootBone; }
    Object* GetBoundAnimator() const { return m_Animator; }
    const DynamicArray<uint16_t>& GetBoneIndexMap() const { return m_BoneIndexMap; }
    bool IsMeshDataDirty() const { return m_MeshDataDirty; }
    bool GetSkinAtNextDraw() const { return m_SkinAtNextDraw; }
    bool IsRendererVisible() const { return m_RendererVisible; }
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinning; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    // The skinned cloth that takes this renderer's skinned vertices; set and cleared by the physics module.
    void SetCloth(void* cloth) { m_Cloth = cloth; }
    void* GetCloth() const { return m_Cloth; }

    // The global list, front = newest; the skinning pass walks it from the back.
    static ListNode& GetSkinnedList();
    // Gives every skinned renderer's device objects back while the device still exists (before it is destroyed at
    // shutdown); a renderer loaded later asks for them again.
    static void ReleaseAllDeviceObjects();

private:
    void BecameVisibleMessage();
    void BecameInvisibleMessage();
    void MeshDeleted();
    void MeshChanged();
    static void AnimatorEvent(void* userData, Object* sender, int32_t eventCode);
    void UnlinkSkinned();
    bool IsGameObjectActive() const;
    void ReleaseDeviceObjects();

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh;
    DynamicArray<PPtr<Orvel::Transform>> m_Bones;
    PPtr<Orvel::Transform> m_RootBone;
    DynamicArray<uint16_t> m_BoneIndexMap;
    Object* m_Animator;
    uint32_t m_BlendShapeCount;
    DynamicArray<float> m_BlendShapeWeights;
    AABB m_AABB;
    int32_t m_Quality;
    bool m_UpdateWhenOffscreen;
    bool m_DirtyAABB;
    bool m_RendererVisible;
    VBO* m_SkinBuffer;
    DynamicArray<uint8_t> m_CPUSkinOutput;
    uint32_t m_ChannelMask;
    bool m_MeshDataDirty;
    bool m_SkinAtNextDraw;
    void* m_Cloth;
    GPUSkinningInfo* m_GPUSkinning;
    Mesh::UserNode m_MeshNode;
    ListNode m_SkinnedNode;
};

// Reads m_Quality as stored: 0, 1, 2 and 4 are kept, anything else is 0 (automatic).
int SanitizeSkinQuality(int32_t stored);
