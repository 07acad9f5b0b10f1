#pragma once
// The Transforms below an Animator's binding root in depth-first pre-order, each with the hash of its path
// below the root (the root 0) and the avatar skeleton node it plays: the node of that path hash, or the
// hash's position in the avatar's name table. An explicit stack keeps deep hierarchies off the call stack.
#include <cstdint>
#include <vector>

namespace Orvel
{
class Transform;
}
namespace Torsade
{
struct AvatarConstant;
}

struct CollectedTransform
{
    uint32_t pathHash = 0;
    Orvel::Transform* transform = nullptr;
    int32_t node = -1;
};

enum class CollectMode
{
    kByPath,
    kByName,
};

void CollectTransforms(Orvel::Transform& root, CollectMode mode, const Torsade::AvatarConstant* avatar,
                       std::vector<CollectedTransform>& out);
// The first avatar skeleton node whose m_ID is the id, -1 when there is none or no skeleton.
int32_t FindSkeletonNode(const Torsade::AvatarConstant* avatar, uint32_t id);
