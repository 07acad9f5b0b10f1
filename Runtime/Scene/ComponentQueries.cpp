#include "Runtime/Scene/ComponentQueries.h"

#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/HierarchyStack.h"
#include "Runtime/Scene/Transform.h"

namespace Orvel
{
namespace
{
// Pre-order over the hierarchy without recursion.
template <class Visit>
void WalkGameObjects(GameObject& root, Visit visit)
{
    HierarchyStack<GameObject*> stack;
    stack.Push(&root);
    while (!stack.Empty())
    {
        GameObject* gameObject = stack.Pop();
        visit(*gameObject);
        Transform* transform = gameObject->GetTransform();
        if (transform == nullptr)
            continue;
        for (int32_t i = transform->GetChildrenCount(); i-- > 0;)
            if (Transform* child = transform->GetChild(i))
                if (GameObject* childObject = child->GetGameObjectPtr())
                    stack.Push(childObject);
    }
}

template <class Matches>
void AppendMatching(GameObject& gameObject, Matches matches, DynamicArray<Component*>& out)
{
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
        if (matches(gameObject.GetComponentClassIDAtIndex(i)))
            if (Component* component = gameObject.GetComponentAtIndex(i))
                if (matches(component->GetCachedClassID()))
                    out.PushBack(component);
}
} // namespace

void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int32_t classID,
                             DynamicArray<Component*>& out)
{
    WalkGameObjects(gameObject, [&](GameObject& current) {
        if (includeInactive || current.IsActive())
            AppendMatching(
                current, [classID](int32_t id) { return Object::IsDerivedFrom(id, classID); }, out);
    });
}

void GetComponentsInChildrenExact(GameObject& gameObject, int32_t classID, DynamicArray<Component*>& out)
{
    WalkGameObjects(gameObject, [&](GameObject& current) {
        AppendMatching(
            current, [classID](int32_t id) { return id == classID; }, out);
    });
}

Component* FindAncestorComponentExact(GameObject& gameObject, int32_t classID)
{
    if (Component* own = gameObject.FindComponentExact(classID))
        return own;
    Transform* transform = gameObject.GetTransform();
    for (Transform* t = transform != nullptr ? transform->GetParent() : nullptr; t != nullptr; t = t->GetParent())
        if (GameObject* ancestor = t->GetGameObjectPtr())
            if (Component* found = ancestor->FindComponentExact(classID))
                return found;
    return nullptr;
}
} // namespace Orvel
