#pragma once
// Which components need, exclude or may repeat one another on a game object: the requirement and
// conflict tables and the set of classes a game object may hold more than once.
#include <cstdint>
#include <set>

namespace Orvel
{
class Component;
class GameObject;

typedef std::set<int32_t> ComponentClassSet;

void CreateComponentRuleTables();
void DestroyComponentRuleTables();
// Fills the tables once per run from the class names (the queries call it).
void BuildComponentRuleTables();

// Sorted class IDs; empty when the class has no row.
const ComponentClassSet& GetRequiredComponentClasses(int32_t classID);
const ComponentClassSet& GetConflictingComponentClasses(int32_t classID);
// By exact class ID.
bool AllowsMultipleComponents(int32_t classID);
// The first component of the game object deriving from a class that conflicts with the class.
Component* FindConflictingComponent(GameObject& gameObject, int32_t classID);
} // namespace Orvel
