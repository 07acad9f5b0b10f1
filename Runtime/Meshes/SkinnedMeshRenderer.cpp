#include "Runtime/Meshes/SkinnedMeshRenderer.h"

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/SkinningJob.h"
#include "Runtime/Meshes/StoredMeshBounds.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Scene/ComponentQueries.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The player loop's skinning step, once per frame while the device is valid.
void SkinAllSkinnedMeshesForFrame() { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr); }

// The animator's class and the event it raises when it drops its evaluation data.
constexpr int32_t kSkinnedAnimatorClassID = 95;
constexpr int32_t kAnimatorReleasedEvent = 3;
} // namespace

int SanitizeSkinQuality(int32_t stored)
{
    return stored == 0 || stored == 1 || stored == 2 || stored == 4 ? stored : 0;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_CachedMesh(nullptr), m_BoneIndexMap(kMemRenderer),
      m_Animator(nullptr), m_BlendShapeCount(0), m_BlendShapeWeights(label), m_Quality(0),
      m_UpdateWhenOffscreen(false), m_DirtyAABB(true), m_RendererVisible(false), m_SkinBuffer(nullptr),
      m_CPUSkinOutput(kMemSkinning), m_ChannelMask(0), m_MeshDataDirty(false), m_SkinAtNextDraw(false),
      m_Cloth(nullptr), m_GPUSkinning(nullptr), m_MeshNode(this)
{
    m_SkinnedNode.owner = this;
    m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    ReleaseDeviceObjects();
    UnlinkSkinned();
    m_MeshNode.Unlink();
    UnbindAnimator();
}

void SkinnedMeshRenderer::ReleaseDeviceObjects()
{
    if (!IsGfxDeviceCreated())
        return;
    if (m_GPUSkinning != nullptr)
        GetGfxDevice().DeleteGpuSkinning(m_GPUSkinning);
    m_GPUSkinning = nullptr;
    if (m_SkinBuffer != nullptr)
        GetGfxDevice().DeleteVertexBuffer(m_SkinBuffer);
    m_SkinBuffer = nullptr;
}

void SkinnedMeshRenderer::ReleaseAllDeviceObjects()
{
    std::vector<Object*> renderers;
    Object::ListObjectsOfClass(kClassID, &renderers, false);
    for (Object* object : renderers)
        static_cast<SkinnedMeshRenderer*>(object)->ReleaseDeviceObjects();
}

SkinnedMeshRenderer::ListNode& SkinnedMeshRenderer::GetSkinnedList()
{
    static ListNode head;
    return head;
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterMessageMethod<SkinnedMeshRenderer, &SkinnedMeshRenderer::BecameVisibleMessage>(kOnBecameVisible);
    RegisterMessageMethod<SkinnedMeshRenderer, &SkinnedMeshRenderer::BecameInvisibleMessage>(kOnBecameInvisible);
    RegisterMessageMethod<SkinnedMeshRenderer, &SkinnedMeshRenderer::MeshDeleted>(kOnDidModifyMeshDelete);
    RegisterMessageMethod<SkinnedMeshRenderer, &SkinnedMeshRenderer::MeshChanged>(kOnDidModifyMesh);
    RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    SetSkinMeshJob(&SkinningJob::Run);
    GetPlayerLoopSlots().updateSkinnedMeshes = &SkinAllSkinnedMeshesForFrame;
}

void SkinnedMeshRenderer::CleanupClass()
{
    if (GetSkinMeshJob() == &SkinningJob::Run)
        SetSkinMeshJob(nullptr);
    if (GetPlayerLoopSlots().updateSkinnedMeshes == &SkinAllSkinnedMeshesForFrame)
        GetPlayerLoopSlots().updateSkinnedMeshes = nullptr;
    // Whatever is still listed at exit is forgotten, not walked.
    ListNode& head = GetSkinnedList();
    while (head.IsLinked())
    {
        ListNode* node = head.next;
        head.next = node->next;
        node->next = node->previous = node;
    }
    head.previous = &head;
}

void SkinnedMeshRenderer::Reset()
{
    Renderer::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

bool SkinnedMeshRenderer::IsGameObjectActive() const
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

void SkinnedMeshRenderer::FinishLoad(int32_t mode)
{
    if (m_GPUSkinning == nullptr && IsGfxDeviceCreated())
        m_GPUSkinning = GetGfxDevice().NewGpuSkinning();
    Renderer::FinishLoad(mode);
    UpdateCachedMesh();
    UpdateSkinnedListMembership(IsGameObjectActive());
    SetTransformDirty();
    m_BlendShapeWeights.ResizeInitialized(m_BlendShapeCount, 0.0f);
}

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh != m_CachedMesh)
    {
        m_MeshDataDirty = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        m_TransformDirty = true;
        m_MeshNode.Unlink();
        if (mesh != nullptr)
            mesh->AddUser(m_MeshNode);
    }
    const Mesh* shaped = m_CachedMesh;
    m_BlendShapeCount = shaped != nullptr ? uint32_t(shaped->GetBlendShapeData().channels.size()) : 0;
    UnbindAnimator();
}

Orvel::Transform* SkinnedMeshRenderer::GetEffectiveRootBone()
{
    if (Orvel::Transform* root = m_RootBone.Get())
        return root;
    return GetTransform();
}

// Animator binding.

// The animator's destruction unbinds too: the renderer must not keep a pointer to a destroyed animator.
void SkinnedMeshRenderer::AnimatorEvent(void* userData, Object*, int32_t eventCode)
{
    if (eventCode == kAnimatorReleasedEvent || eventCode == kWillDestroyEvent)
        static_cast<SkinnedMeshRenderer*>(userData)->UnbindAnimator();
}

