#pragma once
// Small scenes for the Animator's binding tests: named game objects in a hierarchy, and a generic avatar
// skeleton made from "/"-joined paths below its root.
#include <string>
#include <vector>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace animtest
{
class SceneFixture
{
public:
    ~SceneFixture()
    {
        for (size_t i = m_Roots.size(); i-- > 0;)
            Orvel::DestroyGameObjectHierarchy(*m_Roots[i]);
    }
    // A game object with a Transform (and the components named) below parent, or a root.
    Orvel::Transform& Add(const char* name, Orvel::Transform* parent = nullptr, const char* component = nullptr)
    {
        const char* names[] = {"Transform", component, nullptr};
        Orvel::GameObject* object = Orvel::CreateGameObjectWithComponents(name, names);
        Orvel::Transform& transform = *object->GetTransform();
        if (parent != nullptr)
            transform.SetParent(parent);
        else
            m_Roots.push_back(object);
        return transform;
    }

    // Linked as loading links them: SetParent's checks would make a very deep chain quadratic to build.
    Orvel::Transform& AddLinked(const char* name, Orvel::Transform& parent)
    {
        const char* names[] = {"Transform", nullptr};
        Orvel::Transform& child = *Orvel::CreateGameObjectWithComponents(name, names)->GetTransform();
        child.GetFatherInternal().Set(&parent);
        parent.GetChildrenInternal().PushBack(Orvel::Transform::TransformRef(&child));
        return child;
    }

private:
    std::vector<Orvel::GameObject*> m_Roots;
};

// Node 0 is the root (path ""); each further path's parent is the node of its path without the last name.
struct SkeletonFixture
{
    Torsade::memory::ChainedAllocator allocator{4096};
    Torsade::Skeleton skeleton;
    Torsade::BlobArray<uint32_t> names;

    explicit SkeletonFixture(const std::vector<std::string>& paths)
    {
        using namespace Torsade;
        std::vector<std::string> all{""};
        all.insert(all.end(), paths.begin(), paths.end());
        BlobArray<Node> nodes;
        BlobArray<uint32_t> ids;
        AllocateBlobArray(allocator, nodes, all.size());
        AllocateBlobArray(allocator, ids, all.size());
        AllocateBlobArray(allocator, names, all.size());
        for (size_t i = 0; i < all.size(); ++i)
        {
            const size_t slash = all[i].rfind('/');
            const std::string parent = slash == std::string::npos ? "" : all[i].substr(0, slash);
            nodes[i].m_ParentId = -1;
            for (size_t p = 0; i != 0 && p < i; ++p)
                if (all[p] == parent)
                    nodes[i].m_ParentId = int32_t(p);
            ids[i] = CRC32::Hash(all[i]);
            names[i] = CRC32::Hash(slash == std::string::npos ? all[i] : all[i].substr(slash + 1));
        }
        skeleton.m_Count = uint32_t(all.size());
        skeleton.m_Node.Set(nodes.begin());
        skeleton.m_ID.Set(ids.begin());
    }
};
} // namespace animtest
