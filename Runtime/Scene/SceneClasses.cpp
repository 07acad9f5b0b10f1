#include "Runtime/Scene/SceneClasses.h"

#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Scene/ComponentRequirements.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/Scene/Transform.h"

using namespace Orvel;

namespace
{
// The rule tables, and the scene's destroy in the object model's slot.
void InitializeComponentRules()
{
    CreateComponentRuleTables();
    InstallSceneDestroyFunction();
}
} // namespace

void RegisterSceneClasses()
{
    REGISTER_CLASS_CALLBACKS(GameObject, &CreateGameObjectLists, nullptr, &DestroyMessageHandlerTable);
    REGISTER_CLASS_CALLBACKS(Component, &InitializeComponentRules, nullptr, &DestroyComponentRuleTables);
    REGISTER_CLASS_CALLBACKS(Behaviour, &CreateBehaviourManagers, nullptr, &DestroyBehaviourManagers);
    REGISTER_CLASS_CALLBACKS(Transform, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(TagManager, &TagManager::InitializeClass, nullptr, &TagManager::CleanupClass);
}