void SkinnedMeshRenderer::UnbindAnimator()
{
    if (m_Animator == nullptr)
        return;
    m_Animator->RemoveEvent(&SkinnedMeshRenderer::AnimatorEvent, this);
    m_BoneIndexMap.Clear();
    m_BoneIndexMap.ShrinkToFit();
    m_Animator = nullptr;
}

void SkinnedMeshRenderer::BindToAnimator()
{
    UnbindAnimator();
    if (m_CachedMesh == nullptr)
        return;
    const std::vector<uint32_t>& hashes = m_CachedMesh->GetBoneNameHashes();
    if (m_CachedMesh->GetBindPoses().size() != hashes.size())
    {
        ErrorStringObject("Bones do not match bindpose.", m_CachedMesh->GetInstanceID());
        return;
    }
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Object* animator = gameObject != nullptr ? FindAncestorComponentExact(*gameObject, kSkinnedAnimatorClassID) : nullptr;
    IAnimation* animation = GetIAnimation();
    if (animator == nullptr || animation == nullptr)
        return;
    m_Animator = animator;
    m_BoneIndexMap.ResizeInitialized(hashes.size(), 0);
    if (!animation->MapBonesToSkeleton(*animator, hashes.data(), hashes.size(), m_BoneIndexMap.Data()))
        m_BoneIndexMap.Clear();
    animator->AddEvent(&SkinnedMeshRenderer::AnimatorEvent, this);
}

// The global list.

void SkinnedMeshRenderer::UnlinkSkinned()
{
    if (!m_SkinnedNode.IsLinked())
        return;
    m_SkinnedNode.previous->next = m_SkinnedNode.next;
    m_SkinnedNode.next->previous = m_SkinnedNode.previous;
    m_SkinnedNode.next = m_SkinnedNode.previous = &m_SkinnedNode;
}

void SkinnedMeshRenderer::UpdateSkinnedListMembership(bool active)
{
    if (!m_RendererVisible)
    {
        UnlinkSkinned();
        return;
    }
    const bool want = active && GetEnabled();
    if (want == m_SkinnedNode.IsLinked())
        return;
    if (!want)
    {
        UnlinkSkinned();
        return;
    }
    ListNode& head = GetSkinnedList();
    m_SkinnedNode.next = head.next;
    m_SkinnedNode.previous = &head;
    head.next->previous = &m_SkinnedNode;
    head.next = &m_SkinnedNode;
}

// Messages and state changes.

void SkinnedMeshRenderer::BecameVisibleMessage()
{
    m_RendererVisible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        m_TransformDirty = true;
    UpdateSkinnedListMembership(IsGameObjectActive());
    m_SkinAtNextDraw = true;
}

void SkinnedMeshRenderer::BecameInvisibleMessage()
{
    m_RendererVisible = false;
    UpdateSkinnedListMembership(IsGameObjectActive());
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    const bool active = IsGameObjectActive();
    if (GetEnabled() && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
    {
        UpdateListMembership(true);
        SetTransformDirty();
    }
    UpdateSkinnedListMembership(active);
    Renderer::UpdateRenderer();
}

void SkinnedMeshRenderer::Deactivate(int32_t operation)
{
    Renderer::Deactivate(operation);
    UpdateSkinnedListMembership(false);
    UnbindAnimator();
}

// The mesh empties its own user list while it goes.
void SkinnedMeshRenderer::MeshDeleted()
{
    m_CachedMesh = nullptr;
    m_BlendShapeCount = 0;
}

void SkinnedMeshRenderer::MeshChanged() { m_MeshDataDirty = true; }

// Settings.

void SkinnedMeshRenderer::SetQuality(int quality)
{
    m_Quality = SanitizeSkinQuality(quality);
    SetTransformDirty();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr ? settings->GetCurrent().blendWeights : QualitySetting().blendWeights;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool value)
{
    m_UpdateWhenOffscreen = value;
    SetTransformDirty();
}

void SkinnedMeshRenderer::SetLocalBounds(const AABB& bounds)
{
    m_AABB = bounds;
    m_DirtyAABB = false;
    SetTransformDirty();
}

// Blend-shape weights.

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const
{
    return index < std::min<size_t>(m_BlendShapeWeights.Size(), m_BlendShapeCount) ? m_BlendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float value)
{
    if (index >= m_BlendShapeCount)
    {
        ErrorString(Format("Array index (%d) is out of bounds (size=%d)", int(index), int(m_BlendShapeWeights.Size()))
                        .c_str());
        return;
    }
    if (index >= m_BlendShapeWeights.Size())
        m_BlendShapeWeights.ResizeInitialized(m_BlendShapeCount, 0.0f);
    m_BlendShapeWeights[index] = value;
}

// Stored form.

template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    int32_t quality = m_Quality;
    transfer.Transfer(quality, "m_Quality", 2048);
    if constexpr (TransferFunction::IsReading())
    {
        m_Quality = SanitizeSkinQuality(quality);
        if (m_Quality != quality)
            WarningStringObject(Format("SkinnedMeshRenderer '%s': m_Quality %d is not 0, 1, 2 or 4; read as 0 "
                                       "(automatic).",
                                       GetName(), int(quality))
                                    .c_str(),
                                GetInstanceID());
    }
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 2048);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    TransferDynamicArray(transfer, m_Bones, "m_Bones", 1);
    transfer.Align();
    TransferDynamicArray(transfer, m_BlendShapeWeights, "m_BlendShapeWeights", 0);
    transfer.Transfer(m_RootBone, "m_RootBone");
    TransferMeshBounds(transfer, m_AABB, "m_AABB", 0);
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}

IMPLEMENT_OBJECT_CLASS(SkinnedMeshRenderer)
IMPLEMENT_OBJECT_SERIALIZE(SkinnedMeshRenderer)
