#include "Runtime/Mono/Behaviour/ScriptObjectDestruction.h"

#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
void DisableBehavioursOn(GameObject& gameObject)
{
    // Collected first: an OnDisable may add or remove components.
    std::vector<int32_t> behaviours;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
        if (Object::IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), Behaviour::kClassID))
            if (Component* component = gameObject.GetComponentAtIndex(i))
                behaviours.push_back(component->GetInstanceID());
    for (int32_t instanceID : behaviours)
        if (Behaviour* behaviour = ResolveBehaviour(instanceID))
            behaviour->SetEnabled(false);
}
} // namespace

void DisableBehavioursOfGameObject(GameObject& gameObject)
{
    std::vector<int32_t> children;
    if (Transform* transform = gameObject.GetTransform())
        for (int32_t i = 0; i < transform->GetChildrenCount(); i++)
            if (Transform* child = transform->GetChild(i))
                children.push_back(child->GetGameObjectInstanceID());
    DisableBehavioursOn(gameObject);
    for (int32_t instanceID : children)
        if (GameObject* child = PPtr<GameObject>(instanceID))
            DisableBehavioursOn(*child);
}

Behaviour* ResolveBehaviour(int32_t instanceID)
{
    return PPtr<Behaviour>(instanceID).Get();
}

void DestroyObjectFromScripting(int32_t instanceID, float delay)
{
    if (!IsScenePlaying())
    {
        LogMessage("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                   "really want to destroy something in edit mode. Since this will destroy objects permanently.",
                   0, "", 0, LogModeError);
        return;
    }
    Object* object = PPtrBase::Resolve(instanceID);
    if (object == nullptr)
        return;
    if (!(delay > 0.0f))
    {
        if (object->IsDerivedFromClassID(Behaviour::kClassID))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (object->IsDerivedFromClassID(GameObject::kClassID))
            DisableBehavioursOfGameObject(*static_cast<GameObject*>(object));
        // An OnDisable may have destroyed it already.
        object = PPtrBase::Resolve(instanceID);
        if (object == nullptr)
            return;
    }
    DestroyObjectLater(object, delay);
}
} // namespace Orvel
