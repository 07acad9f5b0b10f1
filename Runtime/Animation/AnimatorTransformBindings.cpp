// Avatar skeleton nodes bound to the Transforms that play them, and the pose writes through them.
#include <vector>

#include "Runtime/Animation/AnimatorBindingBlocks.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorTransformCollect.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Scene/Transform.h"

using Orvel::Transform;
using Torsade::AvatarConstant;
using Torsade::BlobArray;
using Torsade::Node;
using Torsade::Skeleton;
using Torsade::SkeletonPose;
using Torsade::float4;
using Torsade::normalize;
using Torsade::xform;

namespace
{
void OnTransformBindingEvent(void* userData, Object* sender, int32_t eventCode)
{
    if (eventCode != kWillDestroyEvent)
        return;
    auto* bindings = static_cast<AvatarTransformBindings*>(userData);
    for (uint32_t i = 0; i < bindings->nodeCount; ++i)
        if (bindings->nodes[i] == sender)
            bindings->nodes[i] = nullptr;
    for (uint32_t i = 0; i < bindings->flattenedCount; ++i)
        if (bindings->flattened[i].transform == sender)
            bindings->flattened[i].transform = nullptr;
}

void Watch(Object* object, AvatarTransformBindings& bindings)
{
    if (object != nullptr && !object->HasEvent(&OnTransformBindingEvent, &bindings))
        object->AddEvent(&OnTransformBindingEvent, &bindings);
}

void RegisterTransformCallbacks(AvatarTransformBindings& bindings)
{
    for (uint32_t i = 0; i < bindings.nodeCount; ++i)
        Watch(bindings.nodes[i], bindings);
    for (uint32_t i = 0; i < bindings.flattenedCount; ++i)
        Watch(bindings.flattened[i].transform, bindings);
}

void UnregisterObjectCallbacks(AvatarTransformBindings& bindings)
{
    for (uint32_t i = 0; i < bindings.nodeCount; ++i)
        if (bindings.nodes[i] != nullptr)
            bindings.nodes[i]->RemoveEvent(&OnTransformBindingEvent, &bindings);
    for (uint32_t i = 0; i < bindings.flattenedCount; ++i)
        if (bindings.flattened[i].transform != nullptr)
            bindings.flattened[i].transform->RemoveEvent(&OnTransformBindingEvent, &bindings);
}

Quaternionf ToQuaternion(const float4& q)
{
    const float4 n = normalize(q);
    return Quaternionf(n.x, n.y, n.z, n.w);
}
} // namespace

namespace AnimatorBindings
{
AvatarTransformBindings* CreateTransformBindings(Transform& root, const AvatarConstant& avatar, Allocator& allocator)
{
    std::vector<CollectedTransform> collected;
    CollectTransforms(root, CollectMode::kByPath, &avatar, collected);
    AvatarTransformBindings* bindings = AllocateBindingArray<AvatarTransformBindings>(allocator, 1);
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    bindings->nodeCount = skeleton != nullptr ? skeleton->m_Count : 0;
    bindings->nodes = AllocateBindingArray<Transform*>(allocator, bindings->nodeCount);
    // Only the nodes a human skeleton plays (and the ancestors of its root) are bound here: a generic
    // avatar's transforms are written through the generic bindings.
    Transform* const marker = reinterpret_cast<Transform*>(&bindings->nodes);
    const BlobArray<int32_t>& human = avatar.m_HumanSkeletonIndexArray;
    if (!human.empty() && bindings->nodeCount != 0)
    {
        const Node* nodes = skeleton->m_Node.Get();
        for (int32_t node = human[0]; node >= 0 && uint32_t(node) < bindings->nodeCount; node = nodes[node].m_ParentId)
        {
            if (bindings->nodes[node] == marker)
                break;
            bindings->nodes[node] = marker;
        }
        for (uint32_t i = 0; i < human.size; ++i)
            if (human[i] >= 0 && uint32_t(human[i]) < bindings->nodeCount)
                bindings->nodes[human[i]] = marker;
    }
    for (const CollectedTransform& entry : collected)
        if (entry.node >= 0 && uint32_t(entry.node) < bindings->nodeCount && bindings->nodes[entry.node] == marker)
        {
            bindings->nodes[entry.node] = entry.transform;
            bindings->changeMask = 3;
        }
    for (uint32_t i = 0; i < bindings->nodeCount; ++i)
        if (bindings->nodes[i] == marker)
            bindings->nodes[i] = nullptr;
    RegisterTransformCallbacks(*bindings);
    return bindings;
}

AvatarTransformBindings* CreateTransformBindingsOptimized(Transform& root, const AvatarConstant& avatar,
                                                          Allocator& allocator)
{
    std::vector<CollectedTransform> collected;
    CollectTransforms(root, CollectMode::kByName, &avatar, collected);
    std::vector<AvatarTransformBindings::FlattenedEntry> kept;
    for (const CollectedTransform& entry : collected)
    {
        if (entry.transform->GetParent() != &root)
            continue;
        const AvatarTransformBindings::FlattenedEntry flat{entry.transform, entry.node, entry.node};
        if (flat.poseNode != -1)
            kept.push_back(flat);
    }
    AvatarTransformBindings* bindings = AllocateBindingArray<AvatarTransformBindings>(allocator, 1);
    bindings->flattenedCount = uint32_t(kept.size());
    bindings->flattened = AllocateBindingArray<AvatarTransformBindings::FlattenedEntry>(allocator, kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        bindings->flattened[i] = kept[i];
    RegisterTransformCallbacks(*bindings);
    return bindings;
}

void DestroyTransformBindings(AvatarTransformBindings* bindings, Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    UnregisterObjectCallbacks(*bindings);
    FreeBindingBlock(allocator, bindings->nodes);
    FreeBindingBlock(allocator, bindings->flattened);
    FreeBindingBlock(allocator, bindings);
}

void SetHumanPoseToTransforms(const AvatarTransformBindings& bindings, const SkeletonPose& localPose)
{
    const uint32_t count = bindings.nodeCount < localPose.m_X.size ? bindings.nodeCount : localPose.m_X.size;
    for (uint32_t i = 1; i < count; ++i)
        if (Transform* transform = bindings.nodes[i])
        {
            const xform& x = localPose.m_X[i];
            transform->SetLocalPositionDeferred(Vector3f(x.t.x, x.t.y, x.t.z));
            transform->SetLocalRotationDeferred(ToQuaternion(x.q));
        }
}

void SetFlattenedPoseToTransforms(const AvatarTransformBindings& bindings, const SkeletonPose& worldPose)
{
    for (uint32_t i = 0; i < bindings.flattenedCount; ++i)
    {
        const AvatarTransformBindings::FlattenedEntry& entry = bindings.flattened[i];
        if (entry.transform == nullptr || entry.poseNode < 0 || uint32_t(entry.poseNode) >= worldPose.m_X.size)
            continue;
        const xform& x = worldPose.m_X[uint32_t(entry.poseNode)];
        entry.transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), ToQuaternion(x.q));
    }
}

void NotifyTransformChanged(Transform& root, const AnimatorGenericBindings* generic,
                            const AvatarTransformBindings* transforms)
{
    const bool changed = (generic != nullptr && generic->changeMask != 0) ||
                         (transforms != nullptr && transforms->changeMask != 0);
    if (changed)
        root.FlushPendingChanges();
}
} // namespace AnimatorBindings
