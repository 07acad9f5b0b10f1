#pragma once
// Destroying objects at once: a plain object, one component, or a game object with its components
// and its whole child hierarchy. Every destruction that would leave the scene inconsistent is
// refused with a logged message.
#include <cstdint>
#include <string>

class Object;

namespace Orvel
{
class Component;
class GameObject;

void DestroyObjectFully(Object* object, bool skipDependencyCheck);
// False with the reason in the error text when another component needs this one.
bool CanRemoveComponent(Component& component, std::string* error);
void DestroyGameObjectHierarchy(GameObject& gameObject);
// Deletes the live objects among the IDs in one go.
void DestroyObjectsByInstanceID(const int32_t* instanceIDs, int32_t count);
// Fills the object model's destroy slot.
void InstallSceneDestroyFunction();
} // namespace Orvel
