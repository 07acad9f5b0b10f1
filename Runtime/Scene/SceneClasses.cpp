#include "Runtime/Scene/SceneClasses.h"

#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"

using namespace Orvel;

void RegisterSceneClasses()
{
    REGISTER_CLASS_CALLBACKS(GameObject, &CreateGameObjectLists, nullptr, &DestroyMessageHandlerTable);
    REGISTER_CLASS_CALLBACKS(Component, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(Behaviour, nullptr, nullptr, nullptr);
}
