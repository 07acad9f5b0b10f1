#pragma once
// Which Transform, among an Animator's own and all below it, plays the avatar skeleton's root: the one
// whose children best match the skeleton, by path hashes with a Transform hierarchy, by bare names without.
#include <cstdint>

namespace Orvel
{
class Transform;
}
namespace Torsade
{
struct Skeleton;
template <class T>
struct BlobArray;
} // namespace Torsade

// Null when no candidate scores above 0.
Orvel::Transform* FindAvatarRoot(const Torsade::Skeleton& skeleton, const Torsade::BlobArray<uint32_t>& nameIDs,
                                 Orvel::Transform& root, bool hasTransformHierarchy);
