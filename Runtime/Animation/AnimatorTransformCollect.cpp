#include "Runtime/Animation/AnimatorTransformCollect.h"

#include <string_view>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Scene/Transform.h"

using Orvel::Transform;

int32_t FindSkeletonNode(const Torsade::AvatarConstant* avatar, uint32_t id)
{
    const Torsade::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr || skeleton->m_ID.IsNull())
        return -1;
    const uint32_t* ids = skeleton->m_ID.Get();
    for (uint32_t i = 0; i < skeleton->m_Count; ++i)
        if (ids[i] == id)
            return int32_t(i);
    return -1;
}

namespace
{
int32_t FindNameIndex(const Torsade::AvatarConstant* avatar, uint32_t nameHash)
{
    if (avatar == nullptr)
        return -1;
    const Torsade::BlobArray<uint32_t>& names = avatar->m_SkeletonNameIDArray;
    for (uint32_t i = 0; i < names.size; ++i)
        if (names[i] == nameHash)
            return int32_t(i);
    return -1;
}
} // namespace

void CollectTransforms(Transform& root, CollectMode mode, const Torsade::AvatarConstant* avatar,
                       std::vector<CollectedTransform>& out)
{
    struct Pending
    {
        Transform* transform;
        uint32_t running;
    };
    std::vector<Pending> stack;
    stack.push_back({&root, CRC32::kEmptyPath});
    while (!stack.empty())
    {
        const Pending current = stack.back();
        stack.pop_back();
        const uint32_t hash = ~current.running;
        int32_t node = -1;
        if (mode == CollectMode::kByPath)
            node = FindSkeletonNode(avatar, hash);
        else
            node = FindNameIndex(avatar, hash);
        out.push_back({hash, current.transform, node});
        // Children pushed last-first so the first child comes off the stack next: pre-order.
        for (int32_t i = current.transform->GetChildrenCount(); i-- > 0;)
            if (Transform* child = current.transform->GetChild(i))
                stack.push_back({child, CRC32::AppendPathComponent(current.running, child->GetName())});
    }
}
