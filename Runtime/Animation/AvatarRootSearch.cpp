#include "Runtime/Animation/AvatarRootSearch.h"

#include <vector>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Scene/Transform.h"

using Orvel::Transform;
using Torsade::BlobArray;
using Torsade::Node;
using Torsade::Skeleton;

namespace
{
// Skeleton nodes below parent matched in the transform's subtree. The recursion follows matched skeleton
// nodes only, so its depth is bounded by the skeleton's, not by the hierarchy's.
uint32_t MatchSkeletonBranch(const Skeleton& skeleton, Transform& transform, int32_t parent, uint32_t running)
{
    const Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    const int32_t childCount = transform.GetChildrenCount();
    uint32_t score = 0, found = 0;
    for (uint32_t j = uint32_t(parent < 0 ? 0 : parent); j < skeleton.m_Count; ++j)
    {
        if (nodes[j].m_ParentId != parent || childCount == 0)
            continue;
        // The children are tried from the last match on, wrapping round, so reversed siblings are found too.
        for (int32_t tried = 0; tried < childCount; ++tried)
        {
            Transform* child = transform.GetChild(int32_t((found + uint32_t(tried)) % uint32_t(childCount)));
            if (child == nullptr)
                continue;
            const uint32_t appended = CRC32::AppendPathComponent(running, child->GetName());
            if (~appended != ids[j])
                continue;
            score += 1 + MatchSkeletonBranch(skeleton, *child, int32_t(j), appended);
            ++found;
            break;
        }
    }
    return score;
}

uint32_t CountChildNameMatches(const BlobArray<uint32_t>& nameIDs, Transform& transform)
{
    uint32_t score = 0;
    for (int32_t c = 0; c < transform.GetChildrenCount(); ++c)
        if (Transform* child = transform.GetChild(c))
        {
            const uint32_t hash = CRC32::Hash(child->GetName());
            for (uint32_t i = 0; i < nameIDs.size; ++i)
                score += nameIDs[i] == hash ? 1 : 0;
        }
    return score;
}
} // namespace

Transform* FindAvatarRoot(const Skeleton& skeleton, const BlobArray<uint32_t>& nameIDs, Transform& root,
                          bool hasTransformHierarchy)
{
    if (hasTransformHierarchy && (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()))
        return nullptr;
    std::vector<Transform*> candidates;
    candidates.reserve(size_t(skeleton.m_Count) * 2);
    std::vector<Transform*> stack{&root};
    while (!stack.empty())
    {
        Transform* current = stack.back();
        stack.pop_back();
        candidates.push_back(current);
        for (int32_t i = current->GetChildrenCount(); i-- > 0;)
            if (Transform* child = current->GetChild(i))
                stack.push_back(child);
    }
    const size_t n = candidates.size();
    Transform* best = nullptr;
    uint32_t bestScore = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const uint32_t score = hasTransformHierarchy
                                   ? MatchSkeletonBranch(skeleton, *candidates[i], 0, CRC32::kEmptyPath)
                                   : CountChildNameMatches(nameIDs, *candidates[i]);
        if (score > bestScore)
        {
            bestScore = score;
            best = candidates[i];
        }
        if (bestScore >= n - 1 - i)
            break;
    }
    return best;
}
