#pragma once
// Component searches over a game object's hierarchy.
#include <cstdint>

#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class Component;
class GameObject;

// Own components first, then each child's subtree in child order; without include inactive, only
// game objects active in the hierarchy contribute.
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int32_t classID,
                             DynamicArray<Component*>& out);
// The same walk without the active test, matching the class ID exactly.
void GetComponentsInChildrenExact(GameObject& gameObject, int32_t classID, DynamicArray<Component*>& out);
// The first component of exactly the class on the game object or, going up, on its ancestors.
Component* FindAncestorComponentExact(GameObject& gameObject, int32_t classID);
} // namespace Orvel
