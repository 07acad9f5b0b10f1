#pragma once
// A humanoid's Transforms made from its avatar's paths, parents first, below a root game object of the given
// name, for Animator tests that read where the pose put each bone.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace animtest
{
inline Orvel::Transform* Made(const std::map<std::string, Orvel::Transform*>& made, const std::string& path)
{
    const auto found = made.find(path);
    return found != made.end() ? found->second : nullptr;
}

// By path ("" the root); paths receives the avatar's paths, parents first.
inline std::map<std::string, Orvel::Transform*> MakeFigure(const Avatar& figure, std::vector<std::string>& paths,
                                                           const char* rootName = "Figure")
{
    for (const auto& [hash, path] : figure.GetPathTable())
        if (!path.empty())
            paths.push_back(path);
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') < std::count(b.begin(), b.end(), '/');
    });
    const char* names[] = {"Transform", nullptr};
    Orvel::GameObject* root = Orvel::CreateGameObjectWithComponents(rootName, names);
    std::map<std::string, Orvel::Transform*> made{{"", root->GetTransform()}};
    for (const std::string& path : paths)
    {
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        Orvel::Transform* parent = Made(made, slash == std::string::npos ? "" : path.substr(0, slash));
        if (parent == nullptr)
            continue;
        Orvel::Transform* transform = Orvel::CreateGameObjectWithComponents(name.c_str(), names)->GetTransform();
        transform->SetParent(parent);
        made[path] = transform;
    }
    return made;
}

// The same by the last part of each path.
inline std::map<std::string, Orvel::Transform*> ByName(const std::map<std::string, Orvel::Transform*>& made)
{
    std::map<std::string, Orvel::Transform*> named;
    for (const auto& [path, transform] : made)
        if (!path.empty())
            named[path.substr(path.rfind('/') + 1)] = transform;
    return named;
}
} // namespace animtest
